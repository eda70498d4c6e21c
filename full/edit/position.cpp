// buffer-position: where dot is, in lines, columns and characters.
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

int showcpos(int, int) {
    Line *header = curbp->header;
    Line *dotp = curwp->dot_line;
    int numlines = 0;
    long numchars = 0;
    int predlines = 0;
    long predchars = 0;
    // This value stays when dot is at a line end or on the header.
    int curchar = '\n';
    for (Line *lp = header->next; lp != header; lp = lp->next) {
        if (lp == dotp) {
            predlines = numlines;
            predchars = numchars + curwp->dot_offset;
            if (curwp->dot_offset < lp->used) curchar = dotchar();
        }
        ++numlines;
        numchars += lp->used + 1;
    }
    // The loop never visits the header, so with dot there everything counted lies before it.
    if (dotp == header) {
        predlines = numlines;
        predchars = numchars;
    }
    int col = dotcol();
    int ecol = linecol(dotp, dotp->used);
    // An empty buffer would divide by zero. For lines "ab" and "cd" with dot on 'd', predchars is
    // 4 and numchars 6, which gives 66%.
    int ratio = numchars != 0 ? static_cast<int>(100 * predchars / numchars) : 0;
    eprintf("Line %d/%d Col %d/%d Char %D/%D (%d%%) char = 0x%x", predlines + 1, numlines + 1, col,
            ecol, predchars, numchars, ratio, curchar);
    return TRUE;
}
