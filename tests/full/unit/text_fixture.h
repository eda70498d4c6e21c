// The text tests' view of a fresh editor (the buffer "main" in one window on the test
// terminal): more windows on request and positions as line indexes. The primitives are
// driven directly; no screen update runs unless a test asks for one.
#pragma once

#include <ostream>
#include <string>

#include "editor_fixture.h"
#include "text/text.h"

// A position as a test writes it: the index of a text line (the line count means the
// header, the end of the buffer) and an offset.
struct Pos {
    int line;
    int offset;
    bool operator==(const Pos &o) const { return line == o.line && offset == o.offset; }
};
inline std::ostream &operator<<(std::ostream &os, const Pos &p) {
    return os << "(" << p.line << "," << p.offset << ")";
}

class TextTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        mainbp = curbp;
    }

    // A new window at the bottom of the window list showing bp at its saved dot.
    static Window *addwindow(Buffer *bp) {
        Window *wp = new Window();
        wp->buffer = bp;
        wp->fore_colour = global_fore;
        wp->back_colour = global_back;
        wp->top_line = bp->header->next;
        wp->dot_line = bp->dot_line;
        wp->dot_offset = bp->dot_offset;
        wp->mark_line = bp->mark_line;
        wp->mark_offset = bp->mark_offset;
        wp->rows = 10;
        return linkwindow(wp);
    }

    static void setdot(Window *wp, Pos p) {
        wp->dot_line = nthline(p.line, wp->buffer);
        wp->dot_offset = p.offset;
    }
    static void setmark(Window *wp, Pos p) {
        wp->mark_line = nthline(p.line, wp->buffer);
        wp->mark_offset = p.offset;
    }
    static Pos dot(const Window *wp) {
        return {lineindex(wp->dot_line, wp->buffer), wp->dot_offset};
    }
    static Pos mark(const Window *wp) {
        return {lineindex(wp->mark_line, wp->buffer), wp->mark_offset};
    }

    // Checks the ring of bp: links consistent both ways, header empty.
    static void expectring(const Buffer *bp) {
        EXPECT_EQ(bp->header->used, 0);
        const Line *lp = bp->header;
        do {
            ASSERT_EQ(lp->next->prev, lp);
            ASSERT_EQ(lp->prev->next, lp);
            lp = lp->next;
        } while (lp != bp->header);
    }

    Buffer *mainbp = nullptr;
};
