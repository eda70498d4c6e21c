// Word, case and region commands on text, dot, mark and kill buffer.
#include "commands_cases.h"

namespace {

using commandcases::Case;

// Each test gets a fresh environment from SetUp, then most hand a table to commandcases::run. A
// row gives a command, its argument flag and count, the text before and after with "|" for dot and
// "~" for mark, and the expected result. Kill rows add the expected kill text, and some an earlier
// kill with the flag of the previous command.
class WordTest : public ::testing::Test {
  protected:
    void SetUp() override { kenv::start(); }
};

// A result of FALSE does not mean that dot stayed put. A forward move that finds no word still
// leaves dot at the end of the buffer, and a backward move that runs into the start leaves it
// there and fails, even when a word begins at that spot. So "fo|o" gives "|foo" with FALSE, while
// "a foo bar|" with 2 stops short of the start and gives TRUE.
TEST_F(WordTest, Motion) {
    const Case cases[] = {
        {"forw-word to the end of the word", forwword, FALSE, 1, "|  foo bar\n", "  foo| bar\n",
         TRUE},
        {"forw-word 2", forwword, TRUE, 2, "|  foo bar\n", "  foo bar|\n", TRUE},
        {"forw-word over line ends", forwword, FALSE, 1, "foo|\n\n bar\n", "foo\n\n bar|\n", TRUE},
        {"forw-word word characters", forwword, FALSE, 1, "|it's_1$ x\n", "it's_1$| x\n", TRUE},
        {"forw-word hits the end", forwword, FALSE, 1, "foo |\n", "foo \n|", FALSE},
        {"forw-word -1 goes back", forwword, TRUE, -1, "foo bar|\n", "foo |bar\n", TRUE},
        {"back-word from after a word", backword, FALSE, 1, "foo bar|\n", "foo |bar\n", TRUE},
        {"back-word from inside a word", backword, FALSE, 1, "foo b|ar\n", "foo |bar\n", TRUE},
        {"back-word 2 over a line end", backword, TRUE, 2, "foo\nbar |x\n", "|foo\nbar x\n", FALSE},
        {"back-word 2", backword, TRUE, 2, "a foo bar|\n", "a |foo bar\n", TRUE},
        {"back-word at the start fails", backword, FALSE, 1, "|foo\n", "|foo\n", FALSE},
        {"back-word in the first word stops at the start", backword, FALSE, 1, "fo|o\n", "|foo\n",
         FALSE},
    };
    commandcases::run(cases);
}

// The case commands work from dot onward, so "x|foo" keeps its x small, and they leave dot after
// the last word changed. A negative count is refused before text or dot changes, but running out
// of words still moves dot to the end.
TEST_F(WordTest, Case) {
    const Case cases[] = {
        {"upper-word", upperword, FALSE, 1, "|foo bar\n", "FOO| bar\n", TRUE},
        {"upper-word 2", upperword, TRUE, 2, "x|foo bar\n", "xFOO BAR|\n", TRUE},
        {"upper-word Latin-1", upperword, FALSE, 1, "|\xE9t\xE9\n", "\xC9T\xC9|\n", TRUE},
        {"upper-word below 0 fails", upperword, TRUE, -1, "|foo\n", "|foo\n", FALSE},
        {"upper-word at the end fails", upperword, FALSE, 1, "foo |\n", "foo \n|", FALSE},
        {"lower-word 2", lowerword, TRUE, 2, "|FOO Bar\n", "foo bar|\n", TRUE},
        {"cap-word", capword, TRUE, 2, "|hELLO wORLD\n", "Hello World|\n", TRUE},
        {"cap-word on a capital and digits", capword, FALSE, 1, "|X1B\n", "X1b|\n", TRUE},
        {"cap-word below 0 fails", capword, TRUE, -1, "|foo\n", "|foo\n", FALSE},
    };
    commandcases::run(cases);
}

// The flags are checked here because a comparison of text cannot show them: a real change must
// mark the buffer as changed and ask for a redraw of the window.
TEST_F(WordTest, CaseChangesMarkTheBuffer) {
    kenv::settext("|abc\n");
    EXPECT_EQ(upperword(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    EXPECT_NE(curwp->flags & WIN_HARD, 0);
    // The text is already in capitals, so the command succeeds without altering a character. The
    // check below also relies on settext leaving the buffer unmarked after the first half.
    kenv::settext("|ABC\n");
    EXPECT_EQ(upperword(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0); // nothing changed
}

// Words are killed with the blanks or line ends between them and dot, and the killed text keeps
// its buffer order in both directions. Too large a count still succeeds: 3 words from "a |b" kill
// just "b" and keep the last line end. Unlike back-word, back-del-word returns TRUE on reaching
// the start.
TEST_F(WordTest, Kill) {
    const Case cases[] = {
        {"forw-del-word", delfword, FALSE, 1, "|foo bar\n", "| bar\n", TRUE, "foo"},
        {"forw-del-word 2", delfword, TRUE, 2, "|foo bar\n", "|\n", TRUE, "foo bar"},
        {"forw-del-word from inside a word", delfword, FALSE, 1, "f|oo bar\n", "f| bar\n", TRUE,
         "oo"},
        {"forw-del-word stops at the end", delfword, TRUE, 3, "a |b\n", "a |\n", TRUE, "b"},
        {"forw-del-word over a line end", delfword, FALSE, 1, "foo|\n bar x\n", "foo| x\n", TRUE,
         "\n bar"},
        {"forw-del-word appends after a kill", delfword, FALSE, 1, "|foo bar\n", "| bar\n", TRUE,
         "zzfoo", "zz", CF_KILL},
        {"forw-del-word below 0 fails", delfword, TRUE, -1, "|foo\n", "|foo\n", FALSE},
        {"back-del-word", delbword, FALSE, 1, "foo bar|\n", "foo |\n", TRUE, "bar"},
        {"back-del-word takes the blanks after the word", delbword, FALSE, 1, "foo bar |\n",
         "foo |\n", TRUE, "bar "},
        {"back-del-word 2", delbword, TRUE, 2, "foo bar|\n", "|\n", TRUE, "foo bar"},
        {"back-del-word in the first word", delbword, FALSE, 1, "fo|o\n", "|o\n", TRUE, "fo"},
        {"back-del-word at the start does nothing", delbword, FALSE, 1, "|foo\n", "|foo\n", TRUE},
        {"back-del-word over a line end", delbword, FALSE, 1, "foo\n|bar\n", "|bar\n", TRUE,
         "foo\n"},
        {"back-del-word below 0 fails", delbword, TRUE, -1, "foo|\n", "foo|\n", FALSE},
    };
    commandcases::run(cases);
}

// Either end of the region may come first, and killing leaves dot and mark together where the text
// was. Copying moves neither. Both commands replace an old kill unless CF_KILL says the previous
// command was a kill, in which case "zz" and "ab" become "zzab". Without a mark they fail and
// leave the text alone.
TEST_F(WordTest, Region) {
    const Case cases[] = {
        {"kill-region", killregion, FALSE, 1, "a~bc|d\n", "a|~d\n", TRUE, "bc"},
        {"kill-region with dot first", killregion, FALSE, 1, "a|bc~d\n", "a|~d\n", TRUE, "bc"},
        {"kill-region over lines", killregion, FALSE, 1, "a|b\ncd~e\n", "a|~e\n", TRUE, "b\ncd"},
        {"kill-region appends after a kill", killregion, FALSE, 1, "a~b|\n", "a|~\n", TRUE, "zzb",
         "zz", CF_KILL},
        {"kill-region without a mark", killregion, FALSE, 1, "a|b\n", "a|b\n", FALSE, "", "", 0, 1,
         "", "No mark in this window"},
        {"copy-region", copyregion, FALSE, 1, "a~bc|d\n", "a~bc|d\n", TRUE, "bc"},
        {"copy-region over lines", copyregion, FALSE, 1, "a~b\nc|d\n", "a~b\nc|d\n", TRUE, "b\nc"},
        {"copy-region replaces an old kill", copyregion, FALSE, 1, "~ab|\n", "~ab|\n", TRUE, "ab",
         "old"},
        {"copy-region appends after a kill", copyregion, FALSE, 1, "~ab|\n", "~ab|\n", TRUE, "zzab",
         "zz", CF_KILL},
        {"copy-region without a mark", copyregion, FALSE, 1, "a|b\n", "a|b\n", FALSE},
        {"lower-region", lowerregion, FALSE, 1, "A~BC|D\n", "A~bc|D\n", TRUE},
        {"upper-region over lines and Latin-1", upperregion, FALSE, 1, "~ab\n\xE9|x\n",
         "~AB\n\xC9|x\n", TRUE},
        {"upper-region without a mark", upperregion, FALSE, 1, "a|b\n", "a|b\n", FALSE},
    };
    commandcases::run(cases);
}

} // namespace
