// The editor's first state: every subsystem's globals reset, then the first buffer,
// the list buffer and one window that fills the screen above the echo line.
#include "kernel/kernel.h"

#include "commands/commands.h"
#include "display/display.h"

#include <new>

namespace {

constexpr int ABORT_EDINIT = 0x0201; // no memory for the first buffer or window

} // namespace

void edinit(const char *bname) {
    resetkernel();
    resetdisplay();
    resetcommands();
    Buffer *bp = bfind(bname, TRUE);
    blistp = bcreate("");
    Window *wp = new (std::nothrow) Window();
    if (bp == nullptr || blistp == nullptr || wp == nullptr) abort(ABORT_EDINIT);
    curbp = bp;
    curwp = wp;
    wheadp = wp;
    wp->next = nullptr;
    wp->buffer = bp;
    wp->top_line = bp->header;
    wp->dot_line = bp->header;
    wp->dot_offset = 0;
    wp->mark_line = nullptr;
    wp->mark_offset = 0;
    wp->top_row = 0;
    wp->rows = nrow - 2;
    wp->force_row = 0;
    wp->flags = WIN_MODE | WIN_HARD;
    bp->windows = 1;
}
