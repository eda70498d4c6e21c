// What the screen update shows in a real terminal: tabs, control characters and the
// "$" of lines longer than the screen, a long current line scrolled horizontally with
// the cursor placed in it, the mode lines of the current and another window, and rows
// rewritten piecemeal after edits reading the same as after a full repaint, and a
// prompt kept through a resize of the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using Editor = e2e::FileSession;

// The digits of the columns 0 to n - 1, one digit per column.
std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

// Every text row and every mode line of the screen (the message line left out), with
// which cells of the mode lines are in reverse video.
std::string textrows(const e2e::Session &s) {
    std::string all;
    for (int r = 0; r + 1 < s.rows(); ++r) {
        all += s.row(r) + "|";
        for (int c = 0; c < s.cols(); ++c) all += s.reverse(r, c) ? 'R' : '.';
        all += "\n";
    }
    return all;
}

TEST(ScreenSession, LongLinesTabsAndControlCharacters) {
    // Line 0 holds a tab, ^A, ESC and DEL; line 1 is 200 columns of digits; line 2 is
    // "ab" and tabs, 234 columns wide.
    std::string tabbed = "ab";
    for (int i = 0; i < 29; ++i) tabbed += "\tab";
    const std::string text = "a\tb\x01"
                             "c\x1b"
                             "d\x7f"
                             "e\n" +
                             digits(200) + "\n" + tabbed + "\n";
    const std::string cut = digits(79) + "$"; // line 1 when it is not the dot line
    std::string tabrow;                       // line 2 when it is not the dot line
    for (int i = 0; i < 10; ++i) tabrow += i == 9 ? std::string("ab     $") : "ab      ";
    const std::vector<e2e::Step> steps = {
        {"", {{0, "a       b^Ac^[d^?e"}, {1, cut}, {2, tabrow}}, {0, 0}},
        {"^F", {}, {0, 1}},
        {"^F", {}, {0, 8}},     // past the tab
        {"^F ^F", {}, {0, 11}}, // past ^A, which takes two columns
        {"^F ^F", {}, {0, 14}}, // past ESC, shown as ^[
        // Column 78 still fits; column 79 shifts the line by 73 columns, the cursor in
        // screen column 6, "$" in column 0 for the text to the left.
        {"^N ^A ^U 78 ^F", {{1, cut}}, {1, 78}},
        {"^F", {{1, "$" + digits(200).substr(74, 78) + "$"}, {0, "a       b^Ac^[d^?e"}}, {1, 6}},
        // Column 144 is the next step: 137 columns, the cursor in screen column 7.
        {"^U 65 ^F", {{1, "$" + digits(200).substr(138)}}, {1, 7}},
        // Down to the tabbed line at column 144: its tab stops stay those of the line.
        {"^N",
         {{1, cut},
          {2, "$      ab      ab      ab      ab      ab      ab      ab      ab      ab      $"}},
         {2, 7}},
        {"^A", {{2, tabrow}}, {2, 0}},
    };
    Editor e(text);
    ASSERT_TRUE(e.opened) << e2e::where(e.s);
    e2e::runsteps(e.s, steps);
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(ScreenSession, ModeLinesOfTheCurrentAndAnotherWindow) {
    Editor e("text\n");
    ASSERT_TRUE(e.opened) << e2e::where(e.s);
    // Two windows of 10 rows each; the mode lines at rows 10 and 22. Typing changes the
    // buffer, so both mode lines show the changed marker.
    e.s.keys("^X2 x ^XM");
    e.s.type("magic\r");
    const std::string upper = "=* Morvane 3.9 (MAGIC) == f == File: f ";
    const std::string lower = " * Morvane 3.9 (MAGIC)    f    File: f";
    EXPECT_TRUE(e.s.wait_until([&] {
        return e.s.row(10) == upper + std::string(80 - upper.size(), '=') && e.s.row(22) == lower &&
               e.s.row(0) == "xtext" && e.s.row(11) == "xtext";
    })) << e2e::where(e.s);
    for (int c : {0, 40, 79}) {
        EXPECT_TRUE(e.s.reverse(10, c)) << c;
        EXPECT_TRUE(e.s.reverse(22, c)) << c;
        EXPECT_FALSE(e.s.reverse(9, c)) << c;
    }
    // The other window becomes the current one: the fill characters change places.
    e.s.keys("^XO");
    EXPECT_TRUE(e.s.wait_until([&] {
        return e.s.row(10) == " * Morvane 3.9 (MAGIC)    f    File: f" &&
               e.s.row(22).substr(0, upper.size()) == upper;
    })) << e2e::where(e.s);
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(ScreenSession, PiecemealRowsReadAsAFullRepaint) {
    // Each step edits or moves; the rows the update rewrote in part must read exactly as
    // the whole screen repainted afresh by clear-and-redraw.
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += std::string(i % 7 * 13, 'a' + i % 26) + "\tx\x01y " + digits(i * 5 % 97) + "\n";
    const char *const steps[] = {
        "^U 40 ^F", "^D ^D ^D", "^K",      "^N ^N ^E", "^Y",        "^U 90 ^F", "TAB TAB",
        "^O",       "^X2",      "^U 5 ^N", "^K ^K",    "^XO",       "^V",       "BS BS BS",
        "M->",      "^Y ^Y",    "M-<",     "^X1",      "^U 120 ^F", "RET",      "^U 3 ^B",
    };
    Editor e(text);
    ASSERT_TRUE(e.opened) << e2e::where(e.s);
    for (const char *keys : steps) {
        e.s.keys(keys);
        e.s.settle();
        const std::string piecemeal = textrows(e.s);
        const auto cursor = e.s.cursor();
        e.s.keys("^L");
        e.s.settle();
        EXPECT_EQ(textrows(e.s), piecemeal) << "after " << keys;
        EXPECT_EQ(e.s.cursor(), cursor) << "after " << keys;
    }
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(ScreenSession, APromptBeingAnsweredSurvivesAResize) {
    Editor e("text\n");
    ASSERT_TRUE(e.opened) << e2e::where(e.s);
    e.s.keys("^X^F");
    e.s.type("abc");
    ASSERT_TRUE(e.s.wait_until([&] { return e.s.row(23) == "Find file: abc"; })) << e2e::where(e.s);
    // The repaint for the new size shows the prompt again, and the reply goes on where
    // it stood; the text rows are untouched by what is typed.
    e.s.resize(20, 70);
    const std::vector<e2e::Step> steps = {
        {"",
         {{19, "Find file: abc"},
          {18, "== Morvane 3.9 () == f == File: f " + std::string(36, '=')}},
         {19, 14}},
        {"d", {{19, "Find file: abcd"}, {0, "text"}}, {19, 15}},
        {"BS BS", {{19, "Find file: ab"}, {0, "text"}}, {19, 13}},
        {"^G", {{19, "[Aborted]"}, {0, "text"}}, {0, 0}},
    };
    e2e::runsteps(e.s, steps);
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

} // namespace
