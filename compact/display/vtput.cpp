// Filling the virtual screen: the virtual cursor, characters as they are shown, and
// the display column rule shared by the cursor, the goal column and the commands.
#include "display/display.h"

#include "kernel/kernel.h"

void vtmove(int row, int col) {
    vtrow = row;
    vtcol = col;
}

void vtputc(int c) {
    VideoRow *vp = vscreen[vtrow];
    if (vtcol >= ncol) {
        vp->text[ncol - 1] = '$';
    } else if (c == '\t') {
        do vtputc(' ');
        while (vtcol % 8 != 0 && vtcol < ncol);
    } else if (cictrl(c)) {
        vtputc('^');
        vtputc(c ^ 0x40);
    } else {
        vp->text[vtcol++] = static_cast<char>(c);
    }
}

void vteeol() {
    VideoRow *vp = vscreen[vtrow];
    while (vtcol < ncol) vp->text[vtcol++] = ' ';
}

int nextcol(int col, int c) {
    if (c == '\t') return (col | 7) + 1;
    return col + (cictrl(c) ? 2 : 1);
}

int linecol(Line *lp, int offset) {
    int col = 0;
    for (int i = 0; i < offset; ++i) col = nextcol(col, lgetc(lp, i));
    return col;
}
