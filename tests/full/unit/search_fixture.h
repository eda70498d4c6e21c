// The search tests' view of the editor: the editing fixture's marked text ('|' dot,
// '@' mark, every line ended by '\n'), with the pattern globals, the last match and the
// incremental search's state put back to their start values around every test, and
// commands run with scripted reply keys.
#pragma once

#include "edit_fixture.h"

#include "search/search.h"

#include <cstdlib>
#include <string>

class SearchTest : public EditTest {
  protected:
    using EditTest::EditTest;

    void SetUp() override {
        EditTest::SetUp();
        resetsearch();
    }

    void TearDown() override {
        resetsearch();
        EditTest::TearDown();
    }

    // Makes text the pattern and compiles it; the compiler's result.
    static int compile(const std::string &text) {
        setpattern(text.c_str());
        return patcompile();
    }

    // Scripts keys, then runs fn(f, n) as execute runs a bound command.
    static int with(const std::string &keys, CommandFn fn, int f = FALSE, int n = 1) {
        EditorTest::keys(keys);
        thisflag = 0;
        const int s = fn(f, n);
        lastflag = thisflag;
        return s;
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

  private:
    static void resetsearch() {
        patclear();
        setpattern("");
        patismagic = false;
        matchsize = 0;
        std::free(match);
        match = nullptr;
        matchlen = 0;
        mstart_line = nullptr;
        mstart_off = 0;
        replace[0] = '\0';
        iskeycount = 0;
        iskeys[0] = 0;
        isreplay = -1;
        pushedkey = -1;
    }
};
