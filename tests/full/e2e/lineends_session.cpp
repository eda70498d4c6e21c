// Files read and written back through a real terminal session: every kind of line end,
// NUL and 8-bit bytes come back byte for byte, and only a last line without a line end
// gains one.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

struct RoundTrip {
    const char *name;
    std::string before; // the file's bytes when the editor starts
    std::string after;  // the bytes written from the buffer as read
};

const RoundTrip roundtrips[] = {
    {"Lf", "a\nb\n", "a\nb\n"},
    {"CrLf", "a\r\nb\r\n", "a\r\nb\r\n"},
    {"CrLfLastLineUnended", "a\r\nb", "a\r\nb\r\n"},
    {"LfLastLineUnended", "a\nb", "a\nb\n"},
    {"MixedKeepsItsCrs", "a\r\nb\n", "a\r\nb\n"},
    {"LoneCrIsText", "a\rb\n", "a\rb\n"},
    {"CrBeforeCrLf", "a\r\r\nb\r\n", "a\r\r\nb\r\n"},
    {"CrAtTheEnd", "a\r", "a\r\n"},
    {"OnlyCrLf", "\r\n", "\r\n"},
    {"BlankLines", "\n\n", "\n\n"},
    {"NulAndEightBitBytes", std::string("a\0b\n\xff\xe9\x1a\x80\n", 9),
     std::string("a\0b\n\xff\xe9\x1a\x80\n", 9)},
    {"LongLine", times("x", 100000) + "\n", times("x", 100000) + "\n"},
    {"Empty", "", ""},
};

class LineEnds : public testing::TestWithParam<RoundTrip> {};

TEST_P(LineEnds, SavedBackByteForByte) {
    const RoundTrip &c = GetParam();
    e2e::HomeSession h({{"f", c.before}}, {"f"});
    e2e::Session &s = h.s;
    ASSERT_TRUE(s.wait_text("== f ==")) << s.screen();
    s.keys("^X^W");
    ASSERT_TRUE(s.wait_text("Write file:")) << s.screen();
    s.type("g\r");
    ASSERT_TRUE(s.wait_text("[Wrote ")) << s.screen();
    s.keys("^X^C");
    ASSERT_TRUE(s.wait_exit()) << s.screen();
    EXPECT_EQ(s.exit_status(), 0);
    EXPECT_EQ(h.home.readfile("g"), c.after);
    e2e::expectrestored(s);
}

INSTANTIATE_TEST_SUITE_P(Files, LineEnds, testing::ValuesIn(roundtrips),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
