// twiddle: exchanges the two characters around dot, or the two before it at the end
// of a line; dot stays.
#include "commands/commands.h"

#include "kernel/kernel.h"

int twiddle(int, int, int) {
    Line *lp = curwp->dot_line;
    int off = curwp->dot_offset;
    if (off == llength(lp)) --off;
    if (off <= 0) return FALSE;
    const int c = lgetc(lp, off);
    lputc(lp, off, lgetc(lp, off - 1));
    lputc(lp, off - 1, c);
    lchange(WIN_EDIT);
    return TRUE;
}
