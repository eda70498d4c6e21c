// The mode line as drawn into the virtual screen: fill characters of the current and
// the other windows, the changed marker, the modes in bit order, the buffer name and
// the file part, the fill to the right edge, and the reverse-video request.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor_fixture.h"

namespace {

using ScreenModeLine = EditorTest;

TEST_F(ScreenModeLine, TextAsDrawn) {
    struct Case {
        bool current, changed, reverse;
        int modes;
        const char *file;
        std::string text; // the row up to the fill
        char fill;
    };
    const Case cases[] = {
        {true, false, true, 0, "", "== Morvane 3.9 () == main ==", '='},
        {true, true, true, WRAP | MAGIC, "notes.txt",
         "=* Morvane 3.9 (WRAP MAGIC) == main == File: notes.txt ", '='},
        {true, false, true, WRAP | CMODE | SPELL | EXACT | VIEW | OVER | MAGIC | CRYPT | ASAVE, "",
         "== Morvane 3.9 (WRAP CMODE SPELL EXACT VIEW OVER MAGIC CRYPT ASAVE) == main ==", '='},
        {false, true, true, ASAVE, "/tmp/a b", " * Morvane 3.9 (ASAVE)    main    File: /tmp/a b ",
         ' '},
        {false, false, false, 0, "", "-- Morvane 3.9 () -- main --", '-'},
    };
    for (const Case &c : cases) {
        Window other = *curwp;
        other.top_row = 3;
        other.rows = 4;
        Window *wp = c.current ? curwp : &other;
        curbp->flags = c.changed ? BUF_CHANGED : 0;
        curbp->modes = c.modes;
        std::strcpy(curbp->file_name, c.file);
        has_reverse = c.reverse;
        modeline(wp);
        int row = wp->top_row + wp->rows;
        std::string expect = c.text;
        if (expect.size() < 80)
            expect += std::string(80 - expect.size(), c.fill);
        else
            expect = expect.substr(0, 79) + "$";
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(vscreen[row].text), 80), expect)
            << c.text;
        EXPECT_EQ(vscreen[row].flags & (ROW_CHANGED | ROW_WANT_REVERSE),
                  ROW_CHANGED | ROW_WANT_REVERSE);
        EXPECT_EQ(vscreen[row].want_fore, 0);
        EXPECT_EQ(vscreen[row].want_back, 7);
    }
}

TEST_F(ScreenModeLine, IsDrawnInReverseVideoAndOnlyWhenAsked) {
    settext("x");
    update(true);
    clearoutput();
    curbp->flags |= BUF_CHANGED;
    touchmodes();
    EXPECT_EQ(curwp->flags & WIN_MODE, WIN_MODE);
    update(false);
    // Only the changed marker in column 1 of row 22 is written, in black on white.
    EXPECT_EQ(output(), "\x1b[23;2H\x1b[30;47m*\x1b[30;47m\x1b[1;1H");
    EXPECT_EQ(vscreen[22].flags & ROW_REVERSED, ROW_REVERSED);
    clearoutput();
    update(false);
    EXPECT_EQ(output(), "");
}

} // namespace
