// The search tests' view of the editor: the editing fixture's marked text ('|' dot,
// '@' mark, every line ended by '\n'), and commands run with scripted reply keys. The
// base fixture puts the pattern globals, the last match and the incremental search's
// state back to their start values around every test.
#pragma once

#include "edit_fixture.h"

#include "search/search.h"

#include <string>

// The key that ends a search reply, and a NUL byte for texts and patterns.
const std::string ESC = "\x1b";
const std::string NUL(1, '\0');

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

    // The text kept as the last match.
    static std::string matched() {
        return match == nullptr ? std::string("(null)") : std::string(match, matchlen);
    }
};
