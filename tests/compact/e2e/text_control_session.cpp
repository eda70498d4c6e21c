// File text that holds terminal control sequences (a title change, a screen erase,
// an 8-bit CSI) is shown in caret and <XX> form in either locale: none of it reaches
// the terminal as a sequence, so the emulator's title and screen stay as they were.
#include "harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextControl, FileTextNeverDrivesTheTerminal) {
    const std::string text = "\x1b]0;title\x07\n\x1b[2J\n\x9b"
                             "31mred\n\xc2\x9b"
                             "2J\n";
    for (const char *locale : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        e2e::Options o;
        o.argv = {MORVANE30_BIN};
        o.env = {{"LC_ALL", locale}, {"LANG", locale}};
        e2e::Session s(o);
        s.write_file("t\x9b", text);
        ASSERT_TRUE(s.wait_text("Morvane")) << s.screen();
        s.keys("^X^V");
        ASSERT_TRUE(s.wait_text("Visit file:")) << s.screen();
        s.type("t\x9b\r");
        ASSERT_TRUE(s.wait_row(0, "^[]0;title^G")) << s.screen();
        EXPECT_EQ(s.row(1), "^[[2J");
        EXPECT_EQ(s.row(2), "<9B>31mred");
        if (std::string(locale) != "C") {
            EXPECT_EQ(s.row(3), "<C2><9B>2J");
        }
        // The buffer name and the file name on the mode line show the byte as <9B>.
        EXPECT_NE(s.row(22).find("Morvane t<9B> File:t<9B>"), std::string::npos) << s.row(22);
        s.keys("^N ^N ^N ^N ^X=");
        s.settle();
        const std::string &out = s.output();
        EXPECT_EQ(out.find("\x1b]"), std::string::npos) << "a title sequence went out";
        EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << "a screen erase went out";
        // No 0x9B, neither alone nor as the C1 character U+009B; without UTF-8 no
        // byte from 0x80 to 0x9F at all.
        EXPECT_EQ(out.find('\x9b'), std::string::npos);
        if (std::string(locale) == "C") {
            for (unsigned char b : out) EXPECT_FALSE(b >= 0x80 && b <= 0x9F) << int(b);
        }
    }
}

} // namespace
