// The shared search pattern, the case-blind character match, the forward and
// backward scans over the buffer's bytes (a line end reads as a newline), and the
// prompted searches forw-search, back-search and search-again.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <cstring>

namespace {

constexpr int INVALID = 0x110000; // an invalid byte b reads as INVALID + b

// The character at p (n > 0 bytes available) as a search compares it, its length in
// *len: its code point, or INVALID plus the byte for an invalid byte.
int searchcode(const unsigned char *p, int n, int *len) {
    if (*p < 0x80) {
        *len = 1;
        return *p;
    }
    const int c = chardecode(p, n, len);
    return c < 0 ? INVALID + *p : c;
}

// The character at (*lpp, *offp), stepping past it: a line end gives a newline.
// -1 at the end of the buffer: the header line, and also the end of the last line
// unless lastnl is set. A match may begin on the last line end but not run on past it.
int nextchar(Line **lpp, int *offp, bool lastnl) {
    Line *lp = *lpp;
    if (*offp < llength(lp)) {
        int len;
        const int c = searchcode(ltext(lp) + *offp, llength(lp) - *offp, &len);
        *offp += len;
        return c;
    }
    if (lp == curbp->header || (!lastnl && lforw(lp) == curbp->header)) return -1;
    *lpp = lforw(lp);
    *offp = 0;
    return '\n';
}

// The character before (*lpp, *offp), stepping back over it: a line end gives a
// newline. -1 at the start of the buffer.
int prevchar(Line **lpp, int *offp) {
    if (*offp > 0) {
        *offp = charprev(ltext(*lpp), *offp);
        int len;
        return searchcode(ltext(*lpp) + *offp, llength(*lpp) - *offp, &len);
    }
    Line *lp = lback(*lpp);
    if (lp == curbp->header) return -1;
    *lpp = lp;
    *offp = llength(lp);
    return '\n';
}

// The pattern as characters: its codes and their number.
struct Codes {
    int code[NPAT];
    int n;
};
void patcodes(Codes *pc) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(pat);
    pc->n = 0;
    for (int off = 0; off < npat;) {
        int len;
        pc->code[pc->n++] = searchcode(p + off, npat - off, &len);
        off += len;
    }
}

// TRUE when a unit begins at (lp, off): a match starts and ends only there.
bool atunit(Line *lp, int off) {
    return unitstart(lp, off) == off;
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
    if (bc < 0x80 && pc < 0x80) return citoupper(bc) == citoupper(pc);
    if (bc >= INVALID || pc >= INVALID) return bc == pc;
    return charupper(bc) == charupper(pc);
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

// The scans step a character at a time, so a match never starts or ends inside one;
// a match that would start or end inside a unit is passed over.
int forwsrch() {
    if (npat == 0) return FALSE;
    Codes pc;
    patcodes(&pc);
    Line *clp = curwp->dot_line;
    int cbo = curwp->dot_offset;
    // An ASCII first character can only be matched by one of its two cases, and never
    // inside a character of several bytes: the bytes up to a candidate are skipped.
    const int first = pc.code[0];
    const bool skip = first < 0x80 && first != '\n';
    const int up = skip ? citoupper(first) : -1;
    const int low = skip ? citolower(first) : -1;
    for (;;) {
        if (skip) {
            const unsigned char *t = ltext(clp);
            const int len = llength(clp);
            while (cbo < len && t[cbo] != up && t[cbo] != low) ++cbo;
        }
        Line *slp = clp;
        const int sbo = cbo;
        int c = nextchar(&clp, &cbo, true);
        if (c < 0) return FALSE;
        if (!eq(c, pc.code[0])) continue;
        Line *tlp = clp;
        int tbo = cbo;
        int pp = 1;
        while (pp < pc.n) {
            c = nextchar(&tlp, &tbo, false);
            if (c < 0 || !eq(c, pc.code[pp])) break;
            ++pp;
        }
        if (pp == pc.n && atunit(slp, sbo) && atunit(tlp, tbo)) {
            dotto(tlp, tbo);
            return TRUE;
        }
    }
}

int backsrch() {
    if (npat == 0) return FALSE;
    Codes pc;
    patcodes(&pc);
    Line *clp = curwp->dot_line;
    int cbo = curwp->dot_offset;
    for (;;) {
        Line *elp = clp;
        const int ebo = cbo;
        int c = prevchar(&clp, &cbo);
        if (c < 0) return FALSE;
        if (!eq(c, pc.code[pc.n - 1])) continue;
        Line *tlp = clp;
        int tbo = cbo;
        int pp = pc.n - 1;
        while (pp > 0) {
            c = prevchar(&tlp, &tbo);
            if (c < 0 || !eq(c, pc.code[pp - 1])) break;
            --pp;
        }
        if (pp == 0 && atunit(tlp, tbo) && atunit(elp, ebo)) {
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
