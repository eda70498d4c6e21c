// Inserting at dot: transposition, quoting, line ends with and without indentation,
// and prompted strings.
#include "command/command.h"
#include "edit/edit.h"
#include "text/text.h"

#include <string>

int twiddle(int, int) {
    if (curbp->modes & VIEW) return viewerror();
    Line *lp = curwp->dot_line;
    int doto = curwp->dot_offset;
    const unsigned char *text = lp->text();
    // At a line's end the last two units are swapped: "abc" with dot at 3 becomes "acb". A line
    // start, or the end of a one-unit line, gives 0 here and fails.
    if (doto == lp->used && doto > 0) doto = unitprev(text, doto);
    if (doto < 1) return FALSE;
    // The units before and at doto change places, rewritten byte by byte in place.
    const int first = unitprev(text, doto), end = doto + unitlen(lp, doto);
    // Both units are copied out first, since lputc overwrites the bytes they are read from. A
    // two-byte unit before a one-byte one gives first 0, doto 2 and end 3, so dot moves from 2 to
    // 1.
    std::string swapped(reinterpret_cast<const char *>(text) + doto, end - doto);
    swapped.append(reinterpret_cast<const char *>(text) + first, doto - first);
    for (int i = 0; i < end - first; ++i)
        lputc(lp, first + i, static_cast<unsigned char>(swapped[i]));
    // Dot between the two stays between them.
    if (curwp->dot_offset == doto) curwp->dot_offset = first + end - doto;
    lchange(WIN_EDIT);
    return TRUE;
}

// Calls lnewline n times; the first result other than TRUE, else TRUE.
static int newlines(int n) {
    while (n-- > 0) {
        if (abortpending()) return ABORT;
        int s = lnewline();
        if (s != TRUE) return s;
    }
    return TRUE;
}

int quote(int, int n) {
    if (curbp->modes & VIEW) return viewerror();
    // The key is read before the count is checked, so it is consumed even when nothing is
    // inserted.
    int c = keyin();
    if (n < 0) return FALSE;
    if (n == 0) return TRUE;
    if (c == '\n') return newlines(n);
    return linsert(n, c);
}

int openline(int f, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return FALSE;
    if (n == 0) return TRUE;
    int s = newlines(n);
    if (s != TRUE) return s;
    // Each line end counts as one character, so n steps back return dot to where it was before
    // them.
    return backchar(f, n);
}

int newline(int, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return FALSE;
    if (n == 1 && (curbp->modes & CMODE) && curwp->dot_line != curbp->header) return cindent();
    // The hook must run before the line break goes in, and its result is ignored. With fillcol 72,
    // column 73 triggers it and column 72 does not.
    if ((curbp->modes & WRAP) && fillcol > 0 && dotcol() > fillcol) execute(HOOK_WRAP, FALSE, 1);
    return newlines(n);
}

int indent(int, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return FALSE;
    while (n-- > 0) {
        if (abortpending()) return ABORT;
        const Line *lp = curwp->dot_line;
        int blanks = 0;
        while (blanks < lp->used && (lp->text()[blanks] == ' ' || lp->text()[blanks] == '\t'))
            ++blanks;
        const int nicol = linecol(lp, blanks); // the column of the first non-blank
        if (lnewline() == FALSE) return FALSE;
        // The indentation is rebuilt from its column, whatever blanks made it up: column 19
        // becomes two tabs and three spaces.
        if (nicol / 8 > 0 && linsert(nicol / 8, '\t') == FALSE) return FALSE;
        if (nicol % 8 > 0 && linsert(nicol % 8, ' ') == FALSE) return FALSE;
    }
    return TRUE;
}

int istring(int f, int n) {
    char text[128];
    int s = ereplyend("String to insert<META>: ", text, sizeof text, metakey);
    if (s != TRUE) return s;
    long count = f ? n : 1;
    // Only the size of the argument counts: -3 inserts the string three times.
    if (count < 0) count = -count;
    while (count-- > 0) {
        for (const char *p = text; *p != '\0'; ++p) {
            s = *p == '\n' ? lnewline() : linsert(1, static_cast<unsigned char>(*p));
            if (s != TRUE) return s;
        }
    }
    return TRUE;
}
