// EditModes and colours by name, the fill column, the message-line commands, the position
// report and the fences.
#include "edit_fixture.h"

#include <string>

namespace {

using EditModes = EditTest;

// A buffer of count lines of ten characters.
std::string tens(int count) {
    // Each line is eleven characters with its line end, so tens(3) holds 33 characters and tens(9)
    // holds 99, the Char figures expected in the position report.
    std::string s;
    for (int i = 0; i < count; ++i) s += "0123456789\n";
    return s;
}

// The percentage is the characters before dot times 100 over the total, cut to a whole number:
// "ab|c\nde\n" has 2 of 7, so 28%. The text after the last line end counts as a line of its own,
// which makes that buffer three lines long. The second Col figure is the width of the whole line:
// in "a\tb" the tab runs on to column 8 and b ends at 9. An empty buffer must report 0% rather
// than divide by zero.
TEST_F(EditModes, BufferPositionReport) {
    const std::pair<std::string, const char *> cases[] = {
        {tens(3) + "|", "Line 4/4 Col 0/0 Char 33/33 (100%) char = 0xA"},
        {"|", "Line 1/1 Col 0/0 Char 0/0 (0%) char = 0xA"},
        {"ab|c\nde\n", "Line 1/3 Col 2/3 Char 2/7 (28%) char = 0x63"},
        {"a\tb|\nx\n", "Line 1/3 Col 9/9 Char 3/6 (50%) char = 0xA"},
        {"\x01|x\n", "Line 1/2 Col 2/3 Char 1/3 (33%) char = 0x78"},
        {"|\xe9\n", "Line 1/2 Col 0/1 Char 0/2 (0%) char = 0xE9"},
        {tens(9) + "|0123456789\n", "Line 10/11 Col 0/10 Char 99/110 (90%) char = 0x30"},
    };
    for (const auto &c : cases) {
        put(c.first);
        // The output is dropped just before the command, so that a report from an earlier case
        // cannot satisfy the check below.
        clearoutput();
        EXPECT_EQ(cmd("buffer-position"), TRUE);
        EXPECT_TRUE(shown(c.second)) << c.second << "\n" << output();
    }
}

// With no argument the command does not ask for a number: the default count of 1 becomes the
// column.
TEST_F(EditModes, SetFillColumn) {
    clearoutput();
    EXPECT_EQ(cmd("set-fill-column"), TRUE);
    EXPECT_EQ(fillcol, 1);
    EXPECT_TRUE(shown("[Fill column is 1]"));
    EXPECT_EQ(cmd("set-fill-column", TRUE, 60), TRUE);
    EXPECT_EQ(fillcol, 60);
    EXPECT_TRUE(shown("[Fill column is 60]"));
}

// A mode command with its reply, and the state it leaves.
struct ModeCase {
    const char *command;
    const char *reply;
    int result;
    int modes;  // the buffer's modes after it (they start as CMODE)
    int gmodes; // gmode after it (it starts as 0)
    // The window's colours and, below, the global ones as they should be afterwards; each pair
    // starts as 7 and 0.
    int fore, back;
    int gfore, gback;
};

// A colour name is accepted wherever a mode name is, and the case of its first letter picks the
// half to set: "Red" sets the foreground to 1, "red" the background to 1, and "wHITE" the
// background to 7. Deleting a colour sets it just as adding does. Mode names match in either case,
// and deleting a mode that is not set still succeeds.
TEST_F(EditModes, ModesAndColoursByName) {
    const ModeCase cases[] = {
        {"add-mode", "magic\r", TRUE, CMODE | MAGIC, 0, 7, 0, 7, 0},
        {"add-mode", "Wrap\r", TRUE, CMODE | WRAP, 0, 7, 0, 7, 0},
        {"delete-mode", "CMODE\r", TRUE, 0, 0, 7, 0, 7, 0},
        {"delete-mode", "view\r", TRUE, CMODE, 0, 7, 0, 7, 0},
        {"add-global-mode", "asave\r", TRUE, CMODE, ASAVE, 7, 0, 7, 0},
        {"delete-global-mode", "exact\r", TRUE, CMODE, 0, 7, 0, 7, 0},
        {"add-mode", "Red\r", TRUE, CMODE, 0, 1, 0, 7, 0},
        {"add-mode", "red\r", TRUE, CMODE, 0, 7, 1, 7, 0},
        {"delete-mode", "Blue\r", TRUE, CMODE, 0, 4, 0, 7, 0},
        {"delete-mode", "wHITE\r", TRUE, CMODE, 0, 7, 7, 7, 0},
        {"add-global-mode", "Green\r", TRUE, CMODE, 0, 7, 0, 2, 0},
        {"delete-global-mode", "magenta\r", TRUE, CMODE, 0, 7, 0, 7, 5},
        {"add-mode", "bogus\r", FALSE, CMODE, 0, 7, 0, 7, 0},
        {"add-mode", "\r", FALSE, CMODE, 0, 7, 0, 7, 0},
        {"add-mode", "ma\x07", ABORT, CMODE, 0, 7, 0, 7, 0},
    };
    for (const ModeCase &c : cases) {
        put("x|\n");
        // Modes and colours are put back for each case, because the commands change state that
        // would otherwise carry over into the next row.
        curbp->modes = CMODE;
        gmode = 0;
        curwp->fore_colour = global_fore = 7;
        curwp->back_colour = global_back = 0;
        // The reply is queued before the command runs, since the command reads it at its prompt.
        keys(c.reply);
        clearoutput();
        std::string what = std::string(c.command) + " " + c.reply;
        EXPECT_EQ(cmd(c.command), c.result) << what;
        EXPECT_EQ(curbp->modes, c.modes) << what;
        EXPECT_EQ(gmode, c.gmodes) << what;
        EXPECT_EQ(curwp->fore_colour, c.fore) << what;
        EXPECT_EQ(curwp->back_colour, c.back) << what;
        EXPECT_EQ(global_fore, c.gfore) << what;
        EXPECT_EQ(global_back, c.gback) << what;
        // The window must be marked for recolouring exactly when the row expects a colour other
        // than the starting 7 and 0. A global colour counts too: "Green" leaves the window at 7
        // and 0 but sets global_fore to 2, and the flag is still expected.
        bool colour = c.fore != 7 || c.back != 0 || c.gfore != 7 || c.gback != 0;
        EXPECT_EQ((curwp->flags & WIN_COLOUR) != 0, colour) << what;
        // An empty reply fails as an unknown name does, but without the message.
        EXPECT_EQ(shown("No such mode!"), std::string(c.reply) == "bogus\r") << what;
    }
}

TEST_F(EditModes, ModePromptsNameWhatTheyDo) {
    const std::pair<const char *, const char *> cases[] = {
        {"add-mode", "Mode to add: "},
        {"delete-mode", "Mode to delete: "},
        {"add-global-mode", "Global mode to add: "},
        {"delete-global-mode", "Global mode to delete: "},
    };
    for (const auto &c : cases) {
        // The queued Ctrl-G cancels the command once its prompt is out, so the prompt can be
        // checked without changing a mode.
        keys("\x07");
        clearoutput();
        EXPECT_EQ(cmd(c.first), ABORT);
        EXPECT_TRUE(shown(c.second)) << c.first;
    }
}

TEST_F(EditModes, ABufferModeChangeRedrawsEveryModeLine) {
    Window *second = addwindow();
    // Both windows start with no flags, so a WIN_MODE seen below can come only from the command.
    second->flags = 0;
    curwp->flags = 0;
    keys("over\r");
    EXPECT_EQ(cmd("add-mode"), TRUE);
    EXPECT_TRUE(curwp->flags & WIN_MODE);
    EXPECT_TRUE(second->flags & WIN_MODE);
}

TEST_F(EditModes, AGlobalModeReachesOnlyBuffersMadeLater) {
    put("x|\n");
    keys("view\r");
    EXPECT_EQ(cmd("add-global-mode"), TRUE);
    EXPECT_EQ(curbp->modes & VIEW, 0);
    // The insertion succeeding shows that the current buffer is still writable in practice,
    // besides having no VIEW bit.
    EXPECT_EQ(linsert(1, 'y'), TRUE);
    Buffer *later = bfind("later", true, 0);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->modes & VIEW, VIEW);
}

TEST_F(EditModes, ClearMessageLineActsEvenWithMessagesOff) {
    discmd = FALSE;
    clearoutput();
    EXPECT_EQ(cmd("clear-message-line"), TRUE);
    // ESC [ K is the terminal sequence that erases to the end of the line.
    EXPECT_TRUE(shown("\x1b[K")) << output();
}

// Percent signs in the reply must not be taken as format directives: "%%s" has to appear with both
// of its signs. The text is shown although discmd is FALSE.
TEST_F(EditModes, WriteMessageShowsTheTextLiterally) {
    const std::pair<const char *, const char *> cases[] = {
        {"50%d done\r", "50%d done"},
        {"%%s\r", "%%s"},
        {"plain\r", "plain"},
    };
    for (const auto &c : cases) {
        discmd = FALSE;
        keys(c.first);
        clearoutput();
        EXPECT_EQ(cmd("write-message"), TRUE);
        EXPECT_TRUE(shown(c.second)) << c.second << "\n" << output();
    }
    keys("\x07");
    EXPECT_EQ(cmd("write-message"), ABORT);
}

struct FenceCase {
    const char *before;
    const char *after;
    int result;
};

// Only fences of the kind under dot are counted, so "|[(])" stops at the ] despite the open
// parenthesis. Nested pairs of the same kind are stepped over: from the first brace of "{a{b}c}d"
// the depth goes 1, 2, 1, 0 and dot lands on the last one. With no fence under dot, or no match,
// dot stays where it was.
TEST_F(EditModes, GotoMatchingFence) {
    const FenceCase cases[] = {
        {"|(x\n\n\ny)\n", "(x\n\n\ny|)\n", TRUE},
        {"a(x\n\n\ny|)\n", "a|(x\n\n\ny)\n", TRUE},
        {"|{a{b}c}d\n", "{a{b}c|}d\n", TRUE},
        {"{a{b}c|}d\n", "{a{b}c|}d\n", FALSE},
        {"x{a{b}c|}d\n", "x|{a{b}c}d\n", TRUE},
        {"|[(])\n", "[(|])\n", TRUE},
        {"|(ab)\n", "(ab|)\n", TRUE},
        {"|(ab\n", "|(ab\n", FALSE},
        {"a|b()\n", "a|b()\n", FALSE},
        {"ab()|\n", "ab()|\n", FALSE},
        {"ab\n|", "ab\n|", FALSE},
        {"x(a\nb|]\n", "x(a\nb|]\n", FALSE},
        // The buffer's first character is not examined, also when it is right before dot.
        {"(|)\n", "(|)\n", FALSE},
        {"{(|)}\n", "{|()}\n", TRUE},
    };
    for (const FenceCase &c : cases) {
        put(c.before);
        clearoutput();
        EXPECT_EQ(cmd("goto-matching-fence"), c.result) << c.before;
        EXPECT_EQ(show(), c.after) << c.before;
        // The bell is expected exactly when the command fails.
        EXPECT_EQ(shown("\x07"), c.result == FALSE) << c.before;
    }
}

TEST_F(EditModes, GotoMatchingFenceByItsKey) {
    put("f(a, |(b))\n");
    run("\x1b\x06");
    EXPECT_EQ(show(), "f(a, (b|))\n");
}

// fenceflash after the closing fence before dot was typed: where the cursor was shown
// last, and dot afterwards.
struct FlashCase {
    const char *text; // dot just after the typed fence
    // Index of that line counted from 0, as nthline takes it; row below is relative to it.
    int top;          // the window's top line
    int row, col;     // where the cursor was last put
};

TEST_F(EditModes, FenceFlashShowsAVisibleMatch) {
    const FlashCase cases[] = {
        {"x = (a + b)|\n", 0, 0, 4},
        {"if (a[i]|\n", 0, 0, 5},
        {"main()\n{\n  f(x);\n}|\n", 0, 1, 0},
        {"a (b\nc (d)\ne)|\n", 0, 0, 2},
        {"a (b\nc (d)\ne)|\n", 1, 1, 2}, // the match is above the window: no flash
        {"(x)|\n", 0, 0, 3},             // the buffer's first character is not examined
        {"()|\n", 0, 0, 0},              // ... unless it is the one before the typed fence
        {"a ]|\n", 0, 0, 3},             // no opener
        {"a (b\nc}|\n", 0, 1, 2},        // fences of other kinds do not match
    };
    for (const FlashCase &c : cases) {
        put(c.text);
        curbp->modes = CMODE;
        curwp->top_line = nthline(c.top);
        Line *dotline = curwp->dot_line;
        int dotoffset = curwp->dot_offset;
        // The fence just typed is the character before dot, and fenceflash is given it as an
        // argument.
        int typed = dotline->text()[dotoffset - 1];
        // Painting first leaves the terminal cursor at dot. If nothing flashes, ttrow and ttcol
        // still give dot's place, as in "a ]|" with column 3; a flash leaves them at the match.
        update(true);
        EXPECT_EQ(fenceflash(typed), TRUE) << c.text;
        EXPECT_EQ(ttrow, c.row) << c.text;
        EXPECT_EQ(ttcol, c.col) << c.text;
        // Only the terminal cursor may move; dot has to stay put, or the next typed character
        // would land at the match.
        EXPECT_EQ(curwp->dot_line, dotline) << c.text;
        EXPECT_EQ(curwp->dot_offset, dotoffset) << c.text;
    }
}

TEST_F(EditModes, FenceFlashLeavesATypedKeyForTheCommandLoop) {
    put(" (a)|\n");
    curbp->modes = CMODE;
    keys("z");
    update(true);
    // The waiting z must not be consumed here: the cursor is shown on the opener in column 1, and
    // the run below then inserts the z at dot.
    EXPECT_EQ(fenceflash(')'), TRUE);
    EXPECT_EQ(ttcol, 1);
    run();
    EXPECT_EQ(show(), " (a)z|\n");
}

} // namespace
