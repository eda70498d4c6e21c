// The line-at-a-time plain scanner against the character-at-a-time scanner it
// replaced, kept here as the reference: a table of texts, some with line ends, over
// generated texts, every scan from every place in both directions, with case folding
// and with EXACT, must find the same match (where dot lands, where the match starts).
#include "search_fixture.h"

#include <random>
#include <string>

namespace {

// What one scan gives.
struct Outcome {
    bool found;
    Line *dotline; // dot afterwards
    int dotoff;
    Line *startline; // the match start in buffer order (found only)
    int startoff;

    bool operator==(const Outcome &o) const {
        if (found != o.found || dotline != o.dotline || dotoff != o.dotoff) return false;
        return !found || (startline == o.startline && startoff == o.startoff);
    }
};

// The reference: each candidate from dot in direction, compared character by character
// with eq, no character taken past the boundary.
Outcome referencescan(const char *text, int direction, int leave) {
    const unsigned char *t = reinterpret_cast<const unsigned char *>(text);
    Outcome o = {false, curwp->dot_line, curwp->dot_offset, nullptr, 0};
    Line *cl;
    int co;
    if (t[0] == '\0' || !scanstart(&cl, &co, direction)) return o;
    while (!atboundary(cl, co, direction)) {
        Line *candl = cl;
        const int cando = co;
        if (eq(nextchar(&cl, &co, direction), t[0])) {
            Line *sl = cl;
            int so = co;
            int i = 1;
            while (t[i] != '\0' && !atboundary(sl, so, direction) &&
                   eq(nextchar(&sl, &so, direction), t[i]))
                ++i;
            if (t[i] == '\0') {
                o.found = true;
                o.startline = direction == FORWARD ? candl : sl;
                o.startoff = direction == FORWARD ? cando : so;
                o.dotline = (direction ^ leave) ? sl : candl;
                o.dotoff = (direction ^ leave) ? so : cando;
                return o;
            }
        }
    }
    return o;
}

const char *const TEXTS[] = {
    "a",      "ab",    "Ab", "aB.", "b\n",    "\n",    "\na",      "a\nb",     "\n\n",
    "b\n\nA", "ab\nb", "aa", "bab", "\nab\n", "x\n.a", "a\n\n\nb", "B\nAb\nA", "\n\nx",
};

// A text of short lines over a few letters (both cases), full stops and empty lines.
std::string generate(std::mt19937 &rng) {
    static const char letters[] = "aabbAB.x";
    std::string text;
    const int lines = 1 + static_cast<int>(rng() % 6);
    for (int l = 0; l < lines; ++l) {
        const int len = static_cast<int>(rng() % 7);
        for (int i = 0; i < len; ++i) text += letters[rng() % (sizeof letters - 1)];
        text += '\n';
    }
    return text;
}

TEST_F(SearchTest, PlainScanFindsWhatTheCharacterScanFinds) {
    std::mt19937 rng(11);
    int compared = 0;
    int found = 0;
    for (int round = 0; round < 150; ++round) {
        const std::string text = generate(rng);
        for (const char *forward : TEXTS) {
            char backward[NPAT];
            strrevcpy(backward, forward);
            for (int modes : {0, EXACT}) {
                put("|" + text);
                curbp->modes = modes;
                Line *header = curbp->header;
                for (Line *lp = header->next;; lp = lp->next) {
                    const int last = lp == header ? 0 : lp->used;
                    for (int off = 0; off <= last; ++off) {
                        for (int direction : {FORWARD, REVERSE}) {
                            for (int leave : {AT_START, AT_END}) {
                                const char *t = direction == FORWARD ? forward : backward;
                                setdot(lp, off);
                                const std::string from = show();
                                const Outcome want = referencescan(t, direction, leave);
                                setdot(lp, off);
                                const int s = plainscan(t, direction, leave);
                                const Outcome got = {s == TRUE, curwp->dot_line, curwp->dot_offset,
                                                     mstart_line, mstart_off};
                                ASSERT_TRUE(got == want)
                                    << "text \"" << forward << "\" direction " << direction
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

} // namespace
