// The mode line of a window: the changed marker, the editor's name, the buffer and
// file names, and "[Msg]" on the last window while a message waits.
#include "display/display.h"

#include "kernel/kernel.h"

#include <cstring>

namespace {

// Puts a text into the virtual row at the virtual cursor.
void vtputs(const char *s) {
    vtputtext(s, static_cast<int>(std::strlen(s)));
}

// Puts spaces up to column col.
void vtpadto(int col) {
    while (vtcol < col) vtputc(' ');
}

} // namespace

void modeline(Window *wp) {
    const int row = wp->top_row + wp->rows;
    VideoRow *vp = vscreen[row];
    vp->colour = COLOUR_MODE;
    vp->flags |= ROW_CHANGED | ROW_REHASH;
    vtmove(row, 0);
    const Buffer *bp = wp->buffer;
    vtputc((bp->flags & BUF_CHANGED) != 0 ? '*' : ' ');
    vtputs("Morvane");
    if (bp->name[0] != '\0') {
        vtputc(' ');
        vtputs(bp->name);
    }
    if (bp->file_name[0] != '\0') {
        vtputc(' ');
        vtputs("File:");
        vtputs(bp->file_name);
    }
    if (curmsgf && wp->next == nullptr) {
        vtpadto(ncol - 6);
        vtputs("[Msg]");
    }
    vtpadto(ncol);
}
