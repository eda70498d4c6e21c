// Files read and written back by morvane30 through a real terminal session: LF files
// stay LF, CR LF files stay CR LF, a CR elsewhere, a NUL, 0x1A and 8-bit bytes are
// text, lines have no length limit, and only a last line without a line end gains one.
#include "harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LineEnds : public testing::TestWithParam<e2e::RoundTrip> {};

TEST_P(LineEnds, WrittenBackByteForByte) {
    const e2e::RoundTrip &c = GetParam();
    e2e::Options o;
    o.argv = {MORVANE30_BIN};
    e2e::Session s(o);
    ASSERT_TRUE(s.wait_text("Morvane")) << s.screen();
    s.write_file("f", c.before);
    s.keys("^X^R");
    ASSERT_TRUE(s.wait_text("Read file:")) << s.screen();
    s.type("f\r");
    ASSERT_TRUE(s.wait_text("[Read ")) << s.screen();
    e2e::expectwrittenback(s, s.home(), c);
}

INSTANTIATE_TEST_SUITE_P(Files, LineEnds, testing::ValuesIn(e2e::lineendtrips()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
