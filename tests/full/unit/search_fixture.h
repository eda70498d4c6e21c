// The search tests' view of the editor: the editing fixture's marked text ('|' dot,
// '@' mark, every line ended by '\n'), and commands run with scripted reply keys. The
// base fixture puts the pattern globals, the last match and the incremental search's
// state back to their start values around every test.
#pragma once

#include "edit_fixture.h"

#include "search/search.h"

#include <ostream>
#include <random>
#include <string>

// The key that ends a search reply, and a NUL byte for texts and patterns.
const std::string ESC = "\x1b";
const std::string NUL(1, '\0');

// A scan of a marked text for a pattern, and what it must give.
struct ScanCase {
    const char *name;
    std::string text; // marked text before
    std::string pattern;
    int modes; // of the buffer (MAGIC compiles the pattern)
    int direction;
    int leave;
    std::string after; // marked text after; the text before when nothing is found
    std::string found; // the match kept; "(none)" when nothing is found
};

inline void PrintTo(const ScanCase &c, std::ostream *os) {
    *os << c.name;
}

const std::string NONE = "(none)";

// Where one scan left dot, and where the match it found starts in buffer order (found
// only).
struct ScanOutcome {
    bool found;
    Line *dotline;
    int dotoff;
    Line *startline;
    int startoff;

    bool operator==(const ScanOutcome &o) const {
        if (found != o.found || dotline != o.dotline || dotoff != o.dotoff) return false;
        return !found || (startline == o.startline && startoff == o.startoff);
    }
};

// What a comparison of a scanner with its reference went through: the scans, and how
// many of them found a match.
struct Compared {
    int scans = 0;
    int found = 0;
};

class SearchTest : public EditTest {
  protected:
    using EditTest::EditTest;

    // Makes text the pattern and compiles it; the compiler's result.
    static int compile(const std::string &text) {
        setpattern(text.c_str());
        return patcompile();
    }

    // Scripts keys, then runs fn(f, n) as execute runs a bound command.
    static int with(const std::string &keys, CommandFn fn, int f = FALSE, int n = 1) {
        EditorTest::keys(keys);
        return exec(fn, f, n);
    }

    // TRUE when every scripted key has been read.
    static bool allread() {
        try {
            terminal.get_key();
        } catch (const TestKeysExhausted &) {
            return true;
        }
        return false;
    }

    // The number of bells rung since the last clearoutput.
    static int bells() {
        int n = 0;
        for (char c : output()) n += c == '\a';
        return n;
    }

    // A text of 1 to `lines` short lines (fewer than `width` characters each) over a few
    // letters of both cases and full stops; some lines are empty.
    static std::string generate(std::mt19937 &rng, unsigned lines, unsigned width) {
        static const char letters[] = "aabbAB.x";
        std::string text;
        const unsigned n = 1 + rng() % lines;
        for (unsigned l = 0; l < n; ++l) {
            const unsigned len = rng() % width;
            for (unsigned i = 0; i < len; ++i) text += letters[rng() % (sizeof letters - 1)];
            text += '\n';
        }
        return text;
    }

    // With dot at every place of the buffer (each offset of each line, and the end of the
    // buffer), in both directions, leaving dot at either end of a match: the outcome of
    // reference(direction, leave) must equal that of scanner(direction, leave), each run
    // from that place. At the first difference, a failure naming what, the direction,
    // leave and the place, and false. c counts the scans compared.
    template <typename Reference, typename Scanner>
    static bool sameeverywhere(Reference reference, Scanner scanner, const std::string &what,
                               Compared &c) {
        Line *header = curbp->header;
        for (Line *lp = header->next;; lp = lp->next) {
            const int last = lp == header ? 0 : lp->used;
            for (int off = 0; off <= last; ++off) {
                for (int direction : {FORWARD, REVERSE}) {
                    for (int leave : {AT_START, AT_END}) {
                        setdot(lp, off);
                        const std::string from = show();
                        const auto want = reference(direction, leave);
                        setdot(lp, off);
                        const auto got = scanner(direction, leave);
                        if (!(got == want)) {
                            ADD_FAILURE() << what << " direction " << direction << " leave "
                                          << leave << " from " << from;
                            return false;
                        }
                        ++c.scans;
                        c.found += want.found;
                    }
                }
            }
            if (lp == header) return true;
        }
    }

    // The comparison must have seen both outcomes, or it compared nothing.
    static void expectbothoutcomes(const Compared &c) {
        EXPECT_GT(c.found, 0);
        EXPECT_GT(c.scans - c.found, 0);
    }

    // Runs the scan of c from its marked text and checks where dot lands, whether a
    // match is found and the match kept.
    void expectscan(const ScanCase &c) {
        put(c.text);
        curbp->modes = c.modes;
        setpattern(c.pattern.c_str());
        if (c.modes & MAGIC) {
            ASSERT_EQ(patcompile(), TRUE);
        }
        const int s = patscan(c.direction, c.leave);
        EXPECT_EQ(show(), c.after);
        if (c.found == NONE) {
            EXPECT_EQ(s, FALSE);
            return;
        }
        ASSERT_EQ(s, TRUE);
        keepmatch();
        EXPECT_EQ(matched(), c.found);
    }

    // The text kept as the last match.
    static std::string matched() {
        return match == nullptr ? std::string("(null)") : std::string(match, matchlen);
    }
};
