// The fences ( ), [ ] and { }: jumping to the matching fence, and briefly showing
// the opening fence that matches a closing one typed in C mode.
#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

// TRUE when dot is at the start of the buffer.
static bool atstart() {
    return curwp->dot_offset == 0 && curwp->dot_line->prev == curbp->header;
}

// TRUE when dot is at the end of the last text line or beyond it.
static bool atend() {
    Line *lp = curwp->dot_line;
    return lp == curbp->header || (lp->next == curbp->header && curwp->dot_offset == lp->used);
}

int gotofence(int, int) {
    Line *oldline = curwp->dot_line;
    int oldoffset = curwp->dot_offset;
    int ch = dotchar();
    int partner;
    bool forward;
    switch (ch) {
    case '(':
        partner = ')';
        forward = true;
        break;
    case '[':
        partner = ']';
        forward = true;
        break;
    case '{':
        partner = '}';
        forward = true;
        break;
    case ')':
        partner = '(';
        forward = false;
        break;
    case ']':
        partner = '[';
        forward = false;
        break;
    case '}':
        partner = '{';
        forward = false;
        break;
    default: terminal.beep(); return FALSE;
    }
    int (*step)(int, int) = forward ? forwchar : backchar;
    int (*stepback)(int, int) = forward ? backchar : forwchar;
    int count = 1;
    step(FALSE, 1);
    // The character at the boundary of the buffer in the direction of the search is
    // never examined, also when the first move reaches it: dot could not step back from
    // beyond a match there, so "()" at the start of the buffer finds no match from ')'.
    while (count > 0 && !(forward ? atend() : atstart())) {
        int here = dotchar();
        if (here == ch)
            ++count;
        else if (here == partner)
            --count;
        step(FALSE, 1);
    }
    if (count == 0) {
        stepback(FALSE, 1);
        curwp->flags |= WIN_MOVE;
        return TRUE;
    }
    curwp->dot_line = oldline;
    curwp->dot_offset = oldoffset;
    terminal.beep();
    return FALSE;
}

// Holds the display for the terminal's pause, or until a key arrives; the key stays
// unread for the command loop. A playing keyboard macro is not held up.
static void holdfence() {
    if (kbdstate == KBD_PLAY || terminal.pause <= 0) return;
    int c = ttgetc(terminal.pause * 5);
    if (c != TT_TIMEOUT) ttunget(&c, 1);
}

int fenceflash(int ch) {
    update(false);
    Line *oldline = curwp->dot_line;
    int oldoffset = curwp->dot_offset;
    int opener = ch == ')' ? '(' : ch == '}' ? '{' : '[';
    Line *limit = curwp->top_line->prev;
    int count = 1;
    backchar(FALSE, 2);
    int moved = TRUE; // the last move back succeeded, so the character examined is behind dot
    for (;;) {
        if (curwp->dot_line == limit) break;
        int here = dotchar();
        if (here == ch)
            ++count;
        else if (here == opener)
            --count;
        moved = backchar(FALSE, 1);
        if (atstart() || count <= 0) break;
    }
    if (count == 0) {
        // An opener that is the first character of the buffer is where dot stands.
        if (moved) forwchar(FALSE, 1);
        update(false);
        holdfence();
    }
    curwp->dot_line = oldline;
    curwp->dot_offset = oldoffset;
    return TRUE;
}
