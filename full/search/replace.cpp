// The replace commands: replace-string replaces every match after dot, and
// query-replace-string asks at each one, with a one-step undo of the last replacement.
// The replacement text is inserted literally, also in MAGIC mode.
#include "search/search.h"

#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdio>
#include <cstring>

static const char HELPLINE[] =
    "(Y)es, (N)o, (!)Do rest, (U)ndo last, (^G)Abort, (.)Abort back, (?)Help: ";

int replacetext(int count, const char *text, int len) {
    if (ldelete(count, false) != TRUE) {
        eprintf("%%ERROR while deleting");
        return FALSE;
    }
    for (int i = 0; i < len; ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        if ((c == '\n' ? lnewline() : linsert(1, c)) != TRUE) {
            eprintf("%%Out of memory while inserting");
            return FALSE;
        }
    }
    return TRUE;
}

// Where a replace command started. Its edits all lie after that place but may
// reallocate the line, so the place is kept as a distance from the start of the buffer,
// or as the end of the buffer.
struct Origin {
    bool atend;    // dot was on the header line
    long distance; // characters before dot, line ends counting one
};

static Origin origin() {
    const Line *header = curbp->header;
    if (curwp->dot_line == header) return {true, 0};
    long d = curwp->dot_offset;
    for (const Line *lp = header->next; lp != curwp->dot_line; lp = lp->next) d += lp->used + 1L;
    return {false, d};
}

static void gotoorigin(const Origin &o) {
    Line *header = curbp->header;
    Line *lp = header;
    long d = 0;
    if (!o.atend) {
        d = o.distance;
        for (lp = header->next; lp != header && d > lp->used; lp = lp->next) d -= lp->used + 1L;
        if (lp == header) d = 0;
    }
    setdot(lp, static_cast<int>(d));
}

// What one replace command keeps while it runs.
struct Replacing {
    int rlength;    // characters of the replacement text
    int numsub;     // replacements done
    Line *lastline; // end of the last replacement made while asking; null when none
    int lastoff;    //   (no edit happens between setting it and using it)
    Origin orig;    // where the command started
};

// Shows the question, brings the screen up to date with dot on the match, and reads
// the answer key raw.
static int askkey(const char *question) {
    eprintf(question);
    update(true);
    const int c = keyin();
    eerase();
    return c;
}

// Puts back the text of the last confirmed match in place of its replacement and makes
// it the current match, dot on its first character.
static int undo(Replacing *r) {
    setdot(r->lastline, r->lastoff);
    r->lastline = nullptr;
    backchar(FALSE, r->rlength);
    const int s = replacetext(r->rlength, match, matchlen);
    if (s != TRUE) return s;
    --r->numsub;
    backchar(FALSE, matchlen);
    mstart_line = curwp->dot_line;
    mstart_off = curwp->dot_offset;
    matchsize = matchlen;
    return TRUE;
}

// Answers to the question about the match at dot.
enum Answer {
    ANS_YES,  // replace this match
    ANS_ALL,  // replace this and every further match without asking
    ANS_NO,   // leave this match
    ANS_STOP, // end the command with *status
};

static Answer answer(const char *question, Replacing *r, int *status) {
    int c = askkey(question);
    for (;;) {
        switch (c) {
        case 'y':
        case ' ': keepmatch(); return ANS_YES;
        case 'n': return ANS_NO;
        case '!': return ANS_ALL;
        case 'u':
            // One step back only, and only with the replaced text at hand.
            if (r->lastline == nullptr || match == nullptr) {
                terminal.beep();
            } else if ((*status = undo(r)) != TRUE) {
                return ANS_STOP;
            }
            c = askkey(question);
            break;
        case '.':
            gotoorigin(r->orig);
            eprintf("Aborted!");
            *status = FALSE;
            return ANS_STOP;
        case 0x07:
            eprintf("Aborted!");
            *status = FALSE;
            return ANS_STOP;
        default:
            if (c != '?') terminal.beep();
            eprintf(HELPLINE);
            c = keyin();
            break;
        }
    }
}

// Replaces the matches of pat after dot by replace, asking at each when query is set;
// with an argument only the next n matches are considered.
static int doreplace(int query, int f, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (f && n < 0) return FALSE;
    int s = readpattern(query ? "Query replace" : "Replace", pat, TRUE);
    if (s != TRUE) return s;
    if (readpattern("with", replace, FALSE) == ABORT) return ABORT;
    if (patready() != TRUE) return FALSE;

    Replacing r = {static_cast<int>(std::strlen(replace)), 0, nullptr, 0, origin()};
    char question[NPAT];
    if (query) {
        constexpr int ROOM = 42;
        char from[ROOM + 2], to[ROOM + 2];
        showpat(pat, from, ROOM);
        showpat(replace, to, ROOM);
        std::snprintf(question, sizeof question, "Replace '%s' with '%s'? ", from, to);
    }

    int nummatch = 0;
    bool stepped = false; // dot was stepped over a character after an empty match
    while (!f || nummatch < n) {
        // The abort key stops the command, keeping the replacements done.
        if (abortpending()) return ABORT;
        const int scan = patscan(FORWARD, AT_START);
        if (scan == ABORT) return ABORT;
        if (scan != TRUE) break;
        stepped = false;
        ++nummatch;
        if (query) {
            const Answer a = answer(question, &r, &s);
            if (a == ANS_STOP) return s;
            if (a == ANS_NO) {
                if (forwchar(FALSE, 1) != TRUE) break;
                continue;
            }
            if (a == ANS_ALL) query = FALSE;
        }
        const int size = matchsize;
        s = replacetext(size, replace, r.rlength);
        if (s != TRUE) return s;
        if (query) {
            r.lastline = curwp->dot_line;
            r.lastoff = curwp->dot_offset;
        }
        ++r.numsub;
        // An empty match would be found at the same place again: the next scan starts
        // one character on, and where there is none the command ends.
        if (size == 0) {
            if (atboundary(curwp->dot_line, curwp->dot_offset, FORWARD) ||
                forwchar(FALSE, 1) != TRUE)
                break;
            stepped = true;
        }
    }
    if (stepped) backchar(FALSE, 1); // back to the end of the last replacement
    eprintf("%d substitutions", r.numsub);
    return TRUE;
}

int replstring(int f, int n) {
    return doreplace(FALSE, f, n);
}

int queryrepl(int f, int n) {
    return doreplace(TRUE, f, n);
}
