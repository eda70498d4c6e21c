// A fresh editor with the macro language in its start state (no user variables, no
// stored lines, debug off, no line executing), and helpers to run command lines,
// evaluate tokens, and fill buffers with command lines.
#pragma once

#include "editor_fixture.h"

#include <string>
#include <vector>

#include "macro/macro.h"

class MacroTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        clearuservars();
        execline = nullptr;
        lineexec = false;
        status = TRUE;
        debug = FALSE;
        seed = 0;
        targetflags = 0;
        skipdepth = 0;
        storing = false;
        storebuf = nullptr;
        nesting = 0;
        overnested = false;
    }

    void TearDown() override {
        clearuservars();
        EditorTest::TearDown();
    }

    // Runs one command line.
    static int line(const std::string &text) { return runline(text.c_str()); }

    // The value of the first token of expr, later tokens serving as the arguments of
    // functions, as if expr were the rest of an executing line.
    static std::string eval(const std::string &expr) {
        const char *outer = execline;
        execline = expr.c_str();
        char tok[NSTRING];
        tokenarg(tok);
        execline = outer;
        return tok;
    }

    // The value of the user variable name (without %), or "<none>".
    static std::string var(const char *name) {
        const char *v = uservalue(name);
        return v != nullptr ? v : "<none>";
    }

    // A buffer called name (created when missing, invisible unless visible is set)
    // holding exactly the given lines.
    static Buffer *script(const char *name, const std::vector<std::string> &lines,
                          bool visible = false) {
        Buffer *bp = bfind(name, true, visible ? 0 : BUF_INVISIBLE);
        setlines(bp, lines);
        return bp;
    }
};
