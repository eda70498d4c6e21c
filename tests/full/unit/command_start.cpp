// Start-up: the command-line switches and file arguments, and leaving the editor.
#include "editor_fixture.h"

#include <string>
#include <vector>

#include "files/files.h"

namespace {

using StartUp = FilesTest;

// The global modes must be set before start, because main takes its modes from gmode during
// start-up.
TEST_F(StartUp, WithoutFilesMainStaysAndGetsTheGlobalModes) {
    gmode = WRAP;
    start({});
    ASSERT_NE(curbp, nullptr);
    EXPECT_STREQ(curbp->name, "main");
    EXPECT_EQ(curbp->modes, WRAP);
    EXPECT_EQ(curwp->buffer, curbp);
}

// Only a.txt exists on disk. The second file gets a buffer with its name and path but stays
// inactive, so its absence goes unnoticed here.
TEST_F(StartUp, FirstFileIsShownAndMainDeleted) {
    writefile("a.txt", "one\ntwo\n");
    gmode = EXACT;
    start({path("a.txt"), path("b.txt")});
    EXPECT_STREQ(curbp->name, "a.txt");
    EXPECT_EQ(text(), "one\ntwo");
    EXPECT_EQ(bfind("main", false, 0), nullptr);
    EXPECT_EQ(curbp->modes & EXACT, EXACT);
    Buffer *b = bfind("b.txt", false, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->active);
    EXPECT_EQ(path("b.txt"), b->file_name);
}

TEST_F(StartUp, ViewAndEditSwitches) {
    // A switch holds for the files after it until the next one, in either letter case: -v covers a
    // and b, -E clears it for c, and -V sets it again for d.
    start({"-v", path("a"), path("b"), "-E", path("c"), "-V", path("d")});
    const struct {
        const char *name;
        int view;
    } cases[] = {{"a", VIEW}, {"b", VIEW}, {"c", 0}, {"d", VIEW}};
    for (const auto &c : cases) {
        Buffer *bp = bfind(c.name, false, 0);
        ASSERT_NE(bp, nullptr) << c.name;
        EXPECT_EQ(bp->modes & VIEW, c.view) << c.name;
    }
}

// A buffer is named after the last part of its path, and a taken name gets a digit from 0 upwards.
// The file called main becomes main0 because the initial main buffer still holds that name when
// the arguments are read, although it is deleted afterwards.
TEST_F(StartUp, BufferNamesAreMadeUnique) {
    start({path("d1/x"), path("d2/x"), path("d3/x"), path("main")});
    const struct {
        const char *name;
        std::string file;
    } cases[] = {
        {"x", path("d1/x")}, {"x0", path("d2/x")}, {"x1", path("d3/x")}, {"main0", path("main")}};
    for (const auto &c : cases) {
        Buffer *bp = bfind(c.name, false, 0);
        ASSERT_NE(bp, nullptr) << c.name;
        EXPECT_EQ(c.file, bp->file_name);
    }
    EXPECT_STREQ(curbp->name, "x");
    EXPECT_EQ(bfind("main", false, 0), nullptr);
}

TEST_F(StartUp, GotoLine) {
    writefile("f", "1\n2\n3\n4\n");
    const struct {
        std::string sw;
        std::string dot;
        bool bogus;
    } cases[] = {
        {"-g3", "1\n2\n|3\n4", false},  {"-G2", "1\n|2\n3\n4", false},
        {"-g 4", "1\n2\n3\n|4", false}, {"-g0", "|1\n2\n3\n4", true},
        {"-gx", "|1\n2\n3\n4", true},   {"-g-2", "|1\n2\n3\n4", true},
    };
    for (const auto &c : cases) {
        // Each row needs a fresh editor, or the buffers and dot of the row before would carry
        // over.
        EditorTest::SetUp();
        start({c.sw, path("f")});
        // A line number must be at least 1, and a blank before it is accepted. With 0, -2 or a
        // non-number the file is still shown, with dot at its start.
        EXPECT_EQ(text('|'), c.dot) << c.sw;
        EXPECT_EQ(output().find("[Bogus goto argument]") != std::string::npos, c.bogus) << c.sw;
    }
}

// Either switch alone would move dot, so dot on the first line shows that both were dropped.
TEST_F(StartUp, GotoAndSearchTogetherDoNeither) {
    writefile("f", "1\n2\n3\n");
    start({"-g2", "-s2", path("f")});
    EXPECT_EQ(text('|'), "|1\n2\n3");
    EXPECT_NE(output().find("[Can not search and goto at the same time!]"), std::string::npos);
}

TEST_F(StartUp, KeySwitchEnciphersTheFollowingFiles) {
    start({path("plain"), "-kSecret", path("c1"), path("c2")});
    // encodekey works in place, so the key is copied into an array of the full key length. Buffers
    // keep the encoded form, which is what the comparison below needs.
    char key[NKEYLEN] = "Secret";
    encodekey(key);
    Buffer *plain = bfind("plain", false, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->modes & CRYPT, 0);
    EXPECT_EQ(plain->crypt_key[0], '\0');
    for (const char *name : {"c1", "c2"}) {
        Buffer *bp = bfind(name, false, 0);
        ASSERT_NE(bp, nullptr) << name;
        EXPECT_EQ(bp->modes & CRYPT, CRYPT) << name;
        EXPECT_STREQ(bp->crypt_key, key) << name;
    }
}

// The last three arguments must neither open a buffer nor count as a file, so main stays current.
TEST_F(StartUp, RestrictedAndIgnoredArguments) {
    start({"-r", "-q", "-", "@" + path("startup.rc")});
    EXPECT_TRUE(restricted);
    EXPECT_STREQ(curbp->name, "main");
    EXPECT_EQ(bfind("startup.rc", false, 0), nullptr);
}

TEST_F(StartUp, OverlongFileNameIsRefusedNotCut) {
    // The slash and NFILEN letters make a name of NFILEN + 1 characters, already too long without
    // its terminator.
    start({"/" + std::string(NFILEN, 'n')});
    EXPECT_STREQ(curbp->name, "main");
    EXPECT_NE(output().find("[File name too long]"), std::string::npos);
    int buffers = 0;
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) ++buffers;
    EXPECT_EQ(buffers, 2); // main and the list buffer
}

// start is not called here: these are the conditions the fixture's own set-up leaves.
TEST_F(StartUp, FirstBufferAndWindow) {
    EXPECT_STREQ(curbp->name, "main");
    EXPECT_EQ(curwp, wheadp);
    EXPECT_EQ(curwp->next, nullptr);
    EXPECT_EQ(curwp->buffer, curbp);
    EXPECT_EQ(curbp->windows, 1);
    EXPECT_EQ(curwp->rows, terminal.screen_rows - 1);
    EXPECT_EQ(curwp->flags, WIN_MODE | WIN_HARD);
    ASSERT_NE(blistp, nullptr);
    EXPECT_STREQ(blistp->name, "[List]");
    EXPECT_EQ(blistp->flags & BUF_INVISIBLE, BUF_INVISIBLE);
}

using Leaving = StartUp;

TEST_F(Leaving, QuitWithoutChangesOrWithAnArgumentLeaves) {
    EXPECT_EXIT(quit(FALSE, 1), ::testing::ExitedWithCode(0), "");
    linsert(1, 'x');
    EXPECT_EXIT(quit(TRUE, 1), ::testing::ExitedWithCode(1), "") << "the argument is the status";
}

TEST_F(Leaving, QuitAsksWhenBuffersChanged) {
    linsert(1, 'x');
    const struct {
        const char *keys;
        // An unknown key such as z is passed over and the question waits for the next one;
        // control-G aborts.
        int result;
    } cases[] = {{"n", FALSE}, {"\x07", ABORT}, {"zN", FALSE}};
    for (const auto &c : cases) {
        keys(c.keys);
        clearoutput();
        EXPECT_EQ(quit(FALSE, 1), c.result) << c.keys;
        EXPECT_NE(output().find("Modified buffers exist. Leave anyway [y/n]? "), std::string::npos);
        EXPECT_EQ(output().substr(output().size() - 3), "\x1b[K"); // the question erased
    }
    keys("y");
    EXPECT_EXIT(quit(FALSE, 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(Leaving, QuickExitSavesEveryChangedBufferThenLeaves) {
    start({path("one"), path("two")});
    linsert(1, '1');
    Buffer *two = bfind("two", false, 0);
    // Buffer two is not current after start, so it must be switched to before it can be edited.
    switchbuffer(two);
    linsert(1, '2');
    EXPECT_EXIT(quickexit(FALSE, 1), ::testing::ExitedWithCode(0), "");
    // The child process wrote these files, so the parent can read them back although its own
    // buffers are still unsaved.
    EXPECT_EQ(readfile("one"), "1\n");
    EXPECT_EQ(readfile("two"), "2\n");
}

TEST_F(Leaving, QuickExitStaysWhenASaveFails) {
    start({path("one")});
    Buffer *one = curbp;
    // Its place at the head of the list makes its save fail before one is reached, which is why
    // one must still be marked changed at the end.
    Buffer *nameless = bfind("aaa", true, 0); // first in the list, has no file name
    nameless->flags |= BUF_CHANGED;
    linsert(1, '1');
    EXPECT_EQ(quickexit(FALSE, 1), FALSE);
    EXPECT_EQ(curbp, one);
    EXPECT_NE(output().find("[Saving ]"), std::string::npos);
    EXPECT_NE(output().find("No file name"), std::string::npos);
    EXPECT_NE(one->flags & BUF_CHANGED, 0);
}

} // namespace
