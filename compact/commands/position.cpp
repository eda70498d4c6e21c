// display-position: the character at dot, its line, screen row and column, and how
// far through the buffer it is.
#include "commands/commands.h"

#include "kernel/kernel.h"

int showcpos(int, int, int) {
    long long nch = 0;    // characters in the buffer, line ends counting one
    long long before = 0; // characters before dot
    int line = 0;         // line number of dot
    int nlines = 0;
    int ch = '\n';
    Line *header = curbp->header;
    for (Line *lp = lforw(header); lp != header; lp = lforw(lp)) {
        ++nlines;
        if (lp == curwp->dot_line) {
            before = nch + curwp->dot_offset;
            line = nlines;
            // The code point of the character at dot; an invalid byte shows itself.
            int len;
            if (curwp->dot_offset != llength(lp)) {
                const int code = charat(lp, curwp->dot_offset, &len);
                ch = code < 0 ? lgetc(lp, curwp->dot_offset) : code;
            }
        }
        nch += llength(lp) + 1;
    }
    if (curwp->dot_line == header) {
        before = nch;
        line = nlines + 1;
    }
    int row = curwp->top_row + 1;
    for (Line *lp = curwp->top_line; lp != curwp->dot_line && lp != header; lp = lforw(lp)) ++row;
    const int col = linecol(curwp->dot_line, curwp->dot_offset) + 1;
    int ratio = nch == 0 ? 0 : static_cast<int>(100 * before / nch);
    if (ratio == 0 && before != 0) ratio = 1;
    eprintf("[CH:0%o Line:%d Row:%d Col:%d %d%% of %d]", ch, line, row, col, ratio,
            static_cast<int>(nch));
    return TRUE;
}
