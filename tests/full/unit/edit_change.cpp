// Insertion and deletion at dot: each command's effect on the text, dot, mark and the
// kill buffer, the C-mode insertions, and the refusals in VIEW mode.
#include "edit_fixture.h"

namespace {

using EditChange = EditTest;

// At a line end the two characters before dot are swapped, elsewhere the ones on either side of
// it, and dot and mark keep their offsets. Without a character on the left, or with only one
// before a line end, the command fails.
TEST_F(EditChange, TransposeAndQuote) {
    const CommandCase cases[] = {
        {"transpose-characters", FALSE, 1, "ab|\n", "ba|\n", TRUE},
        {"transpose-characters", FALSE, 1, "a|bc\n", "b|ac\n", TRUE},
        {"transpose-characters", FALSE, 1, "x@y|z\n", "x@z|y\n", TRUE},
        {"transpose-characters", FALSE, 1, "|ab\n", "|ab\n", FALSE},
        {"transpose-characters", FALSE, 1, "a|\n", "a|\n", FALSE},
        {"transpose-characters", FALSE, 1, "ab\n|", "ab\n|", FALSE},
        {"quote-character", TRUE, 3, "a|b\n", "axxx|b\n", TRUE, "", 0, "x"},
        {"quote-character", FALSE, 1, "a|b\n", "a\x07|b\n", TRUE, "", 0, "\x07"},
        {"quote-character", FALSE, 1, "a|b\n", "a\x1b|b\n", TRUE, "", 0, "\x1b"},
        {"quote-character", TRUE, 2, "a|b\n", "a\n\n|b\n", TRUE, "", 0, "\n"},
        {"quote-character", TRUE, 0, "a|b\n", "a|b\n", TRUE, "", 0, "x"},
        {"quote-character", TRUE, -1, "a|b\n", "a|b\n", FALSE, "", 0, "x"},
    };
    runcases(cases);
}

// The failing call uses up x, so the second call inserts y. If the count were checked first, x
// would be inserted instead.
TEST_F(EditChange, QuoteReadsItsKeyBeforeLookingAtTheCount) {
    put("a|b\n");
    keys("xy");
    EXPECT_EQ(cmd("quote-character", TRUE, -1), FALSE);
    EXPECT_EQ(cmd("quote-character"), TRUE);
    EXPECT_EQ(show(), "ay|b\n");
}

TEST_F(EditChange, SoftTabs) {
    put("ab|\n");
    EXPECT_EQ(cmd("handle-tab"), TRUE);
    EXPECT_EQ(show(), "ab\t|\n");
    // An argument only sets the soft tab size and leaves the text alone.
    EXPECT_EQ(cmd("handle-tab", TRUE, 4), TRUE);
    EXPECT_EQ(tabsize, 4);
    EXPECT_EQ(show(), "ab\t|\n");
    put("ab|\n");
    // Spaces run to the next multiple of 4: two from column 2, then four from column 4.
    EXPECT_EQ(cmd("handle-tab"), TRUE);
    EXPECT_EQ(show(), "ab  |\n");
    EXPECT_EQ(cmd("handle-tab"), TRUE);
    EXPECT_EQ(show(), "ab      |\n");
    // A real tab before dot counts to column 8, itself a multiple of 4, so a full four spaces
    // follow.
    put("\t|\n");
    EXPECT_EQ(cmd("handle-tab"), TRUE);
    EXPECT_EQ(show(), "\t    |\n");
    EXPECT_EQ(cmd("handle-tab", TRUE, -1), FALSE);
    EXPECT_EQ(tabsize, 4);
    // Size 0 goes back to real tabs, while the negative size above was refused and left 4 in
    // force.
    EXPECT_EQ(cmd("handle-tab", TRUE, 0), TRUE);
    EXPECT_EQ(tabsize, 0);
    put("|x\n");
    EXPECT_EQ(cmd("handle-tab"), TRUE);
    EXPECT_EQ(show(), "\t|x\n");
}

TEST_F(EditChange, DetabLine) {
    // Tab stops lie 8 columns apart: after abc the tab becomes five spaces, and after the control
    // character seven, since that counts as one column. The count gives the lines to convert,
    // upwards when negative, and dot ends at the start of the line after the last one converted. A
    // count of 0 converts nothing but still moves dot to the start of its line.
    const CommandCase cases[] = {
        {"detab-line", FALSE, 1, "abc\tx|\nnext\n", "abc     x\n|next\n", TRUE},
        {"detab-line", FALSE, 1, "\t\tx|\n", "                x\n|", TRUE},
        {"detab-line", FALSE, 1, "\x01\tx\n", "\x01       x\n|", TRUE},
        {"detab-line", TRUE, 2, "\ta\n\tb\n\tc\n", "        a\n        b\n|\tc\n", TRUE},
        {"detab-line", TRUE, -2, "\ta\n\tb\n\tc|\n", "|\ta\n        b\n        c\n", TRUE},
        {"detab-line", FALSE, 1, "plain|\n", "plain\n|", TRUE},
        {"detab-line", TRUE, 0, "\ta|b\n", "|\tab\n", TRUE},
    };
    runcases(cases);
}

TEST_F(EditChange, EntabLine) {
    // A run of spaces reaching a tab stop becomes a tab if it has at least two spaces and text
    // follows. In the row with a and b, a stands in column 8, so seven of the next eight spaces
    // fill columns 9 to 15 and become a tab, and one space is left before b. In the abcdefg row
    // the lone space ends its cell at column 8 and the tab starts the next, so dropping the space
    // would pull x back from column 16 to 8.
    const CommandCase cases[] = {
        {"entab-line", FALSE, 1, "        x\n", "\tx\n|", TRUE},
        {"entab-line", FALSE, 1, "         x\n", "\t x\n|", TRUE},
        {"entab-line", FALSE, 1, "1234567 x\n", "1234567 x\n|", TRUE},
        {"entab-line", FALSE, 1, "ab      \n", "ab      \n|", TRUE},
        {"entab-line", FALSE, 1, "        a        b\n", "\ta\t b\n|", TRUE},
        {"entab-line", FALSE, 1, "a\tb\n", "a\tb\n|", TRUE},
        // Spaces that a tab follows in the same tab cell become one tab with it; the
        // characters before the run stay.
        {"entab-line", FALSE, 1, "ab  \tx\n", "ab\tx\n|", TRUE},
        {"entab-line", FALSE, 1, "ab \t\tc\n", "ab\t\tc\n|", TRUE},
        {"entab-line", FALSE, 1, "      \t  x\n", "\t  x\n|", TRUE},
        {"entab-line", FALSE, 1, "abcdefg \tx\n", "abcdefg \tx\n|", TRUE},
        {"entab-line", FALSE, 1, "ab  \t\n", "ab  \t\n|", TRUE},
        {"entab-line", TRUE, 2, "        a\n        b\nc\n", "\ta\n\tb\n|c\n", TRUE},
    };
    runcases(cases);
}

TEST_F(EditChange, TrimLine) {
    // Only blanks from dot onwards are trimmed, and dot keeps its offset from line to line as far
    // as the line is long enough. After abcdef dot is at offset 6, so the second line, ab and six
    // spaces, keeps four of them. Moving from offset 5 to xyz, dot is cut back to 3. A count of 0
    // leaves dot where it is, unlike in detab-line.
    const CommandCase cases[] = {
        {"trim-line", FALSE, 1, "|ab \t \nx\n", "ab\n|x\n", TRUE},
        {"trim-line", FALSE, 1, "abc  |  \nxyz\n", "abc  \nxyz|\n", TRUE},
        {"trim-line", FALSE, 1, "ab  |\n", "ab  \n|", TRUE},
        {"trim-line", TRUE, 2, "|a  \nb \t\nc \n", "a\nb\n|c \n", TRUE},
        {"trim-line", TRUE, 2, "abcdef|\nab      \n", "abcdef\nab    \n|", TRUE},
        {"trim-line", TRUE, -2, "a \nb \n|c \n", "|a \nb\nc\n", TRUE},
        {"trim-line", FALSE, 1, "|   \n", "\n|", TRUE},
        {"trim-line", TRUE, 0, "a |b  \n", "a |b  \n", TRUE},
    };
    runcases(cases);
}

// Other windows on the line keep their dots and marks inside it, on the same
// characters where those characters remain.
TEST_F(EditChange, EntabAndTrimKeepEveryWindowInsideItsLine) {
    struct WindowCase {
        const char *command;
        const char *before; // the current window's dot
        int dot2, mark2;    // the second window's dot and mark on line 0
        const char *after2; // the text with the second window's markers
    };
    // In the first row four spaces at offsets 4 to 7 become one tab. The second dot, at 6 inside
    // the run, moves to 5 just after the tab, and the mark at 10 moves back by three to 7, still
    // before g. In the trim rows a position in the removed blanks falls back to the new line end,
    // while one before them stays.
    const WindowCase cases[] = {
        {"entab-line", "|abcd    efgh\nz\n", 6, 10, "abcd\t|ef@gh\nz\n"},
        {"entab-line", "|ab  \tcd\nz\n", 3, 4, "ab\t|@cd\nz\n"},
        {"entab-line", "|ab  \tcd\nz\n", 1, 5, "a|b\t@cd\nz\n"},
        {"trim-line", "ab|    \nz\n", 5, 6, "ab|@\nz\n"},
        {"trim-line", "a|b  \t \nz\n", 1, 3, "a|b@\nz\n"},
        {"trim-line", "ab |   \nz\n", 6, 2, "ab@ |\nz\n"},
    };
    for (const WindowCase &c : cases) {
        put(c.before);
        // The second window is copied after put has replaced the text, so it refers to the current
        // lines; its own offsets are then set apart from the first window's.
        Window *second = addwindow();
        second->dot_line = second->mark_line = nthline(0);
        second->dot_offset = c.dot2;
        second->mark_offset = c.mark2;
        EXPECT_EQ(cmd(c.command), TRUE) << c.command << " on " << c.before;
        EXPECT_EQ(show(second), c.after2) << c.command << " on " << c.before;
        // show prints no marker for an offset beyond the line's length, so the bounds are checked
        // on their own to tell that failure from a misplaced marker.
        EXPECT_LE(second->dot_offset, second->dot_line->used);
        EXPECT_LE(second->mark_offset, second->mark_line->used);
    }
}

TEST_F(EditChange, OpenLineAndNewline) {
    // open-line puts dot back before the line ends it inserted, but a mark at the same place moves
    // on with the text. In C mode a single newline copies the indentation and adds a tab after an
    // opening brace, while a count of 2 inserts plain line ends. newline-and-indent rebuilds the
    // indentation from its width, so ten spaces become a tab and two spaces; it measures the whole
    // line, even when dot stands before the blanks, and indents each new line.
    const CommandCase cases[] = {
        {"open-line", TRUE, 3, "ab|cd\n", "ab|\n\n\ncd\n", TRUE},
        {"open-line", FALSE, 1, "ab|@cd\n", "ab|\n@cd\n", TRUE},
        {"open-line", TRUE, 0, "ab|cd\n", "ab|cd\n", TRUE},
        {"open-line", TRUE, -1, "ab|cd\n", "ab|cd\n", FALSE},
        {"newline", FALSE, 1, "ab|cd\n", "ab\n|cd\n", TRUE},
        {"newline", TRUE, 2, "ab|cd\n", "ab\n\n|cd\n", TRUE},
        {"newline", TRUE, 0, "ab|cd\n", "ab|cd\n", TRUE},
        {"newline", TRUE, -1, "ab|cd\n", "ab|cd\n", FALSE},
        {"newline", FALSE, 1, "\tif (x) {|\n", "\tif (x) {\n\t\t|\n", TRUE, "", CMODE},
        {"newline", FALSE, 1, "  x = 1;|\n", "  x = 1;\n  |\n", TRUE, "", CMODE},
        {"newline", FALSE, 1, "{|}\n", "{\n\t|}\n", TRUE, "", CMODE},
        // The blank just before dot is not copied.
        {"newline", FALSE, 1, "  |x\n", "  \n |x\n", TRUE, "", CMODE},
        {"newline", TRUE, 2, "\tx|\n", "\tx\n\n|\n", TRUE, "", CMODE},
        {"newline-and-indent", FALSE, 1, "          abc|\n", "          abc\n\t  |\n", TRUE},
        {"newline-and-indent", FALSE, 1, "\t x|y\n", "\t x\n\t |y\n", TRUE},
        {"newline-and-indent", FALSE, 1, "|  x\n", "\n  |  x\n", TRUE},
        {"newline-and-indent", TRUE, 2, "\tab|\n", "\tab\n\t\n\t|\n", TRUE},
        {"newline-and-indent", TRUE, -1, "\tab|\n", "\tab|\n", FALSE},
    };
    runcases(cases);
}

TEST_F(EditChange, CModeNewlineUsesSoftTabsAfterABrace) {
    // The four columns of the old line are copied and the brace adds four more as spaces, because
    // a soft tab size is set.
    tabsize = 4;
    put("    while (1) {|\n");
    curbp->modes = CMODE;
    EXPECT_EQ(cmd("newline"), TRUE);
    EXPECT_EQ(show(), "    while (1) {\n        |\n");
}

// The word-wrap hook: a command bound to HOOK_WRAP that notes how long the dot line
// was when it ran.
int wrapcalls;
int wrapline;
int wraphook(int, int) {
    ++wrapcalls;
    wrapline = curwp->dot_line->used;
    return TRUE;
}

TEST_F(EditChange, NewlineRunsTheWrapHookPastTheFillColumn) {
    struct WrapCase {
        int modes;
        int fill;
        const char *before;
        int n;
        int calls;
    };
    // The hook needs WRAP, a fill column above 0 and dot beyond it: column 8 is past 5 but not
    // past 8. The C-mode newline for a count of 1 bypasses the hook; a count of 2 takes the
    // ordinary path and calls it once, not once per line end.
    const WrapCase cases[] = {
        {WRAP, 5, "abcdefgh|\n", 1, 1},         {WRAP, 8, "abcdefgh|\n", 1, 0},
        {WRAP, 0, "abcdefgh|\n", 1, 0},         {0, 5, "abcdefgh|\n", 1, 0},
        {WRAP | CMODE, 5, "abcdefgh|\n", 1, 0}, {WRAP | CMODE, 5, "abcdefgh|\n", 2, 1},
    };
    ASSERT_EQ(keyset(HOOK_WRAP, wraphook), TRUE);
    for (const WrapCase &c : cases) {
        put(c.before);
        curbp->modes = c.modes;
        fillcol = c.fill;
        wrapcalls = 0;
        // A value no line length can have, so a result left over from the row before cannot pass
        // for a new one.
        wrapline = -1;
        EXPECT_EQ(cmd("newline", c.n != 1, c.n), TRUE) << c.modes << " " << c.fill;
        EXPECT_EQ(wrapcalls, c.calls) << c.modes << " " << c.fill;
        if (c.calls > 0) {
            EXPECT_EQ(wrapline, 8) << "the hook runs before the line end";
        }
        // The hook changes no text and dot is at the line end, so the first line must keep all
        // eight characters.
        EXPECT_EQ(nthline(0)->used, 8);
    }
}

TEST_F(EditChange, DeleteBlankLines) {
    // From a blank line the command first goes back to the nearest line with text, or to the first
    // line of the buffer, and deletes the blank lines after it. That is why one empty line
    // survives in the third row. Dot moves past the deleted run, but stays put when there is
    // nothing to delete.
    const CommandCase cases[] = {
        {"delete-blank-lines", FALSE, 1, "ab|\n\n\n\ncd\n", "ab\n|cd\n", TRUE},
        {"delete-blank-lines", FALSE, 1, "ab\n\n|\n\ncd\n", "ab\n|cd\n", TRUE},
        {"delete-blank-lines", FALSE, 1, "\n\n|\nab\n", "\n|ab\n", TRUE},
        {"delete-blank-lines", FALSE, 1, "ab|\n\n\n", "ab\n|", TRUE},
        {"delete-blank-lines", FALSE, 1, "ab\n\n\n|", "ab\n|", TRUE},
        {"delete-blank-lines", FALSE, 1, "a|b\ncd\n", "a|b\ncd\n", TRUE},
        {"delete-blank-lines", FALSE, 1, "|", "|", TRUE},
    };
    runcases(cases);
}

TEST_F(EditChange, DeleteCharacters) {
    // Only a deletion with an argument goes to the kill buffer, and a negative count reverses the
    // direction. Backward deletion still saves the text in reading order, ab and not ba. When it
    // asks for more than there is, nothing is deleted, yet dot has already moved to the start of
    // the buffer.
    const CommandCase cases[] = {
        {"delete-next-character", FALSE, 1, "a|bc\n", "a|c\n", TRUE},
        {"delete-next-character", TRUE, 3, "a|bcde\n", "a|e\n", TRUE, "bcd"},
        {"delete-next-character", TRUE, 2, "ab|\ncd\n", "ab|d\n", TRUE, "\nc"},
        {"delete-next-character", FALSE, 1, "ab\n|", "ab\n|", FALSE},
        {"delete-next-character", TRUE, -2, "abc|d\n", "a|d\n", TRUE, "bc"},
        {"delete-next-character", TRUE, 0, "a|bc\n", "a|bc\n", TRUE},
        {"delete-previous-character", FALSE, 1, "ab|c\n", "a|c\n", TRUE},
        {"delete-previous-character", TRUE, 2, "ab|c\n", "|c\n", TRUE, "ab"},
        {"delete-previous-character", FALSE, 1, "ab\n|cd\n", "ab|cd\n", TRUE},
        {"delete-previous-character", TRUE, 3, "a|b\n", "|ab\n", FALSE},
        {"delete-previous-character", TRUE, -1, "a|bc\n", "a|c\n", TRUE, "b"},
        {"delete-previous-character", FALSE, 1, "|ab\n", "|ab\n", FALSE},
    };
    runcases(cases);
}

TEST_F(EditChange, DeletionsWithAnArgumentCollectInOneKill) {
    put("a|bcdefgh\n");
    EXPECT_EQ(cmd("delete-next-character", TRUE, 3), TRUE);
    EXPECT_EQ(cmd("delete-next-character", TRUE, 3), TRUE);
    EXPECT_EQ(killtext(), "bcdefg");
    // A deletion without an argument saves nothing but ends the run of kills, so the next one with
    // an argument starts afresh and leaves just a.
    EXPECT_EQ(cmd("delete-next-character"), TRUE);
    EXPECT_EQ(killtext(), "bcdefg");
    EXPECT_EQ(cmd("delete-previous-character", TRUE, 1), TRUE);
    EXPECT_EQ(killtext(), "a");
    EXPECT_EQ(show(), "|\n");
}

TEST_F(EditChange, KillToEndOfLine) {
    // Without an argument the rest of the line goes, or the line end itself if dot is already
    // there. Count 0 kills back to the line start, and a positive count kills through that many
    // line ends. Count 3 with only two line ends left fails and removes nothing.
    const CommandCase cases[] = {
        {"kill-to-end-of-line", FALSE, 1, "ab|cd\nef\n", "ab|\nef\n", TRUE, "cd"},
        {"kill-to-end-of-line", FALSE, 1, "ab|\nef\n", "ab|ef\n", TRUE, "\n"},
        {"kill-to-end-of-line", TRUE, 0, "ab|cd\n", "|cd\n", TRUE, "ab"},
        {"kill-to-end-of-line", TRUE, 1, "ab|cd\nef\n", "ab|ef\n", TRUE, "cd\n"},
        {"kill-to-end-of-line", TRUE, 2, "ab|cd\nef\ngh\n", "ab|gh\n", TRUE, "cd\nef\n"},
        {"kill-to-end-of-line", TRUE, 3, "ab|\ncd\n", "ab|\ncd\n", FALSE},
        {"kill-to-end-of-line", TRUE, -1, "ab|cd\n", "ab|cd\n", FALSE},
        {"kill-to-end-of-line", FALSE, 1, "ab\n|", "ab\n|", FALSE},
        {"kill-to-end-of-line", FALSE, 1, "a@b|c\n", "a@b|\n", TRUE, "c"},
    };
    runcases(cases);
}

TEST_F(EditChange, ConsecutiveKillsCollectAndYankBack) {
    put("one|\ntwo\nthree\n");
    // The three kills take the line end after one, then two, then its line end, which joins three
    // to the first line.
    run("\x0b\x0b\x0b");
    EXPECT_EQ(killtext(), "\ntwo\n");
    EXPECT_EQ(show(), "one|three\n");
    run("\x19");
    EXPECT_EQ(show(), "one\ntwo\n|three\n");
    // Any other command between two kills starts a new kill.
    run("\x0b\x10\x0b");
    // The first kill took three. Moving up then put dot at the start of two, whose text alone
    // forms the new kill.
    EXPECT_EQ(killtext(), "two");
    EXPECT_EQ(show(), "one\n|\n\n");
}

TEST_F(EditChange, NegativeKillSaysSo) {
    put("ab|cd\n");
    clearoutput();
    EXPECT_EQ(cmd("kill-to-end-of-line", TRUE, -1), FALSE);
    EXPECT_TRUE(shown("neg kill"));
}

// These two functions are called directly, not by a command name, and insertpound takes no count,
// so n matters only where brace is true.
struct CModeCase {
    bool brace; // '}' through insertbrace, else '#' through insertpound
    int n;
    int tabs;
    const char *before;
    const char *after;
};

TEST_F(EditChange, CModeBraceAndPound) {
    // With only blanks before dot, a brace first backs up to the previous tab stop: column 10 goes
    // to 8, and with size 4 column 8 goes to 4. This happens once, even for two braces. A pound
    // sign removes all those blanks to reach column 0. Other text before dot prevents both, but
    // text after it does not.
    const CModeCase cases[] = {
        {true, 1, 0, "\t\t|\n", "\t}|\n"},   {true, 1, 0, "\t  |\n", "\t}|\n"},
        {true, 1, 0, "        |\n", "}|\n"}, {true, 1, 4, "        |\n", "    }|\n"},
        {true, 1, 4, "  |\n", "}|\n"},       {true, 1, 0, "x  |\n", "x  }|\n"},
        {true, 1, 0, "|\n", "}|\n"},         {true, 2, 0, "\t\t|\n", "\t}}|\n"},
        {true, 1, 0, "\t\t|x\n", "\t}|x\n"}, {false, 1, 0, "   |\n", "#|\n"},
        {false, 1, 0, "\t\t|\n", "#|\n"},    {false, 1, 0, "x |\n", "x #|\n"},
        {false, 1, 0, "|\n", "#|\n"},        {false, 1, 0, "  |define\n", "#|define\n"},
    };
    for (const CModeCase &c : cases) {
        put(c.before);
        curbp->modes = CMODE;
        tabsize = c.tabs;
        EXPECT_EQ(c.brace ? insertbrace(c.n, '}') : insertpound(), TRUE) << c.before;
        EXPECT_EQ(show(), c.after) << c.before;
    }
}

TEST_F(EditChange, InsertString) {
    // Escape ends the string and a carriage return in it becomes a line end. A negative count
    // repeats as often as its positive value, so -2 inserts twice. An empty string gives FALSE,
    // but control-G gives ABORT.
    const CommandCase cases[] = {
        {"insert-string", FALSE, 1, "a|b\n", "axy|b\n", TRUE, "", 0, "xy\x1b"},
        {"insert-string", FALSE, 1, "a|b\n", "ax\ny|b\n", TRUE, "", 0, "x\ry\x1b"},
        {"insert-string", TRUE, -2, "a|b\n", "axyxy|b\n", TRUE, "", 0, "xy\x1b"},
        {"insert-string", TRUE, 0, "a|b\n", "a|b\n", TRUE, "", 0, "xy\x1b"},
        {"insert-string", FALSE, 1, "a|b\n", "a|b\n", ABORT, "", 0, "xy\x07"},
        {"insert-string", FALSE, 1, "a|b\n", "a|b\n", FALSE, "", 0, "\x1b"},
    };
    runcases(cases);
}

TEST_F(EditChange, EditingCommandsRefuseInViewMode) {
    const char *const commands[] = {
        "transpose-characters",
        "quote-character",
        "detab-line",
        "entab-line",
        "trim-line",
        "open-line",
        "newline",
        "delete-blank-lines",
        "newline-and-indent",
        "delete-next-character",
        "delete-previous-character",
        "kill-to-end-of-line",
    };
    // Dot is on an empty line, where some of these commands would fail or change nothing even
    // without VIEW, so the message and the bell are what prove the refusal.
    for (const char *name : commands) refusesinview(name, "\tab  \n|\n\ncd \n", TRUE, 2);
}

TEST_F(EditChange, CModeInsertionsRefuseInViewMode) {
    put("\t\t|\n");
    // Both modes are needed: C mode makes the insertions apply, and VIEW must stop them before
    // they remove the tabs ahead of dot.
    curbp->modes = CMODE | VIEW;
    EXPECT_EQ(insertbrace(1, '}'), FALSE);
    EXPECT_EQ(insertpound(), FALSE);
    EXPECT_EQ(show(), "\t\t|\n");
}

} // namespace
