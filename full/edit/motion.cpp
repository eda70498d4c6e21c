// Cursor motion by characters, lines, pages, to the ends of lines and of the buffer
// and to a numbered line, and the two mark commands. Vertical line moves keep the
// goal column of the run of line moves they belong to.
#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

int gotobol(int, int) {
    curwp->dot_offset = 0;
    return TRUE;
}

int gotoeol(int, int) {
    curwp->dot_offset = curwp->dot_line->used;
    return TRUE;
}

void setdot(Line *lp, int off) {
    curwp->dot_line = lp;
    curwp->dot_offset = off;
    curwp->flags |= WIN_MOVE;
}

int backchar(int f, int n) {
    if (n < 0) return forwchar(f, negcount(n));
    Line *header = curbp->header;
    while (n-- > 0) {
        if (curwp->dot_offset == 0) {
            Line *lp = curwp->dot_line->prev;
            if (lp == header) return FALSE;
            setdot(lp, lp->used);
        } else {
            curwp->dot_offset = unitprev(curwp->dot_line->text(), curwp->dot_offset);
        }
    }
    return TRUE;
}

int forwchar(int f, int n) {
    if (n < 0) return backchar(f, negcount(n));
    Line *header = curbp->header;
    while (n-- > 0) {
        if (curwp->dot_offset == curwp->dot_line->used) {
            if (curwp->dot_line == header) return FALSE;
            setdot(curwp->dot_line->next, 0);
        } else {
            curwp->dot_offset += unitlen(curwp->dot_line, curwp->dot_offset);
        }
    }
    return TRUE;
}

long unitbytes(int n) {
    const Line *lp = curwp->dot_line;
    int off = curwp->dot_offset;
    long bytes = 0;
    for (; n > 0; --n) {
        if (lp == curbp->header) return bytes + n;
        if (off == lp->used) {
            lp = lp->next;
            off = 0;
            ++bytes;
        } else {
            int len = unitlen(lp, off);
            off += len;
            bytes += len;
        }
    }
    return bytes;
}

long spanbytes(const Line *lp, int off, const Line *to, int tooff) {
    long bytes = 0;
    for (; lp != to; lp = lp->next, off = 0) bytes += lp->used - off + 1;
    return bytes + tooff - off;
}

// Puts dot on lp at the goal column, which a new run of line moves takes from dot.
static int movetoline(Line *lp) {
    if ((lastflag & CF_LINEMOVE) == 0) curgoal = dotcol();
    thisflag |= CF_LINEMOVE;
    setdot(lp, getgoal(lp));
    return TRUE;
}

int forwline(int f, int n) {
    if (n < 0) return backline(f, negcount(n));
    if (curwp->dot_line == curbp->header) return FALSE;
    return movetoline(lforward(curwp->dot_line, n, curbp));
}

int backline(int f, int n) {
    if (n < 0) return forwline(f, negcount(n));
    if (curwp->dot_line->prev == curbp->header) return FALSE;
    return movetoline(lbackward(curwp->dot_line, n, curbp));
}

// Lines in a page: the window height less two without an argument (at least one),
// n window heights with one.
static long pagelines(int f, int n) {
    if (!f) {
        int lines = curwp->rows - 2;
        return lines > 0 ? lines : 1;
    }
    return static_cast<long>(n) * curwp->rows;
}

// Makes lp the top line of the window and the dot line.
static int settop(Line *lp) {
    curwp->top_line = lp;
    curwp->dot_line = lp;
    curwp->dot_offset = 0;
    curwp->flags |= WIN_HARD;
    return TRUE;
}

int forwpage(int f, int n) {
    if (f && n < 0) return backpage(f, negcount(n));
    return settop(lforward(curwp->top_line, pagelines(f, n), curbp));
}

int backpage(int f, int n) {
    if (f && n < 0) return forwpage(f, negcount(n));
    return settop(lbackward(curwp->top_line, pagelines(f, n), curbp));
}

int gotobob(int, int) {
    curwp->dot_line = curbp->header->next;
    curwp->dot_offset = 0;
    curwp->flags |= WIN_HARD;
    return TRUE;
}

int gotoeob(int, int) {
    curwp->dot_line = curbp->header;
    curwp->dot_offset = 0;
    curwp->flags |= WIN_HARD;
    return TRUE;
}

int gotoline(int f, int n) {
    if (!f) {
        char reply[128];
        int s = ereply("Line to GOTO: ", reply, sizeof reply);
        if (s != TRUE) {
            eprintf("[Aborted]");
            return s;
        }
        n = strint(reply);
    }
    if (n < 1) return FALSE;
    curwp->dot_line = curbp->header->next;
    curwp->dot_offset = 0;
    if (curwp->dot_line == curbp->header) return FALSE;
    return movetoline(lfind(curbp, n - 1));
}

int setmark(int, int) {
    curwp->mark_line = curwp->dot_line;
    curwp->mark_offset = curwp->dot_offset;
    eprintf("[Mark set]");
    return TRUE;
}

int swapmark(int, int) {
    if (curwp->mark_line == nullptr) {
        eprintf("No mark in this window");
        return FALSE;
    }
    Line *lp = curwp->dot_line;
    int offset = curwp->dot_offset;
    curwp->dot_line = curwp->mark_line;
    curwp->dot_offset = curwp->mark_offset;
    curwp->mark_line = lp;
    curwp->mark_offset = offset;
    curwp->flags |= WIN_MOVE;
    return TRUE;
}
