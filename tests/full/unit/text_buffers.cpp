// Buffers in a fresh editor: the sorted buffer list, switching with its dot
// bookkeeping, the changed-buffer test and the buffer commands with their prompts.
#include <cstdio>
#include <vector>

#include "editor_fixture.h"
#include "files/files.h"
#include "macro/macro.h"
#include "window/window.h"

using TextBuffers = EditorTest;

// The names of the buffer list in order.
static std::vector<std::string> buffernames() {
    std::vector<std::string> names;
    for (const Buffer *bp = bheadp; bp != nullptr; bp = bp->next) names.emplace_back(bp->name);
    return names;
}

// Makes wp the current window, as moving between windows does.
static void enterwindow(Window *wp) {
    curwp = wp;
    curbp = wp->buffer;
}

TEST_F(TextBuffers, BfindKeepsTheListInByteOrder) {
    // "main" and "[List]" exist from the start; '[' sorts after the capitals.
    const struct {
        std::vector<const char *> create;
        std::vector<std::string> order;
    } cases[] = {
        {{"b", "a", "c"}, {"[List]", "a", "b", "c", "main"}},
        {{"a", "B"}, {"B", "[List]", "a", "main"}},
        {{"z", "\xe9x", "Z", "ma"}, {"Z", "[List]", "ma", "main", "z", "\xe9x"}},
        {{"main", "b", "b"}, {"[List]", "b", "main"}},
    };
    for (const auto &c : cases) {
        for (const char *name : c.create) {
            Buffer *bp = bfind(name, true, 0);
            ASSERT_NE(bp, nullptr);
            EXPECT_EQ(bfind(name, false, 0), bp) << name;
        }
        EXPECT_EQ(buffernames(), c.order);
        for (const char *name : c.create) {
            Buffer *bp = bfind(name, false, 0);
            if (bp != nullptr && bp != curbp) freebuffer(bp);
        }
    }
    EXPECT_EQ(bfind("nosuch", false, 0), nullptr);
    EXPECT_EQ(buffernames(), (std::vector<std::string>{"[List]", "main"}));
}

TEST_F(TextBuffers, BfindMakesAnEmptyBufferWithGlobalModes) {
    gmode = WRAP | EXACT;
    Buffer *bp = bfind("new", true, BUF_INVISIBLE);
    ASSERT_NE(bp, nullptr);
    EXPECT_TRUE(bp->active);
    EXPECT_EQ(bp->windows, 0);
    EXPECT_EQ(bp->flags, BUF_INVISIBLE);
    EXPECT_EQ(bp->modes, WRAP | EXACT);
    EXPECT_EQ(bp->header->next, bp->header);
    EXPECT_EQ(bp->header->prev, bp->header);
    EXPECT_EQ(bp->dot_line, bp->header);
    EXPECT_EQ(bp->dot_offset, 0);
    EXPECT_EQ(bp->mark_line, nullptr);
    EXPECT_STREQ(bp->file_name, "");
    EXPECT_STREQ(bp->crypt_key, "");
    // A name longer than a buffer name is kept to its first 15 characters, in creation
    // and in lookup alike.
    Buffer *longer = bfind("abcdefghijklmnopqrst", true, 0);
    ASSERT_NE(longer, nullptr);
    EXPECT_STREQ(longer->name, "abcdefghijklmno");
    EXPECT_EQ(bfind("abcdefghijklmnopqrst", false, 0), longer);
}

// Leaving a buffer saves the window's dot and mark in it; coming back restores them.
TEST_F(TextBuffers, SwitchbufferSavesAndRestoresDot) {
    settext("ab\nc|d");
    Buffer *mainbp = curbp;
    Line *second = curbp->header->next->next;
    curwp->mark_line = curbp->header->next;
    curwp->mark_offset = 1;
    Buffer *other = bfind("other", true, 0);
    curwp->flags = 0;

    ASSERT_EQ(switchbuffer(other), TRUE);
    EXPECT_EQ(curbp, other);
    EXPECT_EQ(curwp->buffer, other);
    EXPECT_EQ(other->windows, 1);
    EXPECT_EQ(mainbp->windows, 0);
    EXPECT_EQ(mainbp->dot_line, second);
    EXPECT_EQ(mainbp->dot_offset, 1);
    EXPECT_EQ(mainbp->mark_line, mainbp->header->next);
    EXPECT_EQ(mainbp->mark_offset, 1);
    EXPECT_EQ(curwp->dot_line, other->header);
    EXPECT_EQ(curwp->mark_line, nullptr);
    EXPECT_EQ(curwp->top_line, other->header);
    EXPECT_EQ(curwp->flags, WIN_MODE | WIN_HARD | WIN_FORCE);

    linsert(2, 'x');
    ASSERT_EQ(switchbuffer(mainbp), TRUE);
    EXPECT_EQ(text('|'), "ab\nc|d");
    EXPECT_EQ(curwp->mark_line, mainbp->header->next);
    EXPECT_EQ(curwp->mark_offset, 1);
    EXPECT_EQ(other->dot_line, other->header->next);
    EXPECT_EQ(other->dot_offset, 2);
}

// Selecting a buffer that another window shows starts at that window's dot; the buffer
// left behind keeps the dot of the last window that showed it.
TEST_F(TextBuffers, SwitchbufferTakesDotFromAnotherWindow) {
    settext("one\ntwo\nthree");
    Buffer *mainbp = curbp;
    ASSERT_EQ(splitwind(FALSE, 0), TRUE);
    Window *upper = wheadp;
    Window *lower = wheadp->next;
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(mainbp->windows, 2);

    Buffer *other = bfind("other", true, 0);
    enterwindow(lower);
    switchbuffer(other);
    settext("alpha\nbe|ta");
    enterwindow(upper);
    curwp->dot_line = mainbp->header->next->next; // "two"
    curwp->dot_offset = 1;
    EXPECT_EQ(mainbp->windows, 1);

    ASSERT_EQ(switchbuffer(other), TRUE);
    EXPECT_EQ(other->windows, 2);
    EXPECT_EQ(mainbp->windows, 0);
    EXPECT_EQ(curwp->dot_line, lower->dot_line);
    EXPECT_EQ(curwp->dot_offset, 2);
    EXPECT_EQ(mainbp->dot_line, mainbp->header->next->next);
    EXPECT_EQ(mainbp->dot_offset, 1);
}

// A buffer made for a file is read only when first shown; the list marks it active
// ("@") only from then on.
TEST_F(TextBuffers, InactiveBufferIsReadWhenFirstShown) {
    ScratchDir dir;
    const std::string path = dir.writefile("file", "one\ntwo\n");
    Buffer *bp = bfind("file", true, 0);
    std::snprintf(bp->file_name, NFILEN, "%s", path.c_str());
    bp->active = false;
    // The list holds heading, rule, global modes, then "file" and "main".
    const auto fileline = [] { return blistp->header->next->next->next->next; };
    ASSERT_EQ(makelist(false), TRUE);
    EXPECT_EQ(fileline()->text()[21], 'f');
    EXPECT_EQ(fileline()->text()[0], ' ');
    EXPECT_EQ(textof(bp), "");

    ASSERT_EQ(switchbuffer(bp), TRUE);
    EXPECT_TRUE(bp->active);
    EXPECT_EQ(text('|'), "|one\ntwo");
    ASSERT_EQ(makelist(false), TRUE);
    EXPECT_EQ(fileline()->text()[0], '@');
}

TEST_F(TextBuffers, AnycbCountsOnlyVisibleChangedBuffers) {
    Buffer *hidden = bfind("other", true, 0);
    const struct {
        int mainflags, listflags, hiddenflags, result;
    } cases[] = {
        {0, 0, 0, FALSE},
        {BUF_CHANGED, 0, 0, TRUE},
        {0, BUF_INVISIBLE | BUF_CHANGED, 0, FALSE},
        {0, 0, BUF_CHANGED, TRUE},
        {0, BUF_INVISIBLE | BUF_CHANGED, BUF_INVISIBLE | BUF_CHANGED, FALSE},
    };
    for (const auto &c : cases) {
        curbp->flags = c.mainflags;
        blistp->flags = c.listflags;
        hidden->flags = c.hiddenflags;
        EXPECT_EQ(anycb(), c.result) << c.mainflags << " " << c.listflags << " " << c.hiddenflags;
    }
    hidden->flags = 0;
    curbp->flags = 0;
    blistp->flags = BUF_INVISIBLE;
}

// next-buffer walks the visible buffers in list order, wrapping at the end and
// skipping the invisible ones.
TEST_F(TextBuffers, NextBufferSkipsInvisibleAndWraps) {
    for (const char *name : {"a", "b", "c"}) bfind(name, true, 0);
    bfind("[macro]", true, BUF_INVISIBLE);
    const struct {
        const char *from;
        int f, n, result;
        const char *to;
    } cases[] = {
        {"main", FALSE, 1, TRUE, "a"}, {"main", FALSE, 7, TRUE, "a"}, {"a", TRUE, 2, TRUE, "c"},
        {"b", TRUE, 3, TRUE, "a"},     {"c", TRUE, 4, TRUE, "c"},     {"a", TRUE, 0, FALSE, "a"},
        {"a", TRUE, -1, FALSE, "a"},
    };
    for (const auto &c : cases) {
        switchbuffer(bfind(c.from, false, 0));
        EXPECT_EQ(nextbuffer(c.f, c.n), c.result) << c.from << " " << c.n;
        EXPECT_STREQ(curbp->name, c.to) << c.from << " " << c.n;
    }
    // From an invisible buffer the walk still finds the visible ones.
    switchbuffer(blistp);
    EXPECT_EQ(nextbuffer(FALSE, 1), TRUE);
    EXPECT_STREQ(curbp->name, "a");
}

TEST_F(TextBuffers, NextBufferFailsWithoutAnotherVisibleBuffer) {
    EXPECT_EQ(nextbuffer(FALSE, 1), FALSE);
    EXPECT_STREQ(curbp->name, "main");
}

// select-buffer (^XB) of a new name creates it empty and shows it; the old buffer keeps
// its dot for the next time.
TEST_F(TextBuffers, SelectBufferCreatesAndShows) {
    settext("ab|c");
    run("\x18"
        "bnew\r");
    EXPECT_STREQ(curbp->name, "new");
    EXPECT_EQ(text(), "");
    EXPECT_EQ(buffernames(), (std::vector<std::string>{"[List]", "main", "new"}));
    run("\x18"
        "bmain\r");
    EXPECT_EQ(text('|'), "ab|c");
}

// delete-buffer (^XK): refusals and what stays.
TEST_F(TextBuffers, DeleteBufferRefusals) {
    const struct {
        const char *keys;
        bool otherchanged;
        int result;
        bool otherstays;
        const char *message;
    } cases[] = {
        {"main\r", false, FALSE, true, "Buffer is being displayed"},
        {"nosuch\r", false, TRUE, true, nullptr},
        {"[List]\r", false, TRUE, true, nullptr},
        {"\r", false, FALSE, true, nullptr},
        {"\x07", false, ABORT, true, nullptr},
        {"other\rn", true, FALSE, true, "Discard changes [y/n]? "},
        {"other\r\x07", true, ABORT, true, nullptr},
        {"other\ry", true, TRUE, false, nullptr},
        {"other\r", false, TRUE, false, nullptr},
    };
    for (const auto &c : cases) {
        Buffer *other = bfind("other", true, 0);
        settext("keep");
        if (c.otherchanged) other->flags |= BUF_CHANGED;
        clearoutput();
        keys(c.keys);
        EXPECT_EQ(killbuffer(FALSE, 1), c.result) << c.keys;
        EXPECT_EQ(bfind("other", false, 0) != nullptr, c.otherstays) << c.keys;
        EXPECT_NE(bfind("main", false, 0), nullptr);
        EXPECT_EQ(bfind("[List]", false, 0), blistp);
        EXPECT_EQ(text(), "keep");
        if (c.message != nullptr) {
            EXPECT_NE(output().find(c.message), std::string::npos) << c.keys;
        }
        if (Buffer *bp = bfind("other", false, 0)) {
            bp->flags = 0;
            freebuffer(bp);
        }
    }
}

// Reading a file into "[List]" makes it a visible buffer, but delete-buffer still
// leaves it, for list-buffers to fill again.
TEST_F(TextBuffers, TheListBufferOutlivesAFileReadIntoIt) {
    ScratchDir dir;
    const std::string path = dir.writefile("file", "one\n");
    Buffer *mainbp = curbp;
    ASSERT_EQ(switchbuffer(blistp), TRUE);
    ASSERT_EQ(readin(path.c_str(), TRUE), TRUE);
    ASSERT_FALSE(blistp->flags & BUF_INVISIBLE);
    ASSERT_EQ(switchbuffer(mainbp), TRUE);
    keys("[List]\r");
    EXPECT_EQ(killbuffer(FALSE, 1), TRUE);
    EXPECT_EQ(bfind("[List]", false, 0), blistp);
    EXPECT_EQ(listbuffers(FALSE, 1), TRUE);
    EXPECT_EQ(lines(blistp).front(), "AC MODES        Size Buffer        File");
}

// A command file named like the list buffer reads itself into that buffer and frees it
// after running; list-buffers then makes the list buffer again.
TEST_F(TextBuffers, ACommandFileOfTheListBuffersNameLeavesTheListWorking) {
    ScratchDir dir;
    const std::string path = dir.writefile("[List]", "set $fillcol 33\n");
    ASSERT_EQ(runfile(path.c_str()), TRUE);
    EXPECT_EQ(fillcol, 33);
    EXPECT_EQ(listbuffers(FALSE, 1), TRUE);
    ASSERT_NE(blistp, nullptr);
    EXPECT_EQ(bfind("[List]", false, 0), blistp);
    EXPECT_NE(blistp->flags & BUF_INVISIBLE, 0);
    EXPECT_EQ(lines(blistp).front(), "AC MODES        Size Buffer        File");
}

// name-buffer (M-^N): the new name, in its place of the sorted list; a name in use
// asks again.
TEST_F(TextBuffers, NameBufferRenamesAndResorts) {
    bfind("b", true, 0);
    curwp->flags = 0;
    keys("zed\r");
    EXPECT_EQ(namebuffer(FALSE, 1), TRUE);
    EXPECT_STREQ(curbp->name, "zed");
    EXPECT_TRUE(curwp->flags & WIN_MODE);
    EXPECT_EQ(buffernames(), (std::vector<std::string>{"[List]", "b", "zed"}));

    keys("b\r[List]\ra\r");
    EXPECT_EQ(namebuffer(FALSE, 1), TRUE);
    EXPECT_EQ(buffernames(), (std::vector<std::string>{"[List]", "a", "b"}));
    EXPECT_STREQ(curbp->name, "a");

    keys("a\r"); // its own name is free for it
    EXPECT_EQ(namebuffer(FALSE, 1), TRUE);
    keys("\x07");
    EXPECT_EQ(namebuffer(FALSE, 1), FALSE);
    EXPECT_STREQ(curbp->name, "a");
}

TEST_F(TextBuffers, UnmarkBufferClearsChanged) {
    settext("text");
    linsert(1, 'x');
    ASSERT_TRUE(curbp->flags & BUF_CHANGED);
    run("\x1b~"); // M-~
    EXPECT_FALSE(curbp->flags & BUF_CHANGED);
    EXPECT_FALSE(anycb());
    // The mode line must lose its change marker.
    curbp->flags |= BUF_CHANGED;
    curwp->flags = 0;
    EXPECT_EQ(unmarkbuffer(FALSE, 1), TRUE);
    EXPECT_FALSE(curbp->flags & BUF_CHANGED);
    EXPECT_EQ(curwp->flags, WIN_MODE);
}

// bclear asks before throwing away the changes of a visible buffer, never for an
// invisible one.
TEST_F(TextBuffers, BclearAsksForChangedVisibleBuffers) {
    const struct {
        int flags;
        const char *answer;
        int result;
        const char *textafter;
    } cases[] = {
        {BUF_CHANGED, "n", FALSE, "abc"},
        {BUF_CHANGED, "\x07", ABORT, "abc"},
        {BUF_CHANGED, "qY", TRUE, ""},
        {0, "", TRUE, ""},
        {BUF_CHANGED | BUF_INVISIBLE, "", TRUE, ""},
    };
    for (const auto &c : cases) {
        settext("abc");
        curbp->flags = c.flags;
        keys(c.answer);
        EXPECT_EQ(bclear(curbp), c.result) << c.answer;
        EXPECT_EQ(text(), c.textafter) << c.answer;
        EXPECT_EQ((curbp->flags & BUF_CHANGED) != 0, c.result != TRUE) << c.answer;
        if (c.result == TRUE) {
            EXPECT_EQ(curwp->dot_line, curbp->header);
            EXPECT_EQ(curbp->dot_line, curbp->header);
        }
        curbp->flags = 0;
    }
}

// lputtext replaces the dot line (newlines in the text make more lines) and leaves
// dot at the start of the line written; on the last line it adds no empty line after
// the text.
TEST_F(TextBuffers, LputtextReplacesTheDotLine) {
    const struct {
        const char *before, *s, *after;
        int lines;
    } cases[] = {
        {"abc\nd|ef\nghi", "xy", "abc\n|xy\nghi", 3},
        {"abc\nd|ef\nghi", "p\nq", "abc\np\n|q\nghi", 4},
        {"abc\nd|ef\nghi", "", "abc\n|\nghi", 3},
        {"abc\nde|f", "xy", "abc\n|xy", 2},
        {"a|bc", "p\nq", "p\n|q", 2},
        {"a|bc", "p\n", "p\n|", 2},
        {"a|bc", "", "|", 1},
    };
    for (const auto &c : cases) {
        settext(c.before);
        lastflag = 0;
        EXPECT_EQ(lputtext(c.s), TRUE) << c.before << " <- " << c.s;
        EXPECT_EQ(text('|'), c.after) << c.before << " <- " << c.s;
        int lines = 0;
        for (const Line *lp = curbp->header->next; lp != curbp->header; lp = lp->next) ++lines;
        EXPECT_EQ(lines, c.lines) << c.before << " <- " << c.s;
    }
}
