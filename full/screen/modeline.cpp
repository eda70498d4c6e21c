// The mode line below each window: fill characters that mark the current window, the
// changed marker, program name and version, the buffer's modes, its name and its file.
#include "screen/screen.h"
#include "text/text.h"

static const char PROGRAM[] = "Morvane";
static const char VERSION[] = "3.9";

void modeline(Window *wp) {
    int n = wp->top_row + wp->rows;
    if (n < 0 || n >= terminal.max_rows) return;
    VideoRow &v = vscreen[n];
    v.flags |= ROW_CHANGED | ROW_WANT_REVERSE;
    v.want_fore = 0;
    v.want_back = 7;
    vtmove(n, 0);

    int fill = wp == curwp ? '=' : has_reverse ? ' ' : '-';
    Buffer *bp = wp->buffer;
    vtputc(fill);
    vtputc(bp->flags & BUF_CHANGED ? '*' : fill);
    vtputc(' ');
    vtputs(PROGRAM);
    vtputc(' ');
    vtputs(VERSION);
    vtputs(" (");
    bool first = true;
    for (int i = 0; i < NUMMODES; ++i) {
        if (!(bp->modes & (1 << i))) continue;
        if (!first) vtputc(' ');
        vtputs(modename[i]);
        first = false;
    }
    vtputs(") ");
    vtputc(fill);
    vtputc(fill);
    vtputc(' ');
    vtputs(bp->name);
    vtputc(' ');
    vtputc(fill);
    vtputc(fill);
    if (bp->file_name[0] != '\0') {
        vtputs(" File: ");
        vtputs(bp->file_name);
        vtputc(' ');
    }
    while (vtcol < terminal.screen_cols) vtputc(fill);
}

void touchmodes() {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) wp->flags |= WIN_MODE;
}
