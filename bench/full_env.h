// The fresh editor the benchmarks of morvane run in: the test terminal of a chosen size
// with one window on its first buffer, as the program starts, and everything freed
// again when the benchmark ends, so that every benchmark starts alike.
#pragma once

#include <cstring>
#include <string>

#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"
#include "window/window.h"

class FreshEditor {
  public:
    // The editor on a rows x cols test terminal with the buffer bname in one window.
    explicit FreshEditor(int rows = 24, int cols = 80, const char *bname = "main") {
        ttselect_test(rows, cols);
        vtinit();
        edinit(bname);
    }

    // Frees every window and buffer (changed or not) and the kill buffer.
    ~FreshEditor() { resettext(); }

    FreshEditor(const FreshEditor &) = delete;
    FreshEditor &operator=(const FreshEditor &) = delete;

    // Empties the current buffer, dot at its end.
    static void clear() {
        curbp->flags &= ~BUF_CHANGED;
        bclear(curbp);
        curwp->top_line = curwp->dot_line = curbp->header;
        curwp->dot_offset = 0;
    }

    // Appends a line holding text to the current buffer directly (no primitive, no hint).
    static void appendline(const std::string &text) {
        Line *header = curbp->header;
        Line *lp = lalloc(static_cast<int>(text.size()));
        std::memcpy(lp->text(), text.data(), text.size());
        lp->prev = header->prev;
        lp->next = header;
        header->prev->next = lp;
        header->prev = lp;
    }
};
