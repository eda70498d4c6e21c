// Word commands: moving by words, changing the case of words and killing words. A word
// is a run of letters A-Z, a-z and digits (inword); every other byte, 8-bit ones
// included, and every line end separate words.
#include "command/command.h"
#include "edit/edit.h"
#include "text/text.h"

// One step of dot forward or back; a step fails at the end of the buffer it moves to.
using Step = int (*)(int, int);

// The bytes the step from dot forward (or back) passes: a unit, or a line end.
static long stepsize(Step step) {
    const Line *lp = curwp->dot_line;
    const int off = curwp->dot_offset;
    if (step == forwchar) return off < lp->used ? unitlen(lp, off) : 1;
    return off > 0 ? off - unitprev(lp->text(), off) : 1;
}

// Steps dot while inword() equals want; FALSE when a step fails. Adds the bytes passed
// to *size when size is given.
static int skip(Step step, bool want, long *size = nullptr) {
    while ((inword() == TRUE) == want) {
        const long bytes = stepsize(step);
        if (step(FALSE, 1) != TRUE) return FALSE;
        if (size != nullptr) *size += bytes;
    }
    return TRUE;
}

int backword(int f, int n) {
    if (n < 0) return forwword(f, negcount(n));
    if (backchar(FALSE, 1) != TRUE) return FALSE;
    while (n-- > 0)
        if (skip(backchar, false) != TRUE || skip(backchar, true) != TRUE) return FALSE;
    return forwchar(FALSE, 1);
}

int forwword(int f, int n) {
    if (n < 0) return backword(f, negcount(n));
    while (n-- > 0)
        if (skip(forwchar, true) != TRUE || skip(forwchar, false) != TRUE) return FALSE;
    return TRUE;
}

// The case a character of a word is given: its position in the word (0 for the first);
// TRUE for upper case.
using CaseFn = bool (*)(int index);

static bool upperchar(int) {
    return true;
}
static bool lowerchar(int) {
    return false;
}
static bool capchar(int index) {
    return index == 0;
}

// Changes the case of the next n words with change, dot ending after the last one.
static int caseword(int n, CaseFn change) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return FALSE;
    while (n-- > 0) {
        if (skip(forwchar, false) != TRUE) return FALSE;
        for (int index = 0; inword(); ++index) {
            if (casechar(curwp->dot_line, curwp->dot_offset, change(index))) lchange(WIN_HARD);
            if (forwchar(FALSE, 1) != TRUE) return FALSE;
        }
    }
    return TRUE;
}

int upperword(int, int n) {
    return caseword(n, upperchar);
}

int lowerword(int, int n) {
    return caseword(n, lowerchar);
}

int capword(int, int n) {
    return caseword(n, capchar);
}

// TRUE when dot is on a space, a tab or a line end (the end of the buffer included).
static bool onblank() {
    const Line *lp = curwp->dot_line;
    if (curwp->dot_offset == lp->used) return true;
    const int c = lp->text()[curwp->dot_offset];
    return c == ' ' || c == '\t';
}

int delfword(int, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return FALSE;
    kstart();
    Line *dotp = curwp->dot_line;
    const int doto = curwp->dot_offset;
    long size = 0;
    if (skip(forwchar, false, &size) != TRUE) return FALSE;
    if (n == 0) {
        if (skip(forwchar, true, &size) != TRUE) return FALSE;
    } else {
        for (int i = 1; i <= n; ++i) {
            if (skip(forwchar, true, &size) != TRUE) return FALSE;
            if (i < n && skip(forwchar, false, &size) != TRUE) return FALSE;
        }
        // The blanks after the last word go too, up to the next character or the end.
        while (onblank() && forwchar(FALSE, 1) == TRUE) ++size;
    }
    curwp->dot_line = dotp;
    curwp->dot_offset = doto;
    return ldelete(size, true);
}

int delbword(int, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n <= 0) return FALSE;
    kstart();
    if (backchar(FALSE, 1) != TRUE) return FALSE;
    long size = 0;
    while (n-- > 0) {
        if (skip(backchar, false, &size) != TRUE) return FALSE;
        while (inword()) {
            size += stepsize(forwchar);
            // A word that starts the buffer: dot is already on its first character.
            if (backchar(FALSE, 1) != TRUE) return lkillback(size);
        }
    }
    if (forwchar(FALSE, 1) != TRUE) return FALSE;
    return lkillback(size);
}
