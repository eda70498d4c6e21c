// The text store's state, every global of text/ in one place but the undo replay flag
// (kept with the undo history): the current buffer and window, the heads of the buffer
// and window lists, the buffer-list buffer and the kill buffer; and the reset that
// gives each its start value (run once before main, then by edinit and the tests).
#include "text/text.h"

Buffer *curbp;
Window *curwp;
Buffer *bheadp;
Window *wheadp;
Buffer *blistp;
KillChunk *killhead;
KillChunk *killtail;
int kused;

void resettext() {
    while (wheadp != nullptr) {
        Window *wp = wheadp;
        wheadp = wp->next;
        wp->buffer->windows = 0;
        delete wp;
    }
    curwp = nullptr;
    while (bheadp != nullptr) {
        bheadp->flags &= ~BUF_CHANGED;
        freebuffer(bheadp);
    }
    curbp = nullptr;
    blistp = nullptr;
    kdelete();
    undoing = false;
}

[[maybe_unused]] static const bool started = (resettext(), true);
