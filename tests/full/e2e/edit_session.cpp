// What a user sees of the editing commands in a real terminal: moving with the arrow
// and page keys, goto-line at its prompt, C-mode typing with a closing brace and the
// fence flash, a mode on the mode line, window colours, and a kill yanked back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// A session on a file "f" in the temporary HOME, waiting for the first screen.
struct Editor {
    e2e::Session s;
    explicit Editor(const std::string &text, std::vector<std::string> args = {})
        : s(options(args)) {
        s.write_file("f", text);
        s.wait_text("Morvane 3.9");
        s.keys("^X^F");
        s.wait_text("Find file:");
        s.type("f\r");
        s.wait_text("== f ==");
    }
    static e2e::Options options(const std::vector<std::string> &args) {
        e2e::Options opts;
        opts.argv = {MORVANE_BIN};
        for (const std::string &a : args) opts.argv.push_back(a);
        return opts;
    }
    // Waits until the cursor is at (row, col) and that row reads text.
    bool at(int row, int col, const std::string &text) {
        return s.wait_until(
            [&] { return s.cursor() == std::make_pair(row, col) && s.row(row) == text; });
    }
    std::string where() {
        return s.screen() + "\ncursor " + std::to_string(s.cursor().first) + "," +
               std::to_string(s.cursor().second);
    }
};

// Lines "line 0" to "line <count - 1>".
std::string numbered(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
}

// One step of a motion session: keys, then the cursor and the text of its row.
struct Step {
    const char *keys;
    int row, col;
    const char *text;
};

TEST(EditSession, ArrowAndPageKeysMove) {
    // 24 rows: a window of 22 text rows, so a page without an argument is 20 lines.
    const Step steps[] = {
        {"FNP FNP FNM FNM", 2, 2, "line 2"},
        {"FNK", 2, 1, "line 2"},
        {"FNP", 3, 1, "line 3"},
        {"FNQ", 0, 0, "line 20"},
        {"FNQ", 0, 0, "line 40"},
        {"FNI", 0, 0, "line 20"},
        {"FNH", 11, 0, "line 19"}, // above the window: reframed around dot
        {"FNG", 0, 0, "line 0"},
        {"FNO", 11, 0, ""},
        {"FNH", 10, 0, "line 99"},
    };
    Editor e(numbered(100));
    for (const Step &st : steps) {
        e.s.keys(st.keys);
        EXPECT_TRUE(e.at(st.row, st.col, st.text)) << st.keys << "\n" << e.where();
    }
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, GotoLineAtItsPrompt) {
    Editor e(numbered(100));
    e.s.keys("M-G");
    EXPECT_TRUE(e.s.wait_row(23, "Line to GOTO:")) << e.where();
    e.s.type("57\r");
    EXPECT_TRUE(e.s.wait_until([&] {
        auto [row, col] = e.s.cursor();
        return col == 0 && row < 22 && e.s.row(row) == "line 56";
    })) << e.where();
    e.s.keys("M-G");
    EXPECT_TRUE(e.s.wait_row(23, "Line to GOTO:")) << e.where();
    e.s.keys("^G");
    EXPECT_TRUE(e.s.wait_row(23, "[Aborted]")) << e.where();
    e.s.keys("^X=");
    EXPECT_TRUE(e.s.wait_row(23, "Line 57/101 Col 0/7 Char 438/790 (55%) char = 0x6C"))
        << e.where();
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, CModeBraceAndFenceFlash) {
    using Clock = std::chrono::steady_clock;
    Editor e("");
    e.s.keys("^XM");
    EXPECT_TRUE(e.s.wait_row(23, "Mode to add:")) << e.where();
    e.s.type("cmode\r");
    EXPECT_TRUE(e.s.wait_text("(CMODE)")) << e.where();
    // The closing brace is outdented to column 0 and its match is shown for the pause
    // (half a second), then the cursor returns.
    e.s.type("int main() {\rx;\r}");
    EXPECT_TRUE(e.at(0, 11, "int main() {")) << e.where();
    Clock::time_point shown = Clock::now();
    EXPECT_TRUE(e.at(2, 1, "}")) << e.where();
    EXPECT_GE(Clock::now() - shown, std::chrono::milliseconds(250));
    EXPECT_EQ(e.s.row(1), "        x;");
    // A key typed while a match is shown ends the pause and is not lost.
    e.s.type("\rf(a)");
    EXPECT_TRUE(e.at(3, 1, "f(a)")) << e.where();
    Clock::time_point typed = Clock::now();
    e.s.type("b");
    EXPECT_TRUE(e.at(3, 5, "f(a)b")) << e.where();
    EXPECT_LT(Clock::now() - typed, std::chrono::milliseconds(400));
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, ModeShownOnTheModeLine) {
    Editor e("text\n");
    e.s.keys("^XM");
    e.s.type("wrap\r");
    EXPECT_TRUE(e.s.wait_until([&] { return e.s.row(22).find("(WRAP)") != std::string::npos; }))
        << e.where();
    e.s.keys("^XM");
    e.s.type("view\r");
    EXPECT_TRUE(e.s.wait_until([&] {
        return e.s.row(22).find("(WRAP VIEW)") != std::string::npos;
    })) << e.where();
    e.s.keys("^X^M");
    e.s.type("wrap\r");
    EXPECT_TRUE(e.s.wait_until([&] { return e.s.row(22).find("(VIEW)") != std::string::npos; }))
        << e.where();
    e.s.type("x");
    EXPECT_TRUE(e.s.wait_row(23, "[Key illegal in VIEW mode]")) << e.where();
    EXPECT_EQ(e.s.row(0), "text");
    e.s.keys("^XM");
    e.s.type("nonsense\r");
    EXPECT_TRUE(e.s.wait_row(23, "No such mode!")) << e.where();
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
    })) << e.where()
        << "\nfore " << e.s.cell(0, 0).fore << " back " << e.s.cell(0, 0).back;
    // Every text row of the window takes the colours; the mode line does not.
    e2e::Cell blank = e.s.cell(5, 10);
    EXPECT_EQ(blank.back, 4);
    EXPECT_TRUE(e.s.reverse(22, 0));
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

TEST(EditSession, KillAndYank) {
    Editor e("one\ntwo\nthree\n");
    e.s.keys("^K ^K");
    EXPECT_TRUE(e.at(0, 0, "two")) << e.where();
    e.s.keys("^N ^Y");
    EXPECT_TRUE(e.at(2, 0, "three")) << e.where();
    EXPECT_EQ(e.s.row(0), "two");
    EXPECT_EQ(e.s.row(1), "one");
    EXPECT_TRUE(e.s.wait_text("* Morvane")) << e.where();
    // The Delete key deletes the character at dot.
    e.s.keys("FNS");
    EXPECT_TRUE(e.at(2, 0, "hree")) << e.where();
    EXPECT_EQ(e.s.sanitizer_log(), "");
}

} // namespace
