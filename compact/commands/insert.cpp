// Insertion: typed and quoted characters, line breaks, and a line break with the
// current line's indentation.
#include "commands/commands.h"

#include "display/display.h"
#include "kernel/kernel.h"

namespace {

// Inserts n copies of c, a newline as n line breaks; the first failure is returned.
int insertn(int n, int c) {
    if (n < 0) return FALSE;
    if (n == 0) return TRUE;
    if (c != '\n') return linsert(n, c);
    int s;
    do s = lnewline();
    while (s == TRUE && --n > 0);
    return s;
}

// The display column reached by the spaces and tabs that start the dot line.
int indentcol() {
    Line *lp = curwp->dot_line;
    int col = 0;
    for (int i = 0; i < llength(lp) && (lgetc(lp, i) == ' ' || lgetc(lp, i) == '\t'); ++i)
        col = nextcol(col, lgetc(lp, i));
    return col;
}

} // namespace

int selfinsert(int, int n, int k) {
    if (k == KEY_INTERNAL) return FALSE; // run by name: there is no character to insert
    if (n < 0) return FALSE;
    if (n == 0) return TRUE;
    int c = k & 0xFF;
    if ((k & KEY_CTRL) != 0 && c >= 0x40 && c <= 0x5F) c -= 0x40;
    return linsert(n, c);
}

int quote(int, int n, int) {
    int c;
    if (kbdmop != nullptr) {
        c = *kbdmop++;
    } else {
        c = ttgetc();
        if (kbdmip != nullptr) {
            if (kbdmip - kbdm > NKBDM - 4) {
                ctrlg(FALSE, 0, KEY_INTERNAL);
                return ABORT;
            }
            *kbdmip++ = c;
        }
    }
    return insertn(n, c & 0xFF);
}

int nlinsert() {
    Line *lp = curwp->dot_line;
    if (curwp->dot_offset == llength(lp) && lp != curbp->header && llength(lforw(lp)) == 0)
        return forwchar(FALSE, 1, KEY_INTERNAL);
    return lnewline();
}

int newline(int, int n, int) {
    if (n < 0) return FALSE;
    while (n-- > 0) {
        const int s = nlinsert();
        if (s != TRUE) return s;
    }
    return TRUE;
}

int openline(int f, int n, int) {
    int s = insertn(n, '\n');
    if (s == TRUE && n > 0) s = backchar(f, n, KEY_INTERNAL);
    return s;
}

int indent(int, int n, int) {
    if (n < 0) return FALSE;
    while (n-- > 0) {
        const int col = indentcol();
        if (lnewline() != TRUE) return FALSE;
        if (col / 8 != 0 && linsert(col / 8, '\t') != TRUE) return FALSE;
        if (col % 8 != 0 && linsert(col % 8, ' ') != TRUE) return FALSE;
    }
    return TRUE;
}
