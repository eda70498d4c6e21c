// Files read and written back by morvane30 through a real terminal session: LF files
// stay LF, CR LF files stay CR LF, a CR elsewhere, a NUL, 0x1A and 8-bit bytes are
// text, lines have no length limit, and only a last line without a line end gains one.
#include "harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RoundTrip {
    const char *name;
    std::string before; // the file's bytes when it is read
    std::string after;  // the bytes written from the buffer as read
};

const std::string LONGLINE = std::string(100000, 'x') + "\n";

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
    {"NulAndEightBitBytes", std::string("a\0b\n\xff\xe9\x1a\x80\nc\x1a", 11),
     std::string("a\0b\n\xff\xe9\x1a\x80\nc\x1a\n", 12)},
    {"LongLine", LONGLINE, LONGLINE},
    {"Empty", "", ""},
};

class LineEnds : public testing::TestWithParam<RoundTrip> {};

TEST_P(LineEnds, WrittenBackByteForByte) {
    const RoundTrip &c = GetParam();
    e2e::Options o;
    o.argv = {MORVANE30_BIN};
    e2e::Session s(o);
    ASSERT_TRUE(s.wait_text("Morvane")) << s.screen();
    s.write_file("f", c.before);
    s.keys("^X^R");
    ASSERT_TRUE(s.wait_text("Read file:")) << s.screen();
    s.type("f\r");
    ASSERT_TRUE(s.wait_text("[Read ")) << s.screen();
    s.keys("^X^W");
    ASSERT_TRUE(s.wait_text("Write file:")) << s.screen();
    s.type("g\r");
    ASSERT_TRUE(s.wait_text("[Wrote ")) << s.screen();
    s.keys("^X^C");
    ASSERT_TRUE(s.wait_exit()) << s.screen();
    EXPECT_EQ(s.exit_status(), 0);
    EXPECT_EQ(s.read_file("g"), c.after);
    EXPECT_TRUE(s.pty_echo());
    EXPECT_FALSE(s.alt_screen());
    EXPECT_EQ(s.sanitizer_log(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, LineEnds, testing::ValuesIn(roundtrips),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
