// Paragraph motion. A paragraph starts at a line that is empty or begins with a space
// or a tab, or at the first line of the buffer.
#include "edit/edit.h"
#include "text/text.h"

// TRUE when lp is empty or starts with a blank, so that a paragraph starts there.
static bool startsparagraph(const Line *lp) {
    return lp->used == 0 || lp->text()[0] == ' ' || lp->text()[0] == '\t';
}

// Moves dot one character at a time until it is on a word character; FALSE when a
// move fails at the end of the buffer in that direction. With leave, dot first makes
// one move, so that it leaves the word character it may stand on.
static int toword(int (*step)(int, int), bool leave) {
    if (leave && step(FALSE, 1) != TRUE) return FALSE;
    while (!inword())
        if (step(FALSE, 1) != TRUE) return FALSE;
    return TRUE;
}

int backpara(int f, int n) {
    if (n < 0) return forwpara(f, negcount(n));
    Line *header = curbp->header;
    while (n-- > 0) {
        // Leaving the word dot is on makes a repeated previous-paragraph go on to the
        // paragraph before, instead of stopping on the first word it has reached.
        toword(backchar, true);
        curwp->dot_offset = 0;
        if (curwp->dot_line->prev != header) {
            while (!startsparagraph(curwp->dot_line)) {
                curwp->dot_line = curwp->dot_line->prev;
                if (curwp->dot_line->prev == header) break;
            }
        }
        toword(forwchar, false);
    }
    curwp->flags |= WIN_MOVE;
    return TRUE;
}

int forwpara(int f, int n) {
    if (n < 0) return backpara(f, negcount(n));
    Line *header = curbp->header;
    while (n-- > 0) {
        // The first move is always made, so that found tells whether the last move
        // succeeded: dot on the last word character of a paragraph goes on to the next.
        int found = toword(forwchar, true);
        curwp->dot_offset = 0;
        if (found) curwp->dot_line = curwp->dot_line->next;
        if (curwp->dot_line != header) {
            while (!startsparagraph(curwp->dot_line)) {
                curwp->dot_line = curwp->dot_line->next;
                if (curwp->dot_line == header) break;
            }
        }
        toword(backchar, false);
        curwp->dot_offset = curwp->dot_line->used;
    }
    curwp->flags |= WIN_MOVE;
    return TRUE;
}
