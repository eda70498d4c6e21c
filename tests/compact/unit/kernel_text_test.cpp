// The text model: the line primitives with the fix-ups of every window's dot, mark
// and top line, the change hints, the kill buffer, buffers, the region, and the
// window primitives behind listings.
#include "kernel_env.h"

#include <climits>
#include <functional>
#include <map>
#include <string>

namespace {

// Two windows on one buffer. Markers: "|" dot and "~" mark of the current window,
// "^" dot and "`" mark of the other window; the other dot is shown only when it was
// placed (else it waits at the end of the buffer).
Window *other = nullptr;
bool otherdot = false;

void setup(const std::string &marked) {
    kenv::start();
    std::string plain;
    const std::map<char, kenv::Place> at = kenv::unmark(marked, "|~^`", &plain);
    kenv::settext(plain);
    otherdot = at.count('^') != 0;
    other = wsplit();
    ASSERT_NE(other, nullptr);
    auto place = [&](char m, Line **lpp, int *off) {
        auto it = at.find(m);
        if (it != at.end()) kenv::place(it->second, lpp, off);
    };
    curwp->dot_line = curbp->header;
    curwp->dot_offset = 0;
    curwp->mark_line = other->mark_line = nullptr;
    other->dot_line = curbp->header;
    other->dot_offset = 0;
    place('|', &curwp->dot_line, &curwp->dot_offset);
    place('~', &curwp->mark_line, &curwp->mark_offset);
    place('^', &other->dot_line, &other->dot_offset);
    place('`', &other->mark_line, &other->mark_offset);
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) wp->top_line = lforw(curbp->header);
    curbp->flags = 0;
}

std::string show() {
    return kenv::marked(curbp, {{curwp->dot_line, curwp->dot_offset, '|'},
                                {curwp->mark_line, curwp->mark_offset, '~'},
                                {otherdot ? other->dot_line : nullptr, other->dot_offset, '^'},
                                {other->mark_line, other->mark_offset, '`'}});
}

// Every window's top line is a line of the buffer (or its header).
bool toplinesvalid() {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        bool found = wp->top_line == wp->buffer->header;
        for (Line *lp = lforw(wp->buffer->header); !found && lp != wp->buffer->header;
             lp = lforw(lp))
            found = lp == wp->top_line;
        if (!found) return false;
    }
    return true;
}

struct EditCase {
    const char *before;
    std::function<int()> edit;
    int result;
    const char *after;
    const char *killed;
};

int ins2x() {
    return linsert(2, 'x');
}
int del(int n) {
    return ldelete(n, FALSE);
}

const std::string longline(16, 'L'); // fills a line's first block exactly

const EditCase editcases[] = {
    // insert: the current dot ends after the text; others move when beyond dot
    {"a|bc\n", ins2x, TRUE, "axx|bc\n", ""},
    {"a|b^c\n", ins2x, TRUE, "axx|b^c\n", ""},
    {"a|^bc\n", ins2x, TRUE, "a^xx|bc\n", ""},
    {"^a|bc\n", ins2x, TRUE, "^axx|bc\n", ""},
    {"a|~bc\n", ins2x, TRUE, "a~xx|bc\n", ""},
    {"a|b~c\n", ins2x, TRUE, "axx|b~c\n", ""},
    {"a|`b\n", ins2x, TRUE, "a`xx|b\n", ""},
    {"a|b`\n", ins2x, TRUE, "axx|b`\n", ""},
    {"|^", ins2x, TRUE, "xx|\n^", ""}, // an empty buffer gets its first line
    {"ab\n|", ins2x, TRUE, "ab\nxx|\n", ""},
    // insert that outgrows the line's block: the line is replaced
    {"LLLLLLLL|LLLLLLL^L\nz\n", ins2x, TRUE, "LLLLLLLLxx|LLLLLLL^L\nz\n", ""},
    // split
    {"ab|cd\n", lnewline, TRUE, "ab\n|cd\n", ""},
    {"|abc\n", lnewline, TRUE, "\n|abc\n", ""},
    {"abc\n|", lnewline, TRUE, "abc\n\n|", ""},
    {"a^b|cd\n", lnewline, TRUE, "a^b\n|cd\n", ""},
    {"ab|c^d\n", lnewline, TRUE, "ab\n|c^d\n", ""},
    {"ab|^cd\n", lnewline, TRUE, "ab\n|^cd\n", ""},
    {"a~b|cd`\n", lnewline, TRUE, "a~b\n|cd`\n", ""},
    // delete
    {"a|bcd\n", [] { return del(2); }, TRUE, "a|d\n", ""},
    {"a|b^cd\n", [] { return del(2); }, TRUE, "a|^d\n", ""},
    {"a|bcd^\n", [] { return del(2); }, TRUE, "a|d^\n", ""},
    {"a|bc~d\n", [] { return del(2); }, TRUE, "a|~d\n", ""},
    {"ab|c\nde\n", [] { return del(3); }, TRUE, "ab|e\n", ""},
    {"ab|c\nd^e\n", [] { return del(3); }, TRUE, "ab|^e\n", ""},
    {"ab\n|\n", [] { return del(1); }, TRUE, "ab\n|", ""}, // an empty last line goes
    {"ab|\n", [] { return del(1); }, TRUE, "ab|\n", ""},   // a last line end stays
    {"ab\n|", [] { return del(1); }, FALSE, "ab\n|", ""},  // the end of the buffer
    {"a|bc\nd\n", [] { return ldelete(3, TRUE); }, TRUE, "a|d\n", "bc\n"},
    // past the end of a last line nothing more is deleted, so nothing more is killed
    {"a|bc\n", [] { return ldelete(5, TRUE); }, TRUE, "a|\n", "bc"},
    {"a\n|\n", [] { return ldelete(5, TRUE); }, FALSE, "a\n|", "\n"},
    // join: in place, and into a new line when the first block is full
    {"ab|\ncd\n", ldelnewline, TRUE, "ab|cd\n", ""},
    {"ab|\nc^d`\n", ldelnewline, TRUE, "ab|c^d`\n", ""},
    {"LLLLLLLLLLLLLLL|L\nc^d\n",
     [] {
         curwp->dot_offset = 16;
         return ldelnewline();
     },
     TRUE, "LLLLLLLLLLLLLLLL|c^d\n", ""},
};

TEST(LinePrimitives, EditAndFixEveryWindow) {
    for (const EditCase &t : editcases) {
        setup(t.before);
        kdelete();
        EXPECT_EQ(t.edit(), t.result) << t.before;
        EXPECT_EQ(show(), t.after) << t.before;
        EXPECT_EQ(kenv::kill(), t.killed) << t.before;
        EXPECT_TRUE(toplinesvalid()) << t.before;
    }
}

TEST(LinePrimitives, TopLinesFollowReplacedAndFreedLines) {
    // The other window's top line is the line that a growing insert replaces, then
    // the line that a join frees.
    setup("LLLLLLLLLLLLLLL|L\nsecond\nthird\n");
    other->top_line = curwp->dot_line;
    EXPECT_EQ(linsert(1, 'x'), TRUE);
    EXPECT_EQ(other->top_line, curwp->dot_line);
    other->top_line = lforw(curwp->dot_line);
    curwp->dot_offset = llength(curwp->dot_line);
    EXPECT_EQ(ldelnewline(), TRUE);
    EXPECT_EQ(other->top_line, curwp->dot_line);
    EXPECT_EQ(show(), "LLLLLLLLLLLLLLLxL|second\nthird\n");
}

TEST(LinePrimitives, ChangeHints) {
    kenv::start();
    kenv::settext("ab|c\n");
    curwp->flags = 0;
    linsert(1, 'x');
    EXPECT_EQ(curwp->flags, WIN_EDIT | WIN_MODE);
    EXPECT_EQ(curbp->flags & BUF_CHANGED, BUF_CHANGED);
    curwp->flags = 0;
    linsert(1, 'y');
    EXPECT_EQ(curwp->flags, WIN_EDIT) << "the mode line changes only at the first change";
    curwp->flags = 0;
    lnewline();
    EXPECT_EQ(curwp->flags, WIN_HARD);
    // With two windows on the buffer both redraw everything.
    Window *wp2 = wsplit();
    ASSERT_NE(wp2, nullptr);
    curwp->flags = wp2->flags = 0;
    linsert(1, 'z');
    EXPECT_EQ(curwp->flags, WIN_HARD);
    EXPECT_EQ(wp2->flags, WIN_HARD);
}

TEST(LinePrimitives, AllocationSizes) {
    const std::pair<int, int> sizes[] = {{0, 16}, {1, 16}, {16, 16}, {17, 32}, {100, 112}};
    kenv::start();
    for (const auto &[used, size] : sizes) {
        Line *lp = lalloc(used);
        ASSERT_NE(lp, nullptr);
        EXPECT_EQ(lp->used, used);
        EXPECT_EQ(lp->size, size);
        std::free(lp);
    }
}

TEST(KillBuffer, GrowsAndReads) {
    kenv::start();
    kdelete();
    EXPECT_EQ(kremove(0), -1);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(kinsert(i & 0xFF), TRUE);
    EXPECT_EQ(kused, 1000);
    EXPECT_GE(ksize, kused);
    EXPECT_EQ(kremove(0), 0);
    EXPECT_EQ(kremove(255), 255);
    EXPECT_EQ(kremove(256 + 200), 200);
    EXPECT_EQ(kremove(999), 999 & 0xFF);
    EXPECT_EQ(kremove(1000), -1);
    EXPECT_EQ(kremove(-1), -1);
    kdelete();
    EXPECT_EQ(kbufp, nullptr);
    EXPECT_EQ(kused, 0);
    EXPECT_EQ(ksize, 0);
}

TEST(KillBuffer, ConsecutiveKillsAppend) {
    kenv::start();
    kenv::settext("|one\ntwo\nthree\n");
    kenv::run("C-k C-k");
    EXPECT_EQ(kenv::kill(), "one\n");
    kenv::run("C-n C-k");
    EXPECT_EQ(kenv::kill(), "three") << "a motion in between starts a new kill";
}

struct RegionCase {
    const char *text;
    int result;
    int startline;
    int startoffset;
    int size;
};

const RegionCase regioncases[] = {
    {"ab|cd~e\n", TRUE, 0, 2, 2},
    {"ab~cd|e\n", TRUE, 0, 2, 2},
    {"ab|~cd\n", TRUE, 0, 2, 0},
    {"a|bc\nde\nf~g\n", TRUE, 0, 1, 7},
    {"a~bc\nde\nf|g\n", TRUE, 0, 1, 7},
    {"ab|c\nde\n~", TRUE, 0, 2, 5}, // the mark at the end of the buffer
    {"~ab\ncd\n|", TRUE, 0, 0, 6},  // dot at the end of the buffer
    {"ab|c\n", FALSE, 0, 0, 0},     // no mark
};

TEST(Region, FoundInBothDirections) {
    for (const RegionCase &t : regioncases) {
        kenv::start();
        kenv::settext(t.text);
        Region r{};
        EXPECT_EQ(getregion(&r), t.result) << t.text;
        if (t.result != TRUE) {
            EXPECT_EQ(kenv::echoline(), "No mark in this window");
            continue;
        }
        EXPECT_EQ(r.start_line, kenv::lineno(t.startline)) << t.text;
        EXPECT_EQ(r.start_offset, t.startoffset) << t.text;
        EXPECT_EQ(r.size, t.size) << t.text;
    }
}

TEST(Region, TooLargeIsRefused) {
    kenv::start();
    Region r{};
    EXPECT_EQ(setsize(&r, INT_MAX), TRUE);
    EXPECT_EQ(r.size, INT_MAX);
    EXPECT_EQ(setsize(&r, static_cast<long long>(INT_MAX) + 1), FALSE);
    EXPECT_EQ(kenv::echoline(), "Region is too large");
}

TEST(Buffers, FindCreateClearAndChanged) {
    kenv::start();
    EXPECT_EQ(bfind("main", FALSE), curbp);
    EXPECT_EQ(bfind("other", FALSE), nullptr);
    Buffer *bp = bfind("other", TRUE);
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(bheadp, bp) << "new buffers go first";
    EXPECT_EQ(bp->header->next, bp->header);
    EXPECT_EQ(bp->dot_line, bp->header);
    EXPECT_EQ(bp->mark_line, nullptr);
    EXPECT_STREQ(bp->file_name, "");
    EXPECT_EQ(anycb(), FALSE);
    kenv::settext("ab|c\nd\n");
    linsert(1, 'x');
    EXPECT_EQ(anycb(), TRUE);
    // A changed buffer asks before it is emptied.
    kenv::io.type("n\r");
    EXPECT_EQ(bclear(curbp), FALSE);
    EXPECT_EQ(kenv::text(), "abx|c\nd\n");
    EXPECT_EQ(kenv::echoline(), "Discard changes [y/n]? n");
    kenv::io.type("y\r");
    EXPECT_EQ(bclear(curbp), TRUE);
    EXPECT_EQ(kenv::text(), "|");
    EXPECT_EQ(curwp->top_line, curbp->header);
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    EXPECT_EQ(anycb(), FALSE);
    Buffer *longname = bcreate("a-name-longer-than-fifteen");
    ASSERT_NE(longname, nullptr);
    EXPECT_STREQ(longname->name, "a-name-longer-t");
    std::free(longname->header);
    delete longname;
}

TEST(Buffers, RememberedPositionsLeaveFreedLines) {
    kenv::start();
    Buffer *bp = bfind("other", TRUE);
    Window *wp = curwp;
    wswitch(wp, bp); // "main" loses its only window and remembers dot
    EXPECT_EQ(curbp, bp);
    Buffer *mainbp = bfind("main", FALSE);
    EXPECT_EQ(mainbp->windows, 0);
    EXPECT_EQ(bp->windows, 1);
    addline("x"); // gives the list buffer a line and a remembered dot on it
    Line *first = lforw(blistp->header);
    blistp->mark_line = first;
    blistp->flags = 0;
    EXPECT_EQ(bclear(blistp), TRUE);
    EXPECT_EQ(blistp->dot_line, blistp->header);
    EXPECT_EQ(blistp->mark_line, nullptr);
}

TEST(Buffers, MakeName) {
    const std::pair<const char *, const char *> cases[] = {
        {"foo.c", "foo.c"},
        {"/a/b/c.txt", "c.txt"},
        {"dir/averyveryverylongname.txt", "averyveryverylo"},
        {"a:b", "a:b"},
        {"C:\\dos\\name", "C:\\dos\\name"},
    };
    for (const auto &[file, name] : cases) {
        char bname[NBUFN];
        makename(bname, file);
        EXPECT_STREQ(bname, name) << file;
    }
}

TEST(Windows, SplitSizesAndPlaces) {
    kenv::start();
    std::string t = "|";
    for (int i = 0; i < 40; ++i) t += "line" + std::to_string(i) + "\n";
    kenv::settext(t);
    Window *top = curwp;
    ASSERT_EQ(top->rows, 22);
    Window *low = wsplit();
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(wheadp, top);
    EXPECT_EQ(top->next, low);
    EXPECT_EQ(top->rows, 10);
    EXPECT_EQ(low->top_row, 11);
    EXPECT_EQ(low->rows, 11);
    EXPECT_EQ(curbp->windows, 2);
    EXPECT_EQ(curwp, top);
    // Dot below the upper part: the new window goes above.
    kenv::start();
    kenv::settext(t);
    for (int i = 0; i < 15; ++i) curwp->dot_line = lforw(curwp->dot_line);
    Window *cur = curwp;
    Window *up = wsplit();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(wheadp, up);
    EXPECT_EQ(up->next, cur);
    EXPECT_EQ(up->top_row, 0);
    EXPECT_EQ(up->rows, 10);
    EXPECT_EQ(cur->top_row, 11);
    EXPECT_EQ(cur->rows, 11);
    EXPECT_EQ(cur->top_line, kenv::lineno(11));
    // Too small to split.
    cur->rows = 2;
    EXPECT_EQ(wsplit(), nullptr);
    EXPECT_EQ(kenv::echoline(), "Cannot split a 2 line window");
}

TEST(Windows, ListBufferPopsUpBelow) {
    kenv::start();
    kenv::settext("text|\n");
    blistp->flags = 0;
    bclear(blistp);
    EXPECT_EQ(addline("first"), TRUE);
    EXPECT_EQ(addline("second"), TRUE);
    EXPECT_EQ(blistp->dot_line, lforw(blistp->header));
    EXPECT_EQ(popblist(), TRUE);
    Window *list = wheadp->next;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->buffer, blistp);
    EXPECT_EQ(blistp->windows, 1);
    EXPECT_EQ(list->top_line, lforw(blistp->header));
    EXPECT_EQ(list->dot_line, list->top_line);
    EXPECT_EQ(curwp, wheadp);
    EXPECT_EQ(kenv::text(list), "|first\nsecond\n");
    EXPECT_EQ(kenv::text(), "text|\n");
    // Shown again: the same window, back at the first line.
    list->dot_line = lforw(list->dot_line);
    EXPECT_EQ(popblist(), TRUE);
    EXPECT_EQ(wheadp->next, list);
    EXPECT_EQ(list->next, nullptr);
    EXPECT_EQ(kenv::text(list), "|first\nsecond\n");
}

} // namespace
