// A burst of keys typed ahead is read before the screen is drawn again: 200 PgDn sent
// in one write cost about one screen of output, not one screen per key, and the
// screen ends where the last key left it.
#include "harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Typeahead, APgDnBurstIsDrawnOnce) {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "line " + std::to_string(i) + "\n";
    e2e::Options o;
    o.argv = {MORVANE30_BIN};
    e2e::Session s(o);
    s.write_file("f", text);
    ASSERT_TRUE(s.wait_text("Morvane")) << s.screen();
    s.keys("^X^V");
    ASSERT_TRUE(s.wait_text("Visit file:")) << s.screen();
    s.type("f\r");
    ASSERT_TRUE(s.wait_row(0, "line 0")) << s.screen();
    s.settle();
    const size_t before = s.output().size();
    std::string burst;
    for (int i = 0; i < 200; ++i) burst += "\x1b[6~";
    s.send(burst);
    // Each PgDn moves the top line a window less two rows on: 200 x 20 lines.
    ASSERT_TRUE(s.wait_row(0, "line 4000")) << s.screen();
    s.settle();
    EXPECT_EQ(s.row(21), "line 4021");
    EXPECT_EQ(s.cursor(), std::make_pair(0, 0));
    // One screen of 22 rows is some 300 bytes; every key drawn would be some 35,000.
    EXPECT_LT(s.output().size() - before, 5000u) << s.output().size() - before;
}

} // namespace
