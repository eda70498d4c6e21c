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

// What one scan gives: also the length of the match (found only).
struct Outcome : ScanOutcome {
    int size;

    bool operator==(const Outcome &o) const {
        return ScanOutcome::operator==(o) && (!found || size == o.size);
    }
};

// The reference scan: every candidate from dot in direction, the boundary included.
Outcome referencescan(const PatElem *elems, int direction, int leave) {
    Outcome o = {{false, curwp->dot_line, curwp->dot_offset, nullptr, 0}, 0};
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
    return {{s == TRUE, curwp->dot_line, curwp->dot_offset, mstart_line, mstart_off}, matchsize};
}

const char *const PATTERNS[] = {
    "a*b",   "a*a*b",    "[ab]*b", "a.*b",   "^a*",        "b*$",      "^$",        "a\nb",
    "[^a]*", "x*",       ".*",     "a*ab*b", "[a-b]*[^b]", "\\.a*",    "^[^a]*a$",  "a.\nb*",
    "[^x]b", "a*[^a]b*", "A*B",    ".*a.*b", "^.*$",       "b\n*a",    "[^b]*\nb*", "a*\n^",
    "$",     "^",        "ab",     "..\n..", "[A]*.b*\n",  "a*.*b*.*", "b[^.]*.",   "^b*a*b*$",
};

TEST_F(SearchTest, MachineFindsWhatBacktrackingFinds) {
    std::mt19937 rng(20270105);
    Compared compared;
    for (int round = 0; round < 60; ++round) {
        const std::string text = generate(rng, 5, 9);
        for (const char *p : PATTERNS) {
            for (int modes : {MAGIC, MAGIC | EXACT}) {
                put("|" + text);
                curbp->modes = modes;
                ASSERT_EQ(compile(p), TRUE) << p;
                const auto elems = [](int direction) {
                    return direction == FORWARD ? patelems : revelems;
                };
                ASSERT_TRUE(sameeverywhere(
                    [&](int direction, int leave) {
                        return referencescan(elems(direction), direction, leave);
                    },
                    [&](int direction, int leave) {
                        return machinescan(elems(direction), direction, leave);
                    },
                    "pattern \"" + std::string(p) + "\" modes " + std::to_string(modes), compared));
            }
        }
    }
    expectbothoutcomes(compared);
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
