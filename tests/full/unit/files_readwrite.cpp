// Reading files into buffers, inserting them and writing buffers out, with the file
// commands' prompts, results and messages.
#include "editor_fixture.h"
#include "files/files.h"
#include "window/window.h"

namespace {

using ReadTest = FilesTest;

// A newline ends a line and does not start another, so "a\nb\n" and "a\nb" both read as two lines
// with the same text. The files "" and "\n" also give equal text, and only the count in the
// message, 0 or 1, tells them apart. Zero takes the singular "line" here.
TEST_F(ReadTest, ReadinResultsAndSummaries) {
    const struct {
        const char *name;
        const char *bytes; // null: the file does not exist
        int result;
        const char *message;
        const char *text;
    } cases[] = {
        {"empty", "", TRUE, "[Read 0 line]", ""},
        {"one", "one\n", TRUE, "[Read 1 line]", "one"},
        {"two", "a\nb\n", TRUE, "[Read 2 lines]", "a\nb"},
        {"noend", "a\nb", TRUE, "[Read 2 lines]", "a\nb"},
        {"blank", "\n", TRUE, "[Read 1 line]", ""},
        {"missing", nullptr, FALSE, "[New file]", ""},
    };
    for (const auto &c : cases) {
        if (c.bytes != nullptr) writefile(c.name, c.bytes);
        // The old text makes an empty result meaningful: readin must have thrown it away, even for
        // the missing file. The output is cleared for each case because "two" and "noend" expect
        // the same message, and a leftover one would pass.
        settext("old text");
        clearoutput();
        EXPECT_EQ(readin(path(c.name).c_str(), TRUE), c.result) << c.name;
        EXPECT_TRUE(shown(c.message)) << c.name << ": " << output();
        EXPECT_EQ(text(), c.text) << c.name;
        // The buffer takes the file name even when the file does not exist and readin returns
        // FALSE, so a later save can create it.
        EXPECT_STREQ(curbp->file_name, path(c.name).c_str());
        EXPECT_EQ(curbp->flags & BUF_CHANGED, 0) << c.name;
        EXPECT_EQ(curbp->modes & VIEW, 0) << c.name;
    }
}

TEST_F(ReadTest, ReadinPutsEveryWindowOfTheBufferOnTheFirstLine) {
    writefile("f", "first\nsecond\nthird\n");
    // Dot starts on the third line, so finding it on the first line afterwards shows that readin
    // moved it.
    settext("x\ny\n|z");
    ASSERT_EQ(splitwind(FALSE, 1), TRUE);
    // A mark is set first so that the null mark below means it was cleared, not that it was never
    // there.
    curwp->mark_line = curwp->dot_line;
    ASSERT_EQ(readin(path("f").c_str(), TRUE), TRUE);
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        EXPECT_EQ(wp->top_line, curbp->header->next);
        EXPECT_EQ(wp->dot_line, curbp->header->next);
        EXPECT_EQ(wp->dot_offset, 0);
        EXPECT_EQ(wp->mark_line, nullptr);
        // Both bits must be set; masking first lets other flags be set as well without failing the
        // check.
        EXPECT_EQ(wp->flags & (WIN_MODE | WIN_HARD), WIN_MODE | WIN_HARD);
    }
    EXPECT_EQ(text('|'), "|first\nsecond\nthird");
}

// Refusing and cancelling both keep the text but return different results: "n" gives FALSE and ^G
// gives ABORT. The reply is queued before the call because readin asks for it while it runs.
TEST_F(ReadTest, ReadinOfAChangedBufferAsksFirst) {
    writefile("f", "new\n");
    const struct {
        const char *answer;
        int result;
        const char *text;
    } cases[] = {{"n", FALSE, "mine"}, {"\x07", ABORT, "mine"}, {"y", TRUE, "new"}};
    for (const auto &c : cases) {
        settext("mine");
        curbp->flags |= BUF_CHANGED;
        keys(c.answer);
        clearoutput();
        EXPECT_EQ(readin(path("f").c_str(), TRUE), c.result) << c.answer;
        EXPECT_TRUE(shown("Discard changes"));
        EXPECT_EQ(text(), c.text) << c.answer;
    }
}

TEST_F(ReadTest, AReadCutShortByAnErrorLeavesTheBufferInViewMode) {
    // Reading a directory opens but fails at the first read.
    settext("old");
    clearoutput();
    // The open succeeds, so this does not count as a new file; the failing read gives FALSE and a
    // summary of the 0 lines that arrived before it.
    EXPECT_EQ(readin(dir().c_str(), TRUE), FALSE);
    EXPECT_TRUE(shown("File read error: Is a directory")) << output();
    EXPECT_TRUE(shown("[I/O ERROR, Read 0 line]")) << output();
    EXPECT_NE(curbp->modes & VIEW, 0);
    // Neither a save nor an automatic save can then write the part over the file.
    curbp->flags |= BUF_CHANGED;
    // The changed flag matters here: a buffer without changes has nothing to save, and filesave
    // can return TRUE for it without writing.
    EXPECT_EQ(filesave(FALSE, 1), FALSE);
    EXPECT_TRUE(shown("[Key illegal in VIEW mode]"));
}

// Whole lines go in above the line that holds dot. Mark lands at the start of the first new line
// and dot at the start of the old line, so the region between them is exactly the inserted text.
TEST_F(ReadTest, InsertFileOnTheFirstLinePutsMarkOnTheTextAndDotAfterIt) {
    writefile("ins", "one\ntwo\n");
    settext("|alpha\nbeta");
    clearoutput();
    EXPECT_EQ(readinto(path("ins").c_str()), TRUE);
    EXPECT_TRUE(shown("[Inserted 2 lines]"));
    EXPECT_EQ(text('|'), "one\ntwo\n|alpha\nbeta");
    EXPECT_EQ(curwp->mark_line, curbp->header->next);
    EXPECT_EQ(curwp->mark_offset, 0);
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    // The buffer's own copies of dot and mark must agree with those of the window after the
    // insertion.
    EXPECT_EQ(curbp->dot_line, curwp->dot_line);
    EXPECT_EQ(curbp->mark_line, curwp->mark_line);
}

// The line with dot is never split. With "a\nb|b\nc" the text X goes between "a" and "bb", and dot
// drops from offset 1 to the start of "bb". Dot moves to the line start even when the file is
// empty and 0 lines go in. A last line without a newline still counts, so "X\nY" is two lines.
TEST_F(ReadTest, InsertFileInTheMiddleAndAtTheEnd) {
    const struct {
        const char *start;
        const char *bytes;
        const char *message;
        const char *result;
    } cases[] = {
        {"a\nb|b\nc", "X\n", "[Inserted 1 line]", "a\nX\n|bb\nc"},
        {"a\nb|", "X\nY", "[Inserted 2 lines]", "a\nX\nY\n|b"},
        {"a\nb|", "", "[Inserted 0 line]", "a\n|b"},
    };
    for (const auto &c : cases) {
        writefile("ins", c.bytes);
        settext(c.start);
        clearoutput();
        EXPECT_EQ(readinto(path("ins").c_str()), TRUE) << c.start;
        EXPECT_TRUE(shown(c.message)) << c.start << ": " << output();
        EXPECT_EQ(text('|'), c.result) << c.start;
    }
}

TEST_F(ReadTest, InsertFileIntoAnEmptyBufferShowsTheText) {
    writefile("ins", "one\ntwo\n");
    settext("|");
    EXPECT_EQ(readinto(path("ins").c_str()), TRUE);
    EXPECT_EQ(text('|'), "one\ntwo\n|");
    // The new lines stand before dot, so a top line left where dot is would keep them above the
    // window. The top has to move to the first line of text.
    EXPECT_EQ(curwp->top_line, curbp->header->next);
    // The redraw fills the virtual screen, so the next check sees what the window displays and not
    // just what the buffer holds.
    update(TRUE);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(vscreen[0].text), 3), "one");
}

TEST_F(ReadTest, InsertingAMissingFileChangesNothingButTheChangedFlag) {
    settext("a|b");
    clearoutput();
    EXPECT_EQ(readinto(path("none").c_str()), FALSE);
    EXPECT_TRUE(shown("[No such file]"));
    // Dot keeps its offset here, unlike after inserting an empty file, which moves it to the start
    // of the line.
    EXPECT_EQ(text('|'), "a|b");
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
}

// Every line is written with a newline, the last one included. The text "a\n" is therefore two
// lines, the second empty, and becomes "a\n\n". An empty buffer counts as no lines and gives an
// empty file.
TEST_F(ReadTest, WriteoutCountsLinesAndWritesEveryLineEnd) {
    const struct {
        const char *text;
        const char *message;
        const char *bytes;
    } cases[] = {
        {"", "[Wrote 0 lines]", ""},
        {"only", "[Wrote 1 line]", "only\n"},
        {"a\nb", "[Wrote 2 lines]", "a\nb\n"},
        {"a\n", "[Wrote 2 lines]", "a\n\n"},
    };
    for (const auto &c : cases) {
        settext(c.text);
        clearoutput();
        // All cases write the same file, so old bytes must not survive: the last case writes 3
        // bytes over a file of 4.
        EXPECT_EQ(writeout(path("out").c_str()), TRUE) << c.text;
        EXPECT_TRUE(shown("[Writing...]"));
        EXPECT_TRUE(shown(c.message)) << c.text << ": " << output();
        EXPECT_EQ(readfile("out"), c.bytes);
    }
    EXPECT_EQ(listing(), "out ");
}

TEST_F(ReadTest, WriteoutIntoAMissingDirectoryFailsWithTheReason) {
    settext("text");
    clearoutput();
    EXPECT_EQ(writeout(path("nodir/out").c_str()), FALSE);
    EXPECT_TRUE(shown("Cannot open file for writing: No such file or directory")) << output();
}

TEST_F(ReadTest, SaveFileWritesOnlyAChangedBufferWithAName) {
    settext("text");
    clearoutput();
    // This buffer has no file name either, yet the save succeeds: the test for changes comes
    // before the test for a name.
    EXPECT_EQ(filesave(FALSE, 1), TRUE); // unchanged: nothing written, nothing shown
    EXPECT_EQ(output(), "");
    curbp->flags |= BUF_CHANGED;
    EXPECT_EQ(filesave(FALSE, 1), FALSE);
    EXPECT_TRUE(shown("No file name"));
    std::strcpy(curbp->file_name, path("saved").c_str());
    ASSERT_EQ(splitwind(FALSE, 1), TRUE);
    // The flags are cleared after the split so that WIN_MODE, checked below in both windows, can
    // only come from the save.
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) wp->flags = 0;
    EXPECT_EQ(filesave(FALSE, 1), TRUE);
    EXPECT_EQ(readfile("saved"), "text\n");
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) EXPECT_NE(wp->flags & WIN_MODE, 0);
}

// The failed write comes first, on the same buffer, to show that it leaves the name empty and the
// changed flag set, so that the second write starts from the old state.
TEST_F(ReadTest, WriteFileTakesTheNameOnlyWhenTheWriteWorks) {
    settext("text");
    curbp->flags |= BUF_CHANGED;
    keys(path("nodir/x") + "\r");
    EXPECT_EQ(filewrite(FALSE, 1), FALSE);
    EXPECT_STREQ(curbp->file_name, "");
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    keys(path("w") + "\r");
    EXPECT_EQ(filewrite(FALSE, 1), TRUE);
    EXPECT_STREQ(curbp->file_name, path("w").c_str());
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    EXPECT_EQ(readfile("w"), "text\n");
}

// Giving a name is not saving, so the changed flag stays. Leaving view mode lifts the refusal that
// filesave gives for a buffer in that mode. An empty reply clears the name, while ^G after typing
// "x" drops the reply and keeps the name as it was.
TEST_F(ReadTest, ChangeFileNameSetsOrClearsTheNameAndLeavesViewMode) {
    settext("text");
    curbp->flags |= BUF_CHANGED;
    curbp->modes |= VIEW;
    keys("other.txt\r");
    EXPECT_EQ(filename(FALSE, 1), TRUE);
    EXPECT_STREQ(curbp->file_name, "other.txt");
    EXPECT_EQ(curbp->modes & VIEW, 0);
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    keys("\r");
    EXPECT_EQ(filename(FALSE, 1), TRUE);
    EXPECT_STREQ(curbp->file_name, "");
    keys("x\x07");
    EXPECT_EQ(filename(FALSE, 1), ABORT);
    EXPECT_STREQ(curbp->file_name, "");
}

TEST_F(ReadTest, FindFileMakesABufferAndFindsItAgainWithoutReading) {
    writefile("notes.txt", "v1\n");
    keys(path("notes.txt") + "\r");
    EXPECT_EQ(filevisit(FALSE, 1), TRUE);
    EXPECT_STREQ(curbp->name, "notes.txt");
    EXPECT_EQ(text(), "v1");
    EXPECT_EQ(curbp->windows, 1);
    Buffer *notes = curbp;
    // Back to "main", change the file on disk, find it again: the buffer is not re-read.
    switchbuffer(bfind("main", false, 0));
    // The disk now holds v2 while the buffer holds v1, so the text checked below tells whether the
    // file was read again.
    writefile("notes.txt", "v2\n");
    keys(path("notes.txt") + "\r");
    clearoutput();
    EXPECT_EQ(filevisit(FALSE, 1), TRUE);
    EXPECT_TRUE(shown("[Old buffer]"));
    EXPECT_EQ(curbp, notes);
    EXPECT_EQ(text(), "v1");
}

// Finding a file that is in a buffer shows that buffer's dot with up to half a window
// of text above it, never starting before the first line.
TEST_F(ReadTest, FindFileOfAnOldBufferShowsHalfAWindowAboveDot) {
    std::string fifty;
    for (int i = 0; i < 50; ++i) fifty += "line " + std::to_string(i) + "\n";
    writefile("long.txt", fifty);
    keys(path("long.txt") + "\r");
    ASSERT_EQ(filevisit(FALSE, 1), TRUE);
    Buffer *old = curbp;
    // The expected top is dot minus half the rows, but not below 0: with 20 rows, dot 30 gives top
    // 20 and dot 3 gives 0. The first case needs a window whose half is at most 30 rows.
    const struct { int dot, top; } cases[] = {{30, 30 - curwp->rows / 2}, {3, 0}, {0, 0}};
    for (const auto &c : cases) {
        // Top is put on dot's own line, so for dots 30 and 3 merely restoring the old top would
        // fail the check.
        curwp->top_line = curwp->dot_line = nthline(c.dot);
        curwp->dot_offset = 2;
        // Leaving the buffer means that dot must be brought back from what was kept for it when
        // the file is found again.
        switchbuffer(bfind("main", false, 0));
        keys(path("long.txt") + "\r");
        ASSERT_EQ(filevisit(FALSE, 1), TRUE);
        EXPECT_EQ(curbp, old);
        EXPECT_EQ(lineindex(curwp->dot_line), c.dot);
        EXPECT_EQ(curwp->dot_offset, 2);
        EXPECT_EQ(lineindex(curwp->top_line), c.top) << c.dot;
        EXPECT_EQ(curwp->flags & (WIN_MODE | WIN_HARD), WIN_MODE | WIN_HARD);
    }
}

// The two files differ only in case, so this needs a file system that keeps such names apart. If
// names were matched without case, the second visit would show the first buffer or stop to ask for
// a buffer name.
TEST_F(ReadTest, FindFileNamesAreCaseSensitive) {
    writefile("a.txt", "lower\n");
    writefile("A.txt", "upper\n");
    keys(path("a.txt") + "\r");
    ASSERT_EQ(filevisit(FALSE, 1), TRUE);
    keys(path("A.txt") + "\r");
    ASSERT_EQ(filevisit(FALSE, 1), TRUE);
    EXPECT_STREQ(curbp->name, "A.txt");
    EXPECT_EQ(text(), "upper");
    EXPECT_NE(bfind("a.txt", false, 0), nullptr);
}

TEST_F(ReadTest, FindFileAsksForABufferNameWhenTheMadeOneIsTaken) {
    std::filesystem::create_directory(path("one"));
    std::filesystem::create_directory(path("two"));
    writefile("one/n.txt", "first\n");
    writefile("two/n.txt", "second\n");
    keys(path("one/n.txt") + "\r");
    ASSERT_EQ(filevisit(FALSE, 1), TRUE);
    Buffer *first = curbp;
    // A typed name that is free makes a new buffer.
    keys(path("two/n.txt") + "\rn2\r");
    // The first RETURN ends the file name and "n2" answers the buffer name question. The question
    // arises because both paths end in n.txt, which the first buffer already has as its name.
    clearoutput();
    EXPECT_EQ(filevisit(FALSE, 1), TRUE);
    EXPECT_TRUE(shown("Buffer name: "));
    EXPECT_STREQ(curbp->name, "n2");
    EXPECT_EQ(text(), "second");
    // Just RETURN reuses the buffer of the made name for the new file.
    switchbuffer(bfind("main", false, 0));
    // The buffer n2 holds two/n.txt, so it must go first; otherwise the next visit would find the
    // file there and never ask for a name.
    ASSERT_EQ(freebuffer(bfind("n2", false, 0)), TRUE);
    keys(path("two/n.txt") + "\r\r");
    EXPECT_EQ(filevisit(FALSE, 1), TRUE);
    EXPECT_EQ(curbp, first);
    EXPECT_STREQ(curbp->file_name, path("two/n.txt").c_str());
    EXPECT_EQ(text(), "second");
    // Cancelling the name prompt changes nothing.
    switchbuffer(bfind("main", false, 0));
    // The first buffer now holds two/n.txt, so one/n.txt is in no buffer and its made name is
    // taken. That brings the name question back for ^G to cancel.
    keys(path("one/n.txt") + "\r\x07");
    EXPECT_EQ(filevisit(FALSE, 1), ABORT);
    EXPECT_STREQ(curbp->name, "main");
}

// Refusing to discard the changes of the buffer to be reused leaves it as it was in the
// window: its text, and dot where the user had it (from the window that showed it last).
TEST_F(ReadTest, FindFileRefusedDiscardKeepsTheReusedBufferAndItsDot) {
    std::filesystem::create_directory(path("one"));
    std::filesystem::create_directory(path("two"));
    writefile("one/n.txt", "first\nline\n");
    writefile("two/n.txt", "second\n");
    keys(path("one/n.txt") + "\r");
    ASSERT_EQ(filevisit(FALSE, 1), TRUE);
    Buffer *reused = curbp;
    const struct {
        bool current; // the reused buffer is shown in the current window
        bool other;   // and in another window too, with dot on its first line
        int answer;   // the reply to "Discard changes"
    } cases[] = {{true, false, 'n'}, {false, false, 'n'}, {true, false, 0x07}, {true, true, 'n'}};
    for (const auto &c : cases) {
        if (curbp != reused) switchbuffer(reused);
        if (c.other) {
            // The argument 1 keeps the current window above the new one, so curwp->next below is
            // the other window.
            ASSERT_EQ(splitwind(TRUE, 1), TRUE);
            // The other window's dot differs on purpose: if dot were restored from it, the text
            // check below would show "|first" instead of "li|ne".
            curwp->next->dot_line = nthline(0);
            curwp->next->dot_offset = 0;
        }
        curwp->dot_line = nthline(1);
        curwp->dot_offset = 2;
        reused->flags |= BUF_CHANGED;
        // In this case no window shows the reused buffer, so its dot has to come from what the
        // buffer itself kept.
        if (!c.current) switchbuffer(bfind("main", false, 0));
        keys(path("two/n.txt") + "\r\r");
        key(c.answer);
        // Refusal gives FALSE and ^G gives ABORT; this one check covers both.
        EXPECT_NE(filevisit(FALSE, 1), TRUE) << c.current;
        // The window shows the reused buffer even in the case that started from "main": the visit
        // switches to it before asking, and a refusal does not switch back.
        EXPECT_EQ(curbp, reused);
        EXPECT_EQ(curwp->buffer, reused);
        // The window count must return to its value before the visit, 2 with the split and 1
        // without.
        EXPECT_EQ(reused->windows, c.other ? 2 : 1);
        EXPECT_STREQ(curbp->file_name, path("one/n.txt").c_str());
        EXPECT_EQ(text('|'), "first\nli|ne") << c.current << c.other;
        // Back to one window, so a split does not carry over into the next case.
        onlywind(FALSE, 1);
    }
}

TEST_F(ReadTest, ViewFilePutsTheBufferInViewMode) {
    writefile("v.txt", "look\n");
    keys(path("v.txt") + "\r");
    EXPECT_EQ(viewfile(FALSE, 1), TRUE);
    EXPECT_NE(curbp->modes & VIEW, 0);
    clearoutput();
    // A typed letter is run as a command here, showing that view mode blocks editing and not only
    // saving.
    run("x");
    EXPECT_EQ(text(), "look");
    EXPECT_TRUE(shown("[Key illegal in VIEW mode]"));
}

// View mode also goes on a buffer that already held the file, and, when the buffer name
// question is cancelled, on the buffer the window still shows.
TEST_F(ReadTest, ViewFileOfAnOldBufferOrACancelledNameSetsViewMode) {
    writefile("v.txt", "look\n");
    keys(path("v.txt") + "\r");
    ASSERT_EQ(filevisit(FALSE, 1), TRUE);
    Buffer *old = curbp;
    switchbuffer(bfind("main", false, 0));
    keys(path("v.txt") + "\r");
    clearoutput();
    EXPECT_EQ(viewfile(FALSE, 1), TRUE);
    EXPECT_TRUE(shown("[Old buffer]"));
    EXPECT_EQ(curbp, old);
    EXPECT_NE(old->modes & VIEW, 0);

    // The made name v.txt already belongs to the old buffer, so visiting this second v.txt asks
    // for a buffer name, which ^G cancels.
    std::filesystem::create_directory(path("d"));
    writefile("d/v.txt", "other\n");
    Buffer *mainbp = bfind("main", false, 0);
    switchbuffer(mainbp);
    keys(path("d/v.txt") + "\r\x07");
    EXPECT_EQ(viewfile(FALSE, 1), ABORT);
    EXPECT_EQ(curbp, mainbp);
    EXPECT_NE(mainbp->modes & VIEW, 0);
    EXPECT_EQ(textof(old), "look");
}

TEST_F(ReadTest, RestrictedModeRefusesTheFileCommandsButSaveFile) {
    restricted = true;
    const CommandFn refused[] = {fileread, insfile, filevisit, viewfile, filewrite, filename};
    for (CommandFn fn : refused) {
        clearoutput();
        // No reply is queued: each command must refuse before it prompts for a file name.
        EXPECT_EQ(fn(FALSE, 1), FALSE) << funcname(fn);
        EXPECT_TRUE(shown("[That command is RESTRICTED]")) << funcname(fn);
    }
    settext("text");
    // The name is set directly because the command that changes it is refused in this mode. Saving
    // to a name the buffer already has stays allowed.
    std::strcpy(curbp->file_name, path("r").c_str());
    curbp->flags |= BUF_CHANGED;
    EXPECT_EQ(filesave(FALSE, 1), TRUE);
    EXPECT_EQ(readfile("r"), "text\n");
}

TEST_F(ReadTest, TheCommandsThroughTheirKeys) {
    writefile("k.txt", "from disk\n");
    run("\x18\x06" + path("k.txt") + "\r"); // ^X^F
    EXPECT_EQ(text(), "from disk");
    // Reading left dot at the start of the first line, so the typed text goes in front of "from
    // disk".
    run("new \x18\x13"); // type, then ^X^S
    EXPECT_EQ(readfile("k.txt"), "new from disk\n");
    run("\x18\x17" + path("copy.txt") + "\r"); // ^X^W
    EXPECT_EQ(readfile("copy.txt"), "new from disk\n");
    EXPECT_STREQ(curbp->file_name, path("copy.txt").c_str());
}

} // namespace
