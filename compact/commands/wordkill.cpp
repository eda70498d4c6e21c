// Killing words forward and backward; the killed text keeps its order.
#include "commands/commands.h"

#include "kernel/kernel.h"

// Measures the span with skipwords, then removes it with one ldelete forward from its start, so
// dot must stand there first.
int delfword(int, int n, int) {
    if (n < 0) return FALSE;
    killbegin();
    Line *dotp = curwp->dot_line;
    const int doto = curwp->dot_offset;
    bool end;
    const int size = skipwords(n, forwchar, &end);
    curwp->dot_line = dotp;
    curwp->dot_offset = doto;
    return ldelete(size, TRUE);
}

int delbword(int, int n, int) {
    if (n < 0) return FALSE;
    killbegin();
    if (backchar(FALSE, 1, KEY_INTERNAL) == FALSE) return TRUE;
    bool start;
    // The 1 is the opening backchar: from the end of "ab cd" this is 1 + 2 = 3, and the forwchar
    // below gives one back, leaving 2.
    const int size = 1 + skipwords(n, backchar, &start);
    if (start) return ldelete(size, TRUE);
    if (forwchar(FALSE, 1, KEY_INTERNAL) == FALSE) return FALSE;
    return ldelete(size - 1, TRUE);
}
