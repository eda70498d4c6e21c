// The word commands: motion over words, punctuation and line ends, case changes (8-bit
// bytes are not word characters and stay as they are), killing words forward and back
// into the kill buffer, and their refusals.
#include "edit_fixture.h"

namespace {

using EditWords = EditTest;

TEST_F(EditWords, Motion) {
    const CommandCase cases[] = {
        {"next-word", FALSE, 1, "fo|o bar\n", "foo |bar\n", TRUE},
        {"next-word", FALSE, 1, "|foo, bar\n", "foo, |bar\n", TRUE},
        {"next-word", FALSE, 1, "|foo\n  bar\n", "foo\n  |bar\n", TRUE},
        {"next-word", TRUE, 2, "|a b c\n", "a b |c\n", TRUE},
        // A byte above 127 is not a word character: it ends the word.
        {"next-word", FALSE, 1, "|caf\xe9s x\n", "caf\xe9|s x\n", TRUE},
        {"next-word", FALSE, 1, "foo |bar\n", "foo bar\n|", FALSE},
        {"next-word", TRUE, -1, "foo ba|r\n", "foo |bar\n", TRUE},
        {"previous-word", FALSE, 1, "foo ba|r\n", "foo |bar\n", TRUE},
        {"previous-word", FALSE, 1, "foo |bar\n", "|foo bar\n", FALSE},
        {"previous-word", FALSE, 1, "fo|o bar\n", "|foo bar\n", FALSE},
        {"previous-word", FALSE, 1, "x foo;\n  |bar\n", "x |foo;\n  bar\n", TRUE},
        {"previous-word", TRUE, 2, "one two thr|ee\n", "one |two three\n", TRUE},
        {"previous-word", TRUE, -2, "|a b c\n", "a b |c\n", TRUE},
        {"previous-word", FALSE, 1, "|foo\n", "|foo\n", FALSE},
    };
    runcases(cases);
}

TEST_F(EditWords, CaseChanges) {
    const CommandCase cases[] = {
        {"case-word-capitalize", TRUE, 2, "|hELLO wORLD\n", "Hello World|\n", TRUE},
        {"case-word-capitalize", FALSE, 1, "|1ABC\n", "1abc|\n", TRUE},
        {"case-word-upper", FALSE, 1, "fo|o bar\n", "foO| bar\n", TRUE},
        {"case-word-upper", TRUE, 2,
         "|stra\xdf"
         "e x\n",
         "STRA\xdf"
         "E| x\n",
         TRUE},
        {"case-word-lower", TRUE, 2, "|ABC\n  DEF GHI\n", "abc\n  def| GHI\n", TRUE},
        {"case-word-lower", FALSE, 1, "|, \xc9T\xc9\n", ", \xc9t|\xc9\n", TRUE},
        // Running into the end of the buffer fails; what was changed stays changed.
        {"case-word-upper", TRUE, 3, "|ab cd\n", "AB CD\n|", FALSE},
        {"case-word-upper", FALSE, 1, "foo|\n", "foo\n|", FALSE},
        {"case-word-upper", TRUE, -1, "|foo\n", "|foo\n", FALSE},
        {"case-word-upper", TRUE, 0, "|foo\n", "|foo\n", TRUE},
    };
    runcases(cases);
}

TEST_F(EditWords, CaseChangeMarksTheBufferChangedOnlyWhenAByteChanges) {
    put("|ABC def\n");
    EXPECT_EQ(cmd("case-word-upper"), TRUE);
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    EXPECT_EQ(cmd("case-word-upper"), TRUE);
    EXPECT_EQ(show(), "ABC DEF|\n");
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    EXPECT_NE(curwp->flags & WIN_HARD, 0);
}

TEST_F(EditWords, DeleteNextWord) {
    const CommandCase cases[] = {
        {"delete-next-word", FALSE, 1, "|foo bar\n  baz\n", "|bar\n  baz\n", TRUE, "foo "},
        {"delete-next-word", TRUE, 0, "|foo bar\n  baz\n", "| bar\n  baz\n", TRUE, "foo"},
        {"delete-next-word", TRUE, 2, "|foo bar\n  baz\n", "|baz\n", TRUE, "foo bar\n  "},
        {"delete-next-word", FALSE, 1, "f|oo, bar\n", "f|, bar\n", TRUE, "oo"},
        {"delete-next-word", FALSE, 1, "|, foo bar\n", "|bar\n", TRUE, ", foo "},
        {"delete-next-word", FALSE, 1, "a|\xe9\xe9 b c\n", "a|c\n", TRUE, "\xe9\xe9 b "},
        // No word ahead: the motion fails and nothing is deleted.
        {"delete-next-word", FALSE, 1, "foo|, ;\n", "foo, ;\n|", FALSE},
        // The last word of the buffer: its text goes, but the line end implied by the end
        // of the buffer cannot be deleted.
        {"delete-next-word", FALSE, 1, "foo |bar\n", "foo |\n", FALSE, "bar"},
        {"delete-next-word", TRUE, -1, "|foo\n", "|foo\n", FALSE},
    };
    runcases(cases);
}

TEST_F(EditWords, DeletePreviousWord) {
    const CommandCase cases[] = {
        {"delete-previous-word", FALSE, 1, "foo bar |\n", "foo |\n", TRUE, "bar "},
        {"delete-previous-word", FALSE, 1, "foo bar|\n", "foo |\n", TRUE, "bar"},
        {"delete-previous-word", FALSE, 1, "foo b|ar\n", "foo |ar\n", TRUE, "b"},
        {"delete-previous-word", TRUE, 2, "one two thr|ee\n", "one |ee\n", TRUE, "two thr"},
        {"delete-previous-word", FALSE, 1, "foo|\n", "|\n", TRUE, "foo"},
        {"delete-previous-word", FALSE, 1, "foo\n|bar\n", "|bar\n", TRUE, "foo\n"},
        {"delete-previous-word", FALSE, 1, "foo, |\n", "|\n", TRUE, "foo, "},
        {"delete-previous-word", FALSE, 1, "ab c\xe9|\n", "ab |\n", TRUE, "c\xe9"},
        // No word behind: dot stays where the motion failed, nothing is deleted.
        {"delete-previous-word", FALSE, 1, ";; |x\n", "|;; x\n", FALSE},
        {"delete-previous-word", FALSE, 1, "|foo\n", "|foo\n", FALSE},
        {"delete-previous-word", TRUE, 0, "foo|\n", "foo|\n", FALSE},
        {"delete-previous-word", TRUE, -1, "foo|\n", "foo|\n", FALSE},
    };
    runcases(cases);
}

TEST_F(EditWords, ConsecutiveWordKillsCollect) {
    // The second kill takes bar, the line end and the indentation; baz joins the line.
    put("|foo bar\n  baz\n");
    EXPECT_EQ(cmd("delete-next-word"), TRUE);
    EXPECT_EQ(cmd("delete-next-word"), TRUE);
    EXPECT_EQ(show(), "|baz\n");
    EXPECT_EQ(killtext(), "foo bar\n  ");

    // Killing backwards after a kill collects too, each kill in front of the ones
    // before, so that the kill buffer holds the text as it stood.
    put("one two three|\n");
    lastflag = 0;
    EXPECT_EQ(cmd("delete-previous-word"), TRUE);
    EXPECT_EQ(cmd("delete-previous-word"), TRUE);
    EXPECT_EQ(show(), "one |\n");
    EXPECT_EQ(killtext(), "two three");

    // A command that is not a kill in between starts the kill buffer afresh.
    put("|foo bar baz\n");
    lastflag = 0;
    EXPECT_EQ(cmd("delete-next-word"), TRUE);
    EXPECT_EQ(cmd("forward-character"), TRUE);
    EXPECT_EQ(cmd("delete-next-word"), TRUE);
    EXPECT_EQ(show(), "b|baz\n");
    EXPECT_EQ(killtext(), "ar ");
}

TEST_F(EditWords, ConsecutiveKillsThroughTheCommandLoop) {
    // ^K then M-D M-D: the kill flag passes from one key to the next.
    put("|x\nfoo bar baz\n");
    run("\x0b\x0b\x1b"
        "D\x1b"
        "D");
    EXPECT_EQ(show(), "|baz\n");
    EXPECT_EQ(killtext(), "x\nfoo bar ");
    // M-DEL and M-^H kill the previous word; ^Y puts everything back as it stood.
    put("one two three|\n");
    kdelete();
    lastflag = 0;
    run("\x1b\x7f\x1b\x08\x19");
    EXPECT_EQ(show(), "one two three|\n");
}

TEST_F(EditWords, ViewModeRefuses) {
    const char *commands[] = {"case-word-upper",  "case-word-lower",      "case-word-capitalize",
                              "delete-next-word", "delete-previous-word", "fill-paragraph"};
    for (const char *command : commands) refusesinview(command, "foo |bar baz\n");
    // Motion is not editing.
    EXPECT_EQ(cmd("next-word"), TRUE);
    EXPECT_EQ(show(), "foo bar |baz\n");
}

} // namespace
