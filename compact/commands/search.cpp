// The shared search pattern, the case-blind character match, the forward and
// backward scans over the buffer's bytes (a line end reads as a newline), and the
// prompted searches forw-search, back-search and search-again.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <cstring>

char pat[NPAT];
int npat;
int srch_lastdir = STEP_NONE;

namespace {

// The character at (*lpp, *offp), stepping past it: a line end gives a newline.
// -1 at the end of the buffer: the header line, and also the end of the last line
// unless lastnl is set. A match may begin on the last line end but not run on past it.
int nextchar(Line **lpp, int *offp, bool lastnl) {
    Line *lp = *lpp;
    if (*offp < llength(lp)) return lgetc(lp, (*offp)++);
    if (lp == curbp->header || (!lastnl && lforw(lp) == curbp->header)) return -1;
    *lpp = lforw(lp);
    *offp = 0;
    return '\n';
}

// The character before (*lpp, *offp), stepping back over it: a line end gives a
// newline. -1 at the start of the buffer.
int prevchar(Line **lpp, int *offp) {
    if (*offp > 0) return lgetc(*lpp, --*offp);
    Line *lp = lback(*lpp);
    if (lp == curbp->header) return -1;
    *lpp = lp;
    *offp = llength(lp);
    return '\n';
}

// Puts dot at (lp, off) after a match.
void dotto(Line *lp, int off) {
    curwp->dot_line = lp;
    curwp->dot_offset = off;
    curwp->flags |= WIN_MOVE;
}

// A prompted search: reads the pattern, scans with srch, remembers the direction.
int promptsearch(const char *prompt, int (*srch)(), int dir) {
    int s = readpattern(prompt);
    if (s != TRUE) return s;
    if (srch() == FALSE) {
        eprintf("Not found");
        return FALSE;
    }
    srch_lastdir = dir;
    return TRUE;
}

} // namespace

bool eq(int bc, int pc) {
    return citoupper(bc & 0xFF) == citoupper(pc & 0xFF);
}

int readpattern(const char *prompt) {
    char tpat[NPAT];
    int s = ereply("%s [%s]: ", tpat, NPAT, prompt, pat);
    if (s == TRUE) {
        // A reply is a C string: it cannot hold a NUL, so its length is strlen's.
        npat = static_cast<int>(std::strlen(tpat));
        std::memcpy(pat, tpat, static_cast<size_t>(npat) + 1);
    } else if (s == FALSE && npat != 0) {
        s = TRUE;
    }
    return s;
}

int forwsrch() {
    if (npat == 0) return FALSE;
    Line *clp = curwp->dot_line;
    int cbo = curwp->dot_offset;
    for (;;) {
        int c = nextchar(&clp, &cbo, true);
        if (c < 0) return FALSE;
        if (!eq(c, static_cast<unsigned char>(pat[0]))) continue;
        Line *tlp = clp;
        int tbo = cbo;
        int pp = 1;
        while (pp < npat) {
            c = nextchar(&tlp, &tbo, false);
            if (c < 0 || !eq(c, static_cast<unsigned char>(pat[pp]))) break;
            ++pp;
        }
        if (pp == npat) {
            dotto(tlp, tbo);
            return TRUE;
        }
    }
}

int backsrch() {
    if (npat == 0) return FALSE;
    Line *clp = curwp->dot_line;
    int cbo = curwp->dot_offset;
    for (;;) {
        int c = prevchar(&clp, &cbo);
        if (c < 0) return FALSE;
        if (!eq(c, static_cast<unsigned char>(pat[npat - 1]))) continue;
        Line *tlp = clp;
        int tbo = cbo;
        int pp = npat - 1;
        while (pp > 0) {
            c = prevchar(&tlp, &tbo);
            if (c < 0 || !eq(c, static_cast<unsigned char>(pat[pp - 1]))) break;
            --pp;
        }
        if (pp == 0) {
            dotto(tlp, tbo);
            return TRUE;
        }
    }
}

int forwsearch(int, int, int) {
    return promptsearch("Search", forwsrch, STEP_FORWARD);
}

int backsearch(int, int, int) {
    return promptsearch("Reverse search", backsrch, STEP_BACKWARD);
}

int searchagain(int, int, int) {
    int (*srch)();
    if (srch_lastdir == STEP_FORWARD) {
        srch = forwsrch;
    } else if (srch_lastdir == STEP_BACKWARD) {
        srch = backsrch;
    } else {
        eprintf("No last search");
        return FALSE;
    }
    if (srch() == FALSE) {
        eprintf("Not found");
        return FALSE;
    }
    return TRUE;
}
