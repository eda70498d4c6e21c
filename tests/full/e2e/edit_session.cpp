// What a user sees of the editing commands in a real terminal: moving with the arrow
// and page keys, goto-line at its prompt, C-mode typing with a closing brace and the
// fence flash, a mode on the mode line, window colours, the region commands, and a kill
// yanked back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using Editor = e2e::FileSession;

// Lines "line 0" to "line <count - 1>".
std::string numbered(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
}

TEST(EditSession, ArrowAndPageKeysMove) {
    // 24 rows: a window of 22 text rows, so a page without an argument is 20 lines.
    const std::vector<e2e::Step> steps = {
        {"FNP FNP FNM FNM", {{2, "line 2"}}, {2, 2}},
        {"FNK", {{2, "line 2"}}, {2, 1}},
        {"FNP", {{3, "line 3"}}, {3, 1}},
        {"FNQ", {{0, "line 20"}}, {0, 0}},
        {"FNQ", {{0, "line 40"}}, {0, 0}},
        {"FNI", {{0, "line 20"}}, {0, 0}},
        {"FNH", {{11, "line 19"}}, {11, 0}}, // above the window: reframed around dot
        {"FNG", {{0, "line 0"}}, {0, 0}},
        {"FNO", {{11, ""}}, {11, 0}},
        {"FNH", {{10, "line 99"}}, {10, 0}},
    };
    Editor e(numbered(100));
    e2e::runsteps(e.s, steps);
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, GotoLineAtItsPrompt) {
    Editor e(numbered(100));
    e.s.keys("M-G");
    EXPECT_TRUE(e.s.wait_row(23, "Line to GOTO:")) << e2e::where(e.s);
    e.s.type("57\r");
    EXPECT_TRUE(e.s.wait_until([&] {
        auto [row, col] = e.s.cursor();
        return col == 0 && row < 22 && e.s.row(row) == "line 56";
    })) << e2e::where(e.s);
    e.s.keys("M-G");
    EXPECT_TRUE(e.s.wait_row(23, "Line to GOTO:")) << e2e::where(e.s);
    e.s.keys("^G");
    EXPECT_TRUE(e.s.wait_row(23, "[Aborted]")) << e2e::where(e.s);
    e.s.keys("^X=");
    EXPECT_TRUE(e.s.wait_row(23, "Line 57/101 Col 0/7 Char 438/790 (55%) char = 0x6C"))
        << e2e::where(e.s);
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, CModeBraceAndFenceFlash) {
    using Clock = std::chrono::steady_clock;
    Editor e("");
    e.s.keys("^XM");
    EXPECT_TRUE(e.s.wait_row(23, "Mode to add:")) << e2e::where(e.s);
    e.s.type("cmode\r");
    EXPECT_TRUE(e.s.wait_text("(CMODE)")) << e2e::where(e.s);
    // The closing brace is outdented to column 0 and its match is shown for the pause
    // (half a second), then the cursor returns.
    e.s.type("int main() {\rx;\r}");
    EXPECT_TRUE(e.at(0, 11, "int main() {")) << e2e::where(e.s);
    Clock::time_point shown = Clock::now();
    EXPECT_TRUE(e.at(2, 1, "}")) << e2e::where(e.s);
    EXPECT_GE(Clock::now() - shown, std::chrono::milliseconds(250));
    EXPECT_EQ(e.s.row(1), "        x;");
    // A key typed while a match is shown ends the pause and is not lost.
    e.s.type("\rf(a)");
    EXPECT_TRUE(e.at(3, 1, "f(a)")) << e2e::where(e.s);
    Clock::time_point typed = Clock::now();
    e.s.type("b");
    EXPECT_TRUE(e.at(3, 5, "f(a)b")) << e2e::where(e.s);
    EXPECT_LT(Clock::now() - typed, std::chrono::milliseconds(400));
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, ModeShownOnTheModeLine) {
    Editor e("text\n");
    e.s.keys("^XM");
    e.s.type("wrap\r");
    EXPECT_TRUE(e.s.wait_until([&] { return e.s.row(22).find("(WRAP)") != std::string::npos; }))
        << e2e::where(e.s);
    e.s.keys("^XM");
    e.s.type("view\r");
    EXPECT_TRUE(e.s.wait_until([&] {
        return e.s.row(22).find("(WRAP VIEW)") != std::string::npos;
    })) << e2e::where(e.s);
    e.s.keys("^X^M");
    e.s.type("wrap\r");
    EXPECT_TRUE(e.s.wait_until([&] { return e.s.row(22).find("(VIEW)") != std::string::npos; }))
        << e2e::where(e.s);
    e.s.type("x");
    EXPECT_TRUE(e.s.wait_row(23, "[Key illegal in VIEW mode]")) << e2e::where(e.s);
    EXPECT_EQ(e.s.row(0), "text");
    e.s.keys("^XM");
    e.s.type("nonsense\r");
    EXPECT_TRUE(e.s.wait_row(23, "No such mode!")) << e2e::where(e.s);
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, WindowColours) {
    Editor e("text\n");
    e.s.keys("^XM");
    e.s.type("Yellow\r");
    e.s.keys("^XM");
    e.s.type("blue\r");
    EXPECT_TRUE(e.s.wait_until([&] {
        e2e::Cell c = e.s.cell(0, 0);
        return c.text == "t" && c.fore == 3 && c.back == 4;
    })) << e2e::where(e.s)
        << "\nfore " << e.s.cell(0, 0).fore << " back " << e.s.cell(0, 0).back;
    // Every text row of the window takes the colours; the mode line does not.
    e2e::Cell blank = e.s.cell(5, 10);
    EXPECT_EQ(blank.back, 4);
    EXPECT_TRUE(e.s.reverse(22, 0));
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, RegionCommandsOnScreen) {
    // A case change over two lines redraws both, also when the buffer was already
    // changed; the copy is reported and yanked back
    // at the end, and the kill takes everything from the mark to dot.
    const std::vector<e2e::Step> steps = {
        {"^F ^F M-SPC", {{23, "[Mark set]"}}, {0, 2}},
        {"^N ^X^U", {{0, "onE TWO"}, {1, "THree"}}, {1, 2}},
        {"^X^L", {{0, "one two"}, {1, "three"}}, {1, 2}},
        {"^X^U", {{0, "onE TWO"}, {1, "THree"}}, {1, 2}},
        {"M-W", {{23, "[region copied]"}}, {1, 2}},
        {"M-> ^Y", {{3, "E TWO"}, {4, "TH"}}, {4, 2}},
        {"^X^X", {}, {0, 2}},
        {"^X^X ^W", {{0, "on"}, {1, ""}}, {0, 2}},
    };
    Editor e("one two\nthree\nfour\n");
    ASSERT_TRUE(e.opened) << e2e::where(e.s);
    e2e::runsteps(e.s, steps);
    EXPECT_TRUE(e.s.wait_text("* Morvane")) << e2e::where(e.s);
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, KillAndYank) {
    Editor e("one\ntwo\nthree\n");
    e.s.keys("^K ^K");
    EXPECT_TRUE(e.at(0, 0, "two")) << e2e::where(e.s);
    e.s.keys("^N ^Y");
    EXPECT_TRUE(e.at(2, 0, "three")) << e2e::where(e.s);
    EXPECT_EQ(e.s.row(0), "two");
    EXPECT_EQ(e.s.row(1), "one");
    EXPECT_TRUE(e.s.wait_text("* Morvane")) << e2e::where(e.s);
    // The Delete key deletes the character at dot.
    e.s.keys("FNS");
    EXPECT_TRUE(e.at(2, 0, "hree")) << e2e::where(e.s);
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

} // namespace
