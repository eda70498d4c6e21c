// The editor at its start: every subsystem's state reset, then the first buffer, the
// buffer-list buffer and the first window.
#include "command/command.h"
#include "edit/edit.h"
#include "files/files.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "search/search.h"
#include "text/text.h"
#include "window/window.h"

#include <cstdlib>
#include <new>

void resetall() {
    resettext();
    resetwindow();
    resetscreen();
    resetcommand();
    resetedit();
    resetfiles();
    resetmacro();
    resetsearch();
}

void edinit(const char *bname) {
    resetall();
    Buffer *bp = bfind(bname, true, 0);
    blistp = bfind(LISTNAME, true, BUF_INVISIBLE);
    Window *wp = new (std::nothrow) Window();
    if (bp == nullptr || blistp == nullptr || wp == nullptr) std::exit(1);
    curbp = bp;
    wheadp = curwp = wp;
    wp->next = nullptr;
    wp->buffer = bp;
    bp->windows = 1;
    wp->top_line = wp->dot_line = bp->header;
    wp->dot_offset = 0;
    wp->mark_line = nullptr;
    wp->mark_offset = 0;
    wp->top_row = 0;
    wp->rows = terminal.screen_rows - 1;
    wp->force_row = 0;
    wp->fore_colour = global_fore;
    wp->back_colour = global_back;
    wp->flags = WIN_MODE | WIN_HARD;
}
