// The line-at-a-time plain scanner against the character-at-a-time scanner it
// replaced, kept here as the reference: a table of texts, some with line ends, over
// generated texts, every scan from every place in both directions, with case folding
// and with EXACT, must find the same match (where dot lands, where the match starts).
#include "search_fixture.h"

#include <random>
#include <string>

namespace {

// The reference: each candidate from dot in direction, compared character by character
// with eq, no character taken past the boundary.
ScanOutcome referencescan(const char *text, int direction, int leave) {
    const unsigned char *t = reinterpret_cast<const unsigned char *>(text);
    ScanOutcome o = {false, curwp->dot_line, curwp->dot_offset, nullptr, 0};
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

TEST_F(SearchTest, PlainScanFindsWhatTheCharacterScanFinds) {
    std::mt19937 rng(11);
    Compared compared;
    for (int round = 0; round < 150; ++round) {
        const std::string text = generate(rng, 6, 7);
        for (const char *forward : TEXTS) {
            char backward[NPAT];
            strrevcpy(backward, forward);
            const auto pattern = [&](int direction) {
                return direction == FORWARD ? forward : backward;
            };
            for (int modes : {0, EXACT}) {
                put("|" + text);
                curbp->modes = modes;
                ASSERT_TRUE(sameeverywhere(
                    [&](int direction, int leave) {
                        return referencescan(pattern(direction), direction, leave);
                    },
                    [&](int direction, int leave) {
                        const int s = plainscan(pattern(direction), direction, leave);
                        return ScanOutcome{s == TRUE, curwp->dot_line, curwp->dot_offset,
                                           mstart_line, mstart_off};
                    },
                    "text \"" + std::string(forward) + "\" modes " + std::to_string(modes),
                    compared));
            }
        }
    }
    expectbothoutcomes(compared);
}

} // namespace
