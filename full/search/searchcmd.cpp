// The search commands: prompted searches forward and backward and the hunt commands
// that repeat the last pattern without asking, with the scan they share with the
// replace commands.
#include "search/search.h"

#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstring>

int patready() {
    if ((curbp->modes & MAGIC) && patelems[0].kind == PE_END && pat[0] != '\0') return patcompile();
    return TRUE;
}

int patscan(int direction, int leave) {
    if (patismagic && (curwp->buffer->modes & MAGIC))
        return magicscan(direction == FORWARD ? patelems : revelems, direction, leave);
    // A magic search may have left the length of its match; a plain match is the
    // pattern's length, which the replace commands delete.
    matchsize = static_cast<int>(std::strlen(pat));
    return plainscan(direction == FORWARD ? pat : revpat, direction, leave);
}

// Puts dot, left by a match, on a unit boundary: in UTF-8 mode a match may end (or
// begin) between a character and the zero-width characters drawn with it. Dot goes on
// past them when it was left at the match's end, else back to the unit's start, so
// that the next scan does not find the same match again.
static void unitdot(int leave) {
    Line *lp = curwp->dot_line;
    const int off = curwp->dot_offset;
    if (lp == curbp->header || off == lp->used) return;
    const int start = unitalign(lp->text(), lp->used, off);
    if (start == off) return;
    setdot(lp, leave == AT_END ? start + decodeunit(lp->text(), lp->used, start).len : start);
}

// Scans n times (once when n <= 1) from dot, each scan starting where the previous one
// left dot; keeps the last match, or writes "Not found" when a scan fails (ABORT, with
// "[Aborted]" written, when the abort key stopped one).
static int repeatscan(int direction, int leave, int n) {
    int s;
    do {
        s = patscan(direction, leave);
        if (s == TRUE) unitdot(leave);
    } while (s == TRUE && --n > 0);
    if (s == TRUE)
        keepmatch();
    else if (s == FALSE)
        eprintf("Not found");
    return s;
}

// The prompted search in direction, dot left at leave.
static int asksearch(const char *prompt, int direction, int leave, int n) {
    const int s = readpattern(prompt, pat, TRUE);
    if (s != TRUE) return s;
    if (patready() != TRUE) return FALSE;
    return repeatscan(direction, leave, n);
}

// The hunt in direction: text is the pattern the scan will use (pat or revpat).
static int hunt(const char *text, int direction, int leave, int n) {
    if (text[0] == '\0') {
        eprintf("No pattern set");
        return FALSE;
    }
    if (patready() != TRUE) return FALSE;
    return repeatscan(direction, leave, n);
}

int forwsearch(int f, int n) {
    if (n < 0) return backsearch(f, negcount(n));
    return asksearch("Search", FORWARD, AT_END, n);
}

int backsearch(int f, int n) {
    if (n < 0) return forwsearch(f, negcount(n));
    return asksearch("Reverse search", REVERSE, AT_START, n);
}

int huntforw(int f, int n) {
    if (n < 0) return huntback(f, negcount(n));
    return hunt(pat, FORWARD, AT_END, n);
}

int huntback(int f, int n) {
    if (n < 0) return huntforw(f, negcount(n));
    return hunt(revpat, REVERSE, AT_START, n);
}
