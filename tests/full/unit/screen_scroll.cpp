// Rows moved on the terminal instead of rewritten: the ansi driver's band scroll, the
// update scrolling the rows below lines inserted or deleted near the top of a window,
// and the vt52 driver, which cannot scroll a band, rewriting the rows instead.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"

namespace {

TEST(ScreenScroll, AnsiScrollsABandThroughTheScrollingRegion) {
    ttselect_test(24, 80);
    terminal.scroll(2, 21, 3);
    terminal.scroll(0, 9, -1);
    EXPECT_EQ(testoutput(), "\x1b[3;22r\x1b[3;1H\x1b[3M\x1b[r"
                            "\x1b[1;10r\x1b[1;1H\x1b[1L\x1b[r");
    ttselect_test(24, 80, "vt52");
    EXPECT_EQ(terminal.scroll, nullptr);
}

// The text of `lines` distinct lines of 70 columns.
std::string manylines(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        while (line.size() < 70) line += static_cast<char>('a' + (i + line.size()) % 26);
        text += line + (i + 1 < lines ? "\n" : "");
    }
    return text;
}

class ScreenScrollUpdate : public EditorTest {
  protected:
    // The buffer full of distinct lines, painted, dot at the end of the second line.
    void paintfull() {
        settext(manylines(60));
        curbp->flags |= BUF_CHANGED;
        curwp->dot_line = curbp->header->next->next;
        curwp->dot_offset = curwp->dot_line->used;
        curwp->flags |= WIN_MODE | WIN_MOVE;
        update(true);
        clearoutput();
    }
    // Bytes written by 20 newlines, each followed by an update.
    static size_t twentynewlines() {
        for (int i = 0; i < 20; ++i) {
            lnewline();
            update(true);
        }
        return output().size();
    }
    // Every row of the physical image equals the virtual one.
    static void expectshown() {
        for (int r = 0; r < terminal.screen_rows; ++r)
            EXPECT_EQ(std::string(reinterpret_cast<char *>(pscreen[r].text), terminal.screen_cols),
                      std::string(reinterpret_cast<char *>(vscreen[r].text), terminal.screen_cols))
                << "row " << r;
    }
};

TEST_F(ScreenScrollUpdate, ANewlineNearTheTopInsertsARowInsteadOfRewritingThoseBelow) {
    paintfull();
    lnewline();
    update(true);
    // The rows below the second move down one; the new empty row needs no text. The
    // text colours come first (the mode line was drawn last), so the terminal blanks the
    // new row in them.
    EXPECT_EQ(output(), "\x1b[37;40m\x1b[3;22r\x1b[3;1H\x1b[1L\x1b[r\x1b[3;1H");
    expectshown();
    // Joining the lines again moves them back up and writes the row uncovered at the
    // bottom of the window.
    clearoutput();
    curwp->dot_line = curwp->dot_line->prev;
    curwp->dot_offset = curwp->dot_line->used;
    ldelete(1, false);
    update(true);
    const std::string out = output();
    EXPECT_EQ(out.rfind("\x1b[3;22r\x1b[3;1H\x1b[1M\x1b[r", 0), 0u) << out;
    EXPECT_NE(out.find("line 21 "), std::string::npos) << out;
    expectshown();
}

TEST_F(ScreenScrollUpdate, TwentyNewlinesNearTheTopSendFewBytes) {
    paintfull();
    // Rewriting the rows below after each newline sent over 11 000 bytes here.
    EXPECT_LT(twentynewlines(), 700u);
    expectshown();
}

TEST_F(ScreenScrollUpdate, Vt52RewritesTheRowsItCannotScroll) {
    ttselect_test(24, 80, "vt52");
    terminal.open();
    vtresize(24, 80);
    paintfull();
    size_t bytes = twentynewlines();
    EXPECT_GT(bytes, 5000u); // the rows below were written again
    EXPECT_EQ(output().find("\x1b["), std::string::npos);
    expectshown();
}

} // namespace
