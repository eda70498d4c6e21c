// Insertion, deletion, kill and yank commands on text, dot, mark and kill buffer.
#include "commands_cases.h"

namespace {

using commandcases::Case;

// Starts the editor environment afresh before each test. Inside a table, commandcases::run resets
// only the text, the kill buffer, lastflag and the typed input for each row, so other state a
// command leaves behind carries over to the next row.
class EditTest : public ::testing::Test {
  protected:
    void SetUp() override { kenv::start(); }
};

// selfinsert takes its character from the invoking key, the last field of a row; a row that leaves
// it at KEY_INTERNAL has no character to insert and expects FALSE. The newline rows fix a special
// rule: at the end of a line followed by an empty one, dot moves onto that line and no line is
// added. In the indent row with two spaces and a tab, the new line gets a single tab because that
// reaches the same column.
TEST_F(EditTest, Insertion) {
    const Case cases[] = {
        {"ins-self 3", selfinsert, TRUE, 3, "a|b\n", "axxx|b\n", TRUE, "", "", 0, 1, "", "", 'x'},
        {"ins-self 0 does nothing", selfinsert, TRUE, 0, "a|b\n", "a|b\n", TRUE, "", "", 0, 1, "",
         "", 'x'},
        {"ins-self below 0 fails", selfinsert, TRUE, -1, "a|b\n", "a|b\n", FALSE, "", "", 0, 1, "",
         "", 'x'},
        {"Tab, bound as C-I, inserts a tab", selfinsert, FALSE, 1, "a|b\n", "a\t|b\n", TRUE, "", "",
         0, 1, "", "", KEY_CTRL | 'I'},
        {"ins-self into an empty buffer", selfinsert, FALSE, 1, "", "x|\n", TRUE, "", "", 0, 1, "",
         "", 'x'},
        {"ins-self run by name inserts nothing", selfinsert, FALSE, 1, "a|b\n", "a|b\n", FALSE},
        {"quote inserts the next raw byte", quote, TRUE, 2, "a|b\n", "a\001\001|b\n", TRUE, "", "",
         0, 1, "\001"},
        {"quote a newline splits", quote, TRUE, 2, "a|b\n", "a\n\n|b\n", TRUE, "", "", 0, 1, "\n"},
        {"quote 0 still reads its byte", quote, TRUE, 0, "a|b\n", "a|b\n", TRUE, "", "", 0, 1, "q"},
        {"ins-nl splits", newline, FALSE, 1, "a|b\n", "a\n|b\n", TRUE},
        {"ins-nl 2", newline, TRUE, 2, "a|b\n", "a\n\n|b\n", TRUE},
        {"ins-nl before an empty line moves onto it", newline, FALSE, 1, "ab|\n\ncd\n",
         "ab\n|\ncd\n", TRUE},
        {"ins-nl at the end of the last line moves to the end", newline, FALSE, 1, "ab|\n", "ab\n|",
         TRUE},
        {"ins-nl below 0 fails", newline, TRUE, -1, "a|b\n", "a|b\n", FALSE},
        {"ins-nl-and-backup keeps dot", openline, TRUE, 2, "a|b\n", "a|\n\nb\n", TRUE},
        {"ins-nl-and-backup 0", openline, TRUE, 0, "a|b\n", "a|b\n", TRUE},
        {"ins-nl-and-indent: tab and spaces as the line", indent, FALSE, 1, "\t  x|y\n",
         "\t  x\n\t  |y\n", TRUE},
        {"ins-nl-and-indent: spaces up to a tab make one tab", indent, FALSE, 1, "  \tab|\n",
         "  \tab\n\t|\n", TRUE},
        {"ins-nl-and-indent 2 on an unindented line", indent, TRUE, 2, "a|b\n", "a\n\n|b\n", TRUE},
        {"twiddle at the end of a two-letter line", twiddle, FALSE, 1, "ab|\n", "ba|\n", TRUE},
        {"twiddle mid-line", twiddle, FALSE, 1, "a|bc\n", "b|ac\n", TRUE},
        {"twiddle at offset 0 fails", twiddle, FALSE, 1, "|ab\n", "|ab\n", FALSE},
        {"twiddle on a one-letter line fails", twiddle, FALSE, 1, "a|\n", "a|\n", FALSE},
    };
    commandcases::run(cases);
}

// The text is never reset between the three steps, so the final "zw" also proves that the "y"
// refused by the full store was not inserted.
TEST_F(EditTest, QuoteIsRecordedInAMacro) {
    kenv::settext("|\n");
    // A non-null kbdmip means a macro is being recorded; pointing it at the start of kbdm makes
    // the quoted byte land in kbdm[0].
    kbdmip = kbdm;
    kenv::io.type("z");
    EXPECT_EQ(quote(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(kbdmip - kbdm, 1);
    EXPECT_EQ(kbdm[0], 'z');
    // A full store abandons the recording.
    kbdmip = kbdm + 253;
    kenv::io.type("y");
    EXPECT_EQ(quote(FALSE, 1, KEY_INTERNAL), ABORT);
    EXPECT_EQ(kbdmip, nullptr);
    // The end mark goes over the "z" recorded earlier, so the abandoned store reads as an empty
    // macro and not as a cut-off one.
    EXPECT_EQ(kbdm[0], KEY_CTLX | ')');
    EXPECT_EQ(kenv::text(), "z|\n");
    // Played back, the byte comes from the store.
    int store[] = {'w', KEY_CTLX | ')'};
    // While kbdmop is set, quote reads from the store; no input is typed for this step.
    kbdmop = store;
    EXPECT_EQ(quote(FALSE, 1, KEY_INTERNAL), TRUE);
    // store is a local array, so the pointer into it has to be cleared before the test returns.
    kbdmop = nullptr;
    EXPECT_EQ(kenv::text(), "zw|\n");
}

// The whole run of blank lines goes, not all but one, and dot lands at the start of the line after
// it. A blank first line has no line above it and is kept as if it were that line: of the two
// blank lines before "b" one remains.
TEST_F(EditTest, BlankLines) {
    const Case cases[] = {
        {"a run between lines goes", deblank, FALSE, 1, "a\n\n|\n\nb\n", "a\n|b\n", TRUE},
        {"from the line above the run", deblank, FALSE, 1, "a|\n\n\nb\n", "a\n|b\n", TRUE},
        {"a blank first line stays", deblank, FALSE, 1, "|\n\nb\n", "\n|b\n", TRUE},
        {"a run at the end goes", deblank, FALSE, 1, "a\n\n|\n", "a\n|", TRUE},
        {"no blank lines", deblank, FALSE, 1, "a|b\nc\n", "a|b\nc\n", TRUE},
        {"from the end of the buffer after a run", deblank, FALSE, 1, "a\n\n\n|", "a\n|", TRUE},
        {"the kill buffer is not touched", deblank, FALSE, 1, "a\n|\nb\n", "a\n|b\n", TRUE, "zz",
         "zz"},
    };
    commandcases::run(cases);
}

// The f field decides whether a deletion is a kill: with FALSE the old "zz" survives, with TRUE it
// is replaced, or extended to "zzbc" when lastflag holds CF_KILL. A backward kill keeps text
// order, "bc" and not "cb". Going back 5 from offset 2 fails without deleting, yet dot is left at
// the start of the buffer.
TEST_F(EditTest, DeleteCharacters) {
    const Case cases[] = {
        {"forw-del-char without argument leaves the kill buffer", forwdel, FALSE, 1, "a|bc\n",
         "a|c\n", TRUE, "zz", "zz"},
        {"forw-del-char 2 kills", forwdel, TRUE, 2, "a|bcd\n", "a|d\n", TRUE, "bc", "zz"},
        {"forw-del-char after a kill appends", forwdel, TRUE, 2, "a|bcd\n", "a|d\n", TRUE, "zzbc",
         "zz", CF_KILL},
        {"forw-del-char joins lines", forwdel, FALSE, 1, "ab|\ncd\n", "ab|cd\n", TRUE},
        {"forw-del-char at the end of the buffer", forwdel, FALSE, 1, "ab\n|", "ab\n|", FALSE},
        {"forw-del-char -1 deletes backward", forwdel, TRUE, -1, "ab|c\n", "a|c\n", TRUE, "b"},
        {"back-del-char", backdel, FALSE, 1, "ab|c\n", "a|c\n", TRUE},
        {"back-del-char joins lines", backdel, FALSE, 1, "ab\n|cd\n", "ab|cd\n", TRUE},
        {"back-del-char at the start fails", backdel, FALSE, 1, "|ab\n", "|ab\n", FALSE},
        {"back-del-char 2 kills in order", backdel, TRUE, 2, "abc|d\n", "a|d\n", TRUE, "bc"},
        {"back-del-char beyond the start deletes nothing", backdel, TRUE, 5, "ab|c\n", "|abc\n",
         FALSE},
    };
    commandcases::run(cases);
}

// Counts are treated differently in each direction: 3 lines forward with only two line ends left
// fails and kills nothing, while -5 stops at the first line and succeeds. The row that runs twice
// kills "abc" and then "\n"; it gets "abc\n" only if the first run's kill flag reaches the second.
TEST_F(EditTest, KillLine) {
    const Case cases[] = {
        {"to the end of the line", killline, FALSE, 1, "a|bc\nd\n", "a|\nd\n", TRUE, "bc"},
        {"at the end of a line it joins the next", killline, FALSE, 1, "abc|\nd\n", "abc|d\n", TRUE,
         "\n"},
        {"C-K C-K from the start kills the line and its end", killline, FALSE, 1, "|abc\nd\n",
         "|d\n", TRUE, "abc\n", "", 0, 2},
        {"a kill after a motion starts a new kill text", killline, FALSE, 1, "a|bc\n", "a|\n", TRUE,
         "bc", "old"},
        {"a kill after a kill appends", killline, FALSE, 1, "a|bc\n", "a|\n", TRUE, "oldbc", "old",
         CF_KILL},
        {"2 lines from dot", killline, TRUE, 2, "a|b\nc\nd\n", "a|d\n", TRUE, "b\nc\n"},
        {"past the end of the buffer kills nothing", killline, TRUE, 3, "a|b\nc\n", "a|b\nc\n",
         FALSE},
        {"C-U 0 C-K kills from the start of the line", killline, TRUE, 0, "ab|c\n", "|c\n", TRUE,
         "ab"},
        {"a negative count takes lines before", killline, TRUE, -1, "x\nab|c\n", "|c\n", TRUE,
         "x\nab"},
        {"a negative count stops at the first line", killline, TRUE, -5, "x\nab|c\n", "|c\n", TRUE,
         "x\nab"},
        {"at the end of the buffer", killline, FALSE, 1, "ab\n|", "ab\n|", FALSE},
    };
    commandcases::run(cases);
}

// Kills typed one after another, through the command loop: only a kill right after
// a kill appends to the kill text, and a deletion without an argument is no kill.
TEST_F(EditTest, ConsecutiveKeysCollectOneKillText) {
    struct KeyCase {
        const char *keys;
        const char *before;
        const char *after;
        const char *kill;
    };
    // In the second row C-K takes "bcd", C-D joins the lines without killing, and the last C-K
    // therefore starts over with "ef". Backward kills are appended too, not put in front: M-D
    // takes " baz", then C-M-h adds "bar", giving " bazbar".
    const KeyCase cases[] = {
        {"C-U 2 C-D C-K", "a|bcd\nef\n", "a|\nef\n", "bcd"},
        {"C-K C-D C-K", "a|bcd\nef\n", "a|\n", "ef"},
        {"C-U 2 DEL C-K", "ab|cd\n", "|\n", "abcd"},
        {"C-K C-F C-K", "a|b\ncd\n", "a\n|\n", "cd"},
        {"C-K C-W", "a~bc|d\n", "a|~\n", "dbc"},
        {"M-D C-M-h", "foo bar| baz\n", "foo |\n", " bazbar"},
        {"C-M-h C-M-h", "foo bar| baz\n", "| baz\n", "barfoo "},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.keys);
        kenv::settext(c.before);
        // Drops the previous row's kill text, so it cannot show up in this row even if the first
        // kill appends.
        kdelete();
        kenv::run(c.keys);
        EXPECT_EQ(kenv::text(), c.after);
        EXPECT_EQ(kenv::kill(), c.kill);
    }
}

// Each row expects the kill buffer unchanged, since yanking does not consume it. Yanked newlines
// follow the same rule as newline: "\nx" before an empty line moves onto that line and puts "x"
// there. The NUL row passes the length 5 because a plain literal would end at the NUL.
TEST_F(EditTest, Yank) {
    const Case cases[] = {
        {"twice", yank, TRUE, 2, "a|b\n", "axyxy|b\n", TRUE, "xy", "xy"},
        {"lines", yank, FALSE, 1, "a|b\n", "ax\ny|b\n", TRUE, "x\ny", "x\ny"},
        {"0 times", yank, TRUE, 0, "a|b\n", "a|b\n", TRUE, "xy", "xy"},
        {"below 0 fails", yank, TRUE, -1, "a|b\n", "a|b\n", FALSE, "xy", "xy"},
        {"an empty kill buffer", yank, FALSE, 1, "a|b\n", "a|b\n", TRUE},
        {"a newline by the ins-nl rule", yank, FALSE, 1, "ab|\n\nc\n", "ab\nx|\nc\n", TRUE, "\nx",
         "\nx"},
        {"NUL bytes", yank, FALSE, 1, "a|b\n", std::string("a\0|b\n", 5), TRUE,
         std::string(1, '\0'), std::string(1, '\0')},
    };
    commandcases::run(cases);
}

TEST_F(EditTest, YankAtTheTopLineKeepsTheLinesInView) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += (i == 30 ? "|line " : "line ") + std::to_string(i) + "\n";
    kenv::settext(text);
    // With dot's line at the top edge, text inserted before it would scroll out of view unless the
    // yank moves the top line back to "x".
    curwp->top_line = curwp->dot_line;
    kenv::paint();
    for (char c : std::string("x\ny\n")) kinsert(c);
    EXPECT_EQ(yank(FALSE, 1, KEY_INTERNAL), TRUE);
    kenv::paint();
    EXPECT_EQ(kenv::vrow(0).substr(0, 8), "x       ");
    EXPECT_EQ(kenv::vrow(1).substr(0, 8), "y       ");
    EXPECT_EQ(kenv::vrow(2).substr(0, 8), "line 30 ");
}

TEST_F(EditTest, YankAtTheEndOfTheBufferBringsTheLinesIntoView) {
    // The window shows only the end of the buffer; dot ends there again after the
    // yank, so the top line moves back over the yanked lines.
    kenv::settext("a\nb\n|");
    // The header line stands for the end of the buffer, so no text line is in the window and dot
    // is on its first row.
    curwp->top_line = curbp->header;
    for (char c : std::string("x\ny\n")) kinsert(c);
    EXPECT_EQ(yank(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(kenv::text(), "a\nb\nx\ny\n|");
    // Stops the test if the top line is still the header or an empty line, which has no character
    // 0 to read.
    ASSERT_EQ(llength(curwp->top_line), 1);
    EXPECT_EQ(lgetc(curwp->top_line, 0), 'x');
    // The top line has changed, so every row has to be redrawn; the flag is checked before the
    // paint that acts on it.
    EXPECT_NE(curwp->flags & WIN_HARD, 0);
    kenv::paint();
    EXPECT_EQ(kenv::vrow(0).substr(0, 2), "x ");
    EXPECT_EQ(kenv::vrow(1).substr(0, 2), "y ");
}

} // namespace
