// What vtputc puts into the virtual screen: tab stops, control characters as a caret
// and a letter, bytes 0xA0 and up as they are, 0x80 to 0x9F as <XX>, "$" at the right edge,
// characters left of the screen counted but not stored, and tab stops inside a horizontally
// scrolled line.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"

namespace {

class ScreenDisplay : public EditorTest {
  protected:
    void TearDown() override {
        tabshift = 0;
        EditorTest::TearDown();
    }

    // Draws text into row 0 from column start (tabs counted from start + shift) and
    // returns the row, trailing blanks removed.
    static std::string draw(const std::string &text, int start = 0, int shift = 0) {
        vtmove(0, 0);
        vteeol();
        tabshift = shift;
        vtmove(0, start);
        for (unsigned char c : text) vtputc(c);
        tabshift = 0;
        std::string row(reinterpret_cast<const char *>(vscreen[0].text), terminal.screen_cols);
        row.erase(row.find_last_not_of(' ') + 1);
        return row;
    }
};

TEST_F(ScreenDisplay, DisplayRules) {
    struct Case {
        std::string text;
        int start, shift;
        std::string row;
        int vtcol;
    };
    const std::string digits = "0123456789";
    std::string hundred;
    for (int i = 0; i < 10; ++i) hundred += digits;
    const Case cases[] = {
        {"a\tb", 0, 0, "a       b", 9},
        {"abc\tx", 0, 0, "abc     x", 9},
        {"12345678\tx", 0, 0, "12345678        x", 17}, // a tab on a stop takes 8
        {"\x01", 0, 0, "^A", 2},
        {"\x1b", 0, 0, "^[", 2},
        {"\x7f", 0, 0, "^?", 2},
        {"a\x1f"
         "b",
         0, 0, "a^_b", 4},
        {"\xe9\x80\xff", 0, 0, "\xe9<80>\xff", 6}, // C1 bytes are never sent raw
        {std::string(79, 'x') + "y", 0, 0, std::string(79, 'x') + "y", 80}, // fits exactly
        {hundred, 0, 0, hundred.substr(0, 79) + "$", 100},
        {std::string(79, 'x') + "\x01", 0, 0, std::string(79, 'x') + "$", 81},
        {std::string(78, 'x') + "\t", 0, 0, std::string(78, 'x'), 80},
        // a line scrolled by 73: what is left of the screen is counted, not stored
        {hundred, -73, 73, hundred.substr(73), 27},
        // tab stops stay on the line's own columns inside a scrolled line
        {"abcdefg\tX", -5, 5, "fg X", 4},
        {"abcdefgh\tX", -5, 5, "fgh        X", 12},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(draw(c.text, c.start, c.shift), c.row) << c.text;
        EXPECT_EQ(vtcol, c.vtcol) << c.text;
    }
}

TEST_F(ScreenDisplay, EraseToEndBlanksTheRestOfTheRow) {
    draw(std::string(80, 'x'));
    vtmove(0, 10);
    vteeol();
    EXPECT_EQ(vtcol, 80);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(vscreen[0].text), 80),
              std::string(10, 'x') + std::string(70, ' '));
}

TEST_F(ScreenDisplay, DisplayWidthMatchesWhatIsDrawn) {
    const std::string lines[] = {"plain text of some length, long enough for blocks",
                                 "\ttab\tand\x01 control\x7f bytes\t\t!",
                                 std::string(37, 'a') + "\t" + std::string(20, '\x02') + "z"};
    for (const std::string &s : lines) {
        auto p = reinterpret_cast<const unsigned char *>(s.data());
        for (size_t n = 0; n <= s.size(); ++n) {
            draw(s.substr(0, n));
            long width = dispcols(p, static_cast<long>(n), 0);
            EXPECT_EQ(width, vtcol) << s << " " << n;
        }
    }
}

TEST_F(ScreenDisplay, SkipStopsBeforeTheCharacterThatCrossesTheColumn) {
    const std::string s = std::string(20, 'a') + "\x01" + "bc\tdefghijklmnopq";
    auto p = reinterpret_cast<const unsigned char *>(s.data());
    long n = static_cast<long>(s.size());
    for (long stop = 0; stop <= 40; ++stop) {
        long col = 0;
        long used = dispskip(p, n, &col, stop);
        EXPECT_LE(col, stop);
        EXPECT_EQ(col, dispcols(p, used, 0));
        if (used < n) {
            EXPECT_GT(dispcols(p, used + 1, 0), stop) << stop;
        }
    }
}

TEST_F(ScreenDisplay, ResizeReallocatesTheImages) {
    vtresize(40, 132);
    EXPECT_EQ(terminal.max_rows, 39);
    EXPECT_EQ(terminal.screen_rows, 39);
    EXPECT_EQ(terminal.max_cols, 132);
    EXPECT_EQ(terminal.screen_cols, 132);
    EXPECT_EQ(sgarbf, TRUE);
    vtmove(38, 0);
    for (int i = 0; i < 140; ++i) vtputc('q');
    EXPECT_EQ(vscreen[38].text[131], '$');
    EXPECT_EQ(pscreen[38].text[131], ' ');
}

} // namespace
