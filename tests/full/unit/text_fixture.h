// The text tests' view of a fresh editor (the buffer "main" in one window on the test
// terminal): more windows on request, text given as lines, positions as line indexes,
// and the kill buffer as bytes. The primitives are driven directly; no screen update
// runs unless a test asks for one.
#pragma once

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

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
    Window *addwindow(Buffer *bp) {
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
        ++bp->windows;
        Window **link = &wheadp;
        while (*link != nullptr) link = &(*link)->next;
        *link = wp;
        return wp;
    }

    // Replaces bp's text by these lines, built directly (no primitive, no hint); the
    // dots of bp's windows and its saved dot go to the first line, marks are cleared.
    void setlines(Buffer *bp, const std::vector<std::string> &text) {
        bp->flags &= ~BUF_CHANGED;
        bclear(bp);
        for (const std::string &s : text) {
            Line *lp = lalloc(static_cast<int>(s.size()));
            ASSERT_NE(lp, nullptr);
            std::memcpy(lp->text(), s.data(), s.size());
            lp->next = bp->header;
            lp->prev = bp->header->prev;
            bp->header->prev->next = lp;
            bp->header->prev = lp;
        }
        bp->dot_line = bp->header->next;
        bp->dot_offset = 0;
        bp->mark_line = nullptr;
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            if (wp->buffer != bp) continue;
            wp->top_line = wp->dot_line = bp->header->next;
            wp->dot_offset = 0;
            wp->mark_line = nullptr;
            wp->flags = 0;
        }
        bp->flags &= ~BUF_CHANGED;
    }

    // The text lines of bp.
    static std::vector<std::string> lines(const Buffer *bp) {
        std::vector<std::string> out;
        for (const Line *lp = bp->header->next; lp != bp->header; lp = lp->next)
            out.emplace_back(reinterpret_cast<const char *>(lp->text()),
                             static_cast<size_t>(lp->used));
        return out;
    }

    // The text of bp as a file holds it without its last line end: lines joined by '\n'.
    static std::string joined(const Buffer *bp) {
        std::string out;
        for (const Line *lp = bp->header->next; lp != bp->header; lp = lp->next) {
            if (lp != bp->header->next) out += '\n';
            out.append(reinterpret_cast<const char *>(lp->text()), static_cast<size_t>(lp->used));
        }
        return out;
    }

    // The i-th text line of bp; the header for i equal to the line count.
    static Line *line(const Buffer *bp, int i) {
        Line *lp = bp->header->next;
        while (i-- > 0) lp = lp->next;
        return lp;
    }

    // The index of lp in bp (the line count for the header), -1 when lp is not in bp.
    static int index(const Buffer *bp, const Line *lp) {
        int i = 0;
        for (const Line *p = bp->header->next; p != bp->header; p = p->next, ++i)
            if (p == lp) return i;
        return lp == bp->header ? i : -1;
    }

    static void setdot(Window *wp, Pos p) {
        wp->dot_line = line(wp->buffer, p.line);
        wp->dot_offset = p.offset;
    }
    static void setmark(Window *wp, Pos p) {
        wp->mark_line = line(wp->buffer, p.line);
        wp->mark_offset = p.offset;
    }
    static Pos dot(const Window *wp) { return {index(wp->buffer, wp->dot_line), wp->dot_offset}; }
    static Pos mark(const Window *wp) {
        return {index(wp->buffer, wp->mark_line), wp->mark_offset};
    }

    // The whole kill buffer as bytes.
    static std::string killtext() {
        std::string out;
        for (const KillChunk *kp = killhead; kp != nullptr; kp = kp->next)
            out.append(reinterpret_cast<const char *>(kp->text),
                       static_cast<size_t>(kp == killtail ? kused : KILL_CHUNK));
        return out;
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
