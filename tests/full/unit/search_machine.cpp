// The pattern automaton against the longest-first backtracking matcher it replaced,
// kept here as the reference: a table of patterns over generated texts, every scan
// from a number of places in both directions, with and without EXACT, must find the
// same match (where dot lands, where the match starts, its length). Patterns that made
// backtracking take exponential or quadratic time finish at once.
#include "search_fixture.h"

#include <random>
#include <string>

namespace {

// The reference matcher: matchhere by backtracking, closures trying their longest
// repetition first, counting in *len the characters of the match.
int backtrack(const PatElem *pe, int direction, Line **lpp, int *offp, int *len) {
    Line *cl = *lpp;
    int co = *offp;
    int n = 0;
    const int back = direction ^ 1;
    while (pe->kind != PE_END) {
        if (pe->kind == PE_BOL || pe->kind == PE_EOL) {
            if (co != (pe->kind == PE_BOL ? 0 : cl->used)) return FALSE;
            ++pe;
            continue;
        }
        if (pe->kind & PE_CLOSURE) {
            int count = 0;
            while (!atboundary(cl, co, direction)) {
                Line *sl = cl;
                const int so = co;
                const int x = nextchar(&cl, &co, direction);
                if (x == '\n' || !elemeq(x, pe)) {
                    cl = sl;
                    co = so;
                    break;
                }
                ++count;
            }
            for (;;) {
                Line *rl = cl;
                int ro = co;
                int rest = 0;
                if (backtrack(pe + 1, direction, &rl, &ro, &rest)) {
                    *lpp = rl;
                    *offp = ro;
                    *len = n + count + rest;
                    return TRUE;
                }
                if (count == 0) return FALSE;
                --count;
                nextchar(&cl, &co, back);
            }
        }
        if (atboundary(cl, co, direction) || !elemeq(nextchar(&cl, &co, direction), pe))
            return FALSE;
        ++n;
        ++pe;
    }
    *lpp = cl;
    *offp = co;
    *len = n;
    return TRUE;
}

// What one scan gives.
struct Outcome {
    bool found;
    Line *dotline; // dot afterwards
    int dotoff;
    Line *startline; // the match start in buffer order (found only)
    int startoff;
    int size; // matchsize (found only)

    bool operator==(const Outcome &o) const {
        if (found != o.found || dotline != o.dotline || dotoff != o.dotoff) return false;
        return !found || (startline == o.startline && startoff == o.startoff && size == o.size);
    }
};

// The reference scan: every candidate from dot in direction, the boundary included.
Outcome referencescan(const PatElem *elems, int direction, int leave) {
    Outcome o = {false, curwp->dot_line, curwp->dot_offset, nullptr, 0, 0};
    Line *cl;
    int co;
    if (!scanstart(&cl, &co, direction)) return o;
    for (;;) {
        Line *ml = cl;
        int mo = co;
        int len = 0;
        if (backtrack(elems, direction, &ml, &mo, &len)) {
            o.found = true;
            o.size = len;
            o.startline = direction == FORWARD ? cl : ml;
            o.startoff = direction == FORWARD ? co : mo;
            o.dotline = (direction ^ leave) ? ml : cl;
            o.dotoff = (direction ^ leave) ? mo : co;
            return o;
        }
        if (atboundary(cl, co, direction)) return o;
        nextchar(&cl, &co, direction);
    }
}

Outcome machinescan(const PatElem *elems, int direction, int leave) {
    const int s = magicscan(elems, direction, leave);
    return {s == TRUE, curwp->dot_line, curwp->dot_offset, mstart_line, mstart_off, matchsize};
}

const char *const PATTERNS[] = {
    "a*b",   "a*a*b",    "[ab]*b", "a.*b",   "^a*",        "b*$",      "^$",        "a\nb",
    "[^a]*", "x*",       ".*",     "a*ab*b", "[a-b]*[^b]", "\\.a*",    "^[^a]*a$",  "a.\nb*",
    "[^x]b", "a*[^a]b*", "A*B",    ".*a.*b", "^.*$",       "b\n*a",    "[^b]*\nb*", "a*\n^",
    "$",     "^",        "ab",     "..\n..", "[A]*.b*\n",  "a*.*b*.*", "b[^.]*.",   "^b*a*b*$",
};

// A text of short lines over a few letters (both cases), full stops and empty lines.
std::string generate(std::mt19937 &rng) {
    static const char letters[] = "aabbAB.x";
    std::string text;
    const int lines = 1 + static_cast<int>(rng() % 5);
    for (int l = 0; l < lines; ++l) {
        const int len = static_cast<int>(rng() % 9);
        for (int i = 0; i < len; ++i) text += letters[rng() % (sizeof letters - 1)];
        text += '\n';
    }
    return text;
}

TEST_F(SearchTest, MachineFindsWhatBacktrackingFinds) {
    std::mt19937 rng(20270105);
    int compared = 0;
    int found = 0;
    for (int round = 0; round < 60; ++round) {
        const std::string text = generate(rng);
        for (const char *p : PATTERNS) {
            for (int modes : {MAGIC, MAGIC | EXACT}) {
                put("|" + text);
                curbp->modes = modes;
                ASSERT_EQ(compile(p), TRUE) << p;
                // Every place in the text, and the end of the buffer.
                Line *header = curbp->header;
                for (Line *lp = header->next;; lp = lp->next) {
                    const int last = lp == header ? 0 : lp->used;
                    for (int off = 0; off <= last; ++off) {
                        for (int direction : {FORWARD, REVERSE}) {
                            for (int leave : {AT_START, AT_END}) {
                                const PatElem *elems = direction == FORWARD ? patelems : revelems;
                                setdot(lp, off);
                                const std::string from = show();
                                const Outcome want = referencescan(elems, direction, leave);
                                setdot(lp, off);
                                const Outcome got = machinescan(elems, direction, leave);
                                ASSERT_TRUE(got == want)
                                    << "pattern \"" << p << "\" direction " << direction
                                    << " leave " << leave << " modes " << modes << " from " << from;
                                ++compared;
                                found += want.found;
                            }
                        }
                    }
                    if (lp == header) break;
                }
            }
        }
    }
    // The table must exercise both outcomes, or it compares nothing.
    EXPECT_GT(found, 0);
    EXPECT_GT(compared - found, 0);
}

// Patterns that made the backtracking matcher take exponential or quadratic time: a
// run of closures before a letter that never comes, and a closure over a long line
// before a letter that is not on it. The automaton reads each character once.
TEST_F(SearchTest, MachineIsLinear) {
    struct Case {
        std::string text;
        std::string pattern;
        std::string after;
    };
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += "a*";
    const std::string as(40, 'a');
    const std::string line(80000, 'x');
    const Case cases[] = {
        {"|" + as + "\n", eight + "b", "|" + as + "\n"},
        {"|" + line + "\n", ".*Q", "|" + line + "\n"},
        {"|" + as + "b\n", eight + "b", as + "b|\n"},
        {"|" + line + "Q\n", "x.*Q", line + "Q|\n"},
    };
    for (const Case &c : cases) {
        put(c.text);
        curbp->modes = MAGIC;
        ASSERT_EQ(compile(c.pattern), TRUE);
        patscan(FORWARD, AT_END);
        EXPECT_EQ(show(), c.after) << c.pattern;
    }
}

} // namespace
