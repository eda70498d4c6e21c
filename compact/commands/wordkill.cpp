// Killing words forward and backward; the killed text keeps its order.
#include "commands/commands.h"

#include "kernel/kernel.h"

int delfword(int, int n, int) {
    if (n < 0) return FALSE;
    killbegin();
    Line *dotp = curwp->dot_line;
    const int doto = curwp->dot_offset;
    bool end;
    const int size = skipwords(n, forwunits, &end);
    curwp->dot_line = dotp;
    curwp->dot_offset = doto;
    return ldelete(size, TRUE);
}

int delbword(int, int n, int) {
    if (n < 0) return FALSE;
    killbegin();
    int first;
    if (backunits(1, &first) == FALSE) return TRUE;
    bool start;
    const int size = first + skipwords(n, backunits, &start);
    if (start) return ldelete(size, TRUE);
    int last;
    if (forwunits(1, &last) == FALSE) return FALSE;
    return ldelete(size - last, TRUE);
}
