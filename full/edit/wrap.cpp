// Word wrap: the command the wrap hook runs when a space or a line end is typed beyond
// the fill column. It moves the word that ends at dot to a new line.
#include "edit/edit.h"
#include "text/text.h"

// TRUE when dot is on a space or a tab (a line end is neither).
static bool onspace() {
    const Line *lp = curwp->dot_line;
    if (curwp->dot_offset == lp->used) return false;
    const int c = lp->text()[curwp->dot_offset];
    return c == ' ' || c == '\t';
}

int wordwrap(int, int) {
    if (backchar(FALSE, 1) != TRUE) return FALSE;
    int count = 0;
    // The character at offset 0 is never a break point, also when the first move back
    // reaches it: going on from there would break the line above instead.
    while (curwp->dot_offset != 0) {
        if (onspace()) {
            // Only the one blank before the word goes; the line breaks in its place.
            if (forwdel(FALSE, 1) != TRUE || lnewline() != TRUE) return FALSE;
            return forwchar(FALSE, count);
        }
        ++count;
        if (backchar(FALSE, 1) != TRUE) return FALSE;
    }
    // No blank before the word: it stays, and a new line starts after it.
    curwp->dot_offset = curwp->dot_line->used;
    return lnewline();
}
