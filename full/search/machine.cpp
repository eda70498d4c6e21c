// The matcher of compiled patterns, run as an automaton: each element is a state, and
// the text is read once, one character at a time, with the live states kept in the
// order in which backtracking would try them (earlier candidates first, and a closure's
// longer repetitions before its shorter ones). A state that reaches the end of the
// pattern cuts every state ranked below it, so the match found is exactly the one of
// the longest-first backtracking rule, at a cost linear in the text for a given
// pattern.
#include "search/search.h"

#include "text/text.h"

#include <cstring>

namespace {

// One live state: the element that takes the next character and the candidate it
// started from.
struct Thread {
    int state;       // index of the element
    Line *startline; // the candidate, where the match began in scan order
    int startoff;
    long startstep; // bytes read before the candidate
};

// The live states after one character, in rank order, at most one per element.
struct ThreadList {
    int count;
    Thread threads[NPAT];
};

// One run of the machine over the text.
struct Machine {
    const PatElem *elems;      // the pattern, ended by PE_END
    int direction;             // FORWARD or REVERSE
    Line *line;                // the position reached
    int off;                   //
    long step;                 // bytes read so far
    unsigned long generation;  // stamp of the position reached
    unsigned long marks[NPAT]; // the stamp at which each element was last added
    bool found;                // a match was reached: no further candidate starts
    Line *startline;           // the best match so far: its candidate,
    int startoff;              //
    Line *endline;             // its far end,
    int endoff;                //
    long length;               // and its characters
    int literal;               // the character the pattern must begin with, or -1
    Finder finder;             // the literal in the line finderline
    long rounds;               // characters and lines passed, for the abort check
    bool aborted;              // the abort key stopped the run
    const Line *finderline;    //
};

// Adds the state of element s for the candidate (startline, startoff, startstep) to
// list, at the position reached, and follows every element that takes no character:
// an anchor whose test the position passes, and the skip branch of a closure, ranked
// after the closure's own state. TRUE when that reaches the end of the pattern: the
// match is recorded, and every state added after it ranks below it.
bool addthread(Machine *m, ThreadList *list, int s, Line *startline, int startoff, long startstep) {
    for (;;) {
        if (m->marks[s] == m->generation) return false;
        m->marks[s] = m->generation;
        const PatElem *pe = &m->elems[s];
        if (pe->kind == PE_END) {
            m->found = true;
            m->startline = startline;
            m->startoff = startoff;
            m->endline = m->line;
            m->endoff = m->off;
            m->length = m->step - startstep;
            return true;
        }
        if (pe->kind == PE_BOL || pe->kind == PE_EOL) {
            if (m->off != (pe->kind == PE_BOL ? 0 : m->line->used)) return false;
        } else {
            list->threads[list->count++] = {s, startline, startoff, startstep};
            if ((pe->kind & PE_CLOSURE) == 0) return false;
        }
        ++s;
    }
}

// The character at the position in direction, stepping over it: a line end is a
// newline; *len its bytes.
int readchar(Machine *m, int *len) {
    Line *lp = m->line;
    if (m->direction == FORWARD) {
        if (m->off == lp->used) {
            m->line = lp->next;
            m->off = 0;
            *len = 1;
            return '\n';
        }
        const int v = charat(lp, m->off, len);
        m->off += *len;
        return v;
    }
    if (m->off == 0) {
        m->line = lp->prev;
        m->off = m->line->used;
        *len = 1;
        return '\n';
    }
    const int v = charbefore(lp, m->off, len);
    m->off -= *len;
    return v;
}

// With no state live, moves to the next candidate whose character in direction is the
// literal the pattern begins with; FALSE when there is none before the boundary.
bool skipto(Machine *m) {
    const Line *first = curbp->header->next;
    const Line *last = curbp->header->prev;
    const bool fwd = m->direction == FORWARD;
    for (;;) {
        if (scanstopped(&m->rounds)) {
            m->aborted = true;
            return false;
        }
        Line *lp = m->line;
        if (m->literal == '\n') {
            // A line end: the end of a line but the last, or the start of one but the first.
            if (lp == (fwd ? last : first)) return false;
            m->off = fwd ? lp->used : 0;
            return true;
        }
        // The places where the literal may begin: forward at or after dot, backward so
        // that it ends at or before dot.
        const int width = m->finder.shift + 1;
        if (m->finderline != lp) {
            findline(&m->finder, lp, lp->used - width + 1, m->direction);
            m->finderline = lp;
        }
        if (fwd) {
            const int at = findnext(&m->finder, m->off);
            if (at < m->finder.len) {
                m->off = at;
                return true;
            }
            if (lp == last) return false;
            m->line = lp->next;
            m->off = 0;
        } else {
            const int at = findprev(&m->finder, m->off - width + 1);
            if (at >= 0) {
                m->off = at + width;
                return true;
            }
            if (lp == first) return false;
            m->line = lp->prev;
            m->off = m->line->used;
        }
    }
}

// Runs the machine from its position up to the boundary of the text. Unless anchored,
// each position is a new candidate, ranked below the live states, until a match is
// reached; the run ends when no state is live and no candidate is left. A pattern that
// begins with a literal character skips the places where no state is live and the
// character is not that literal.
void run(Machine *m, bool anchored) {
    ThreadList lists[2];
    ThreadList *cur = &lists[0];
    ThreadList *next = &lists[1];
    cur->count = 0;
    m->found = false;
    m->generation = 1;
    std::memset(m->marks, 0, sizeof m->marks);
    const PatElem *first = &m->elems[0];
    // An invalid byte may stand inside a character, where no candidate begins: only a
    // character skips.
    m->literal = !anchored && first->kind == PE_CHAR && first->ch < CHAR_BYTE ? first->ch : -1;
    const bool skipping = m->literal >= 0;
    if (skipping) {
        findchar(&m->finder, m->literal);
        m->finderline = nullptr;
    } else {
        addthread(m, cur, 0, m->line, m->off, m->step);
    }
    for (;;) {
        if (cur->count == 0) {
            if (m->found || anchored) return;
            if (skipping) {
                if (!skipto(m)) return;
                ++m->generation;
                addthread(m, cur, 0, m->line, m->off, m->step);
            }
        }
        if (atboundary(m->line, m->off, m->direction)) return;
        if (scanstopped(&m->rounds)) {
            m->aborted = true;
            return;
        }
        int len;
        const int x = readchar(m, &len);
        m->step += len;
        ++m->generation;
        next->count = 0;
        for (int i = 0; i < cur->count; ++i) {
            const Thread &t = cur->threads[i];
            const PatElem *pe = &m->elems[t.state];
            const bool closure = (pe->kind & PE_CLOSURE) != 0;
            // A closure never repeats across a line end.
            if ((closure && x == '\n') || !elemeq(x, pe)) continue;
            if (addthread(m, next, closure ? t.state : t.state + 1, t.startline, t.startoff,
                          t.startstep))
                break;
        }
        // With nothing live, a literal-first pattern finds its next candidate by skipping.
        if (!m->found && !anchored && !(skipping && next->count == 0))
            addthread(m, next, 0, m->line, m->off, m->step);
        ThreadList *spare = cur;
        cur = next;
        next = spare;
    }
}

// Sets up a run of elems in direction from (lp, off).
void start(Machine *m, const PatElem *elems, int direction, Line *lp, int off) {
    m->elems = elems;
    m->direction = direction;
    m->line = lp;
    m->off = off;
    m->step = 0;
    m->rounds = 0;
    m->aborted = false;
}

} // namespace

int matchhere(const PatElem *elems, int direction, Line **lpp, int *offp) {
    Machine m;
    start(&m, elems, direction, *lpp, *offp);
    run(&m, true);
    if (m.aborted || !m.found) return FALSE;
    *lpp = m.endline;
    *offp = m.endoff;
    return TRUE;
}

int magicscan(const PatElem *elems, int direction, int leave) {
    Line *lp;
    int off;
    matchsize = 0;
    if (!scanstart(&lp, &off, direction)) return FALSE;
    Machine m;
    start(&m, elems, direction, lp, off);
    run(&m, false);
    if (m.aborted) return ABORT;
    if (!m.found) return FALSE;
    matchsize = static_cast<int>(m.length);
    recordmatch(m.startline, m.startoff, m.endline, m.endoff, direction, leave);
    return TRUE;
}
