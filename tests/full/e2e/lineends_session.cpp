// Files read and written back through a real terminal session: every kind of line end,
// NUL and 8-bit bytes come back byte for byte, and only a last line without a line end
// gains one.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

class LineEnds : public testing::TestWithParam<e2e::RoundTrip> {};

TEST_P(LineEnds, SavedBackByteForByte) {
    const e2e::RoundTrip &c = GetParam();
    e2e::HomeSession h({{"f", c.before}}, {"f"});
    ASSERT_TRUE(h.s.wait_text("== f ==")) << h.s.screen();
    e2e::expectwrittenback(h.s, h.home.dir(), c);
}

INSTANTIATE_TEST_SUITE_P(Files, LineEnds, testing::ValuesIn(e2e::lineendtrips()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
