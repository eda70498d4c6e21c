// A replace that would run for hours (every character of a long line replaced by two)
// stops at the abort key: "[Aborted]", the replacements done stay, $status is FALSE,
// and the editor takes keys as usual.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e_util.h"

namespace {

TEST(SearchAbort, AbortKeyStopsALongReplace) {
    ScratchDir dir;
    dir.writefile("f", std::string(200000, 'a') + "\n");
    e2e::Session s(e2e::morvane({"f"}, dir.dir()));
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    s.keys("M-R a ESC bb ESC");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    e2e::runsteps(s, {{"^G", {{23, "[Aborted]"}}},
                      {"M-< ^E RET M-x execute-command-line RET insert-string SPC $status RET",
                       {{-1, "FALSE"}}}});
    EXPECT_EQ(s.row(0).rfind("bbbb", 0), 0u) << s.screen();
    e2e::expectrunning(s);
}

} // namespace
