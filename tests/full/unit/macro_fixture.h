// A fresh editor (whose start resets the macro language too: no user variables, no
// stored lines, debug off, no line executing), and helpers to run command lines,
// evaluate tokens, and fill buffers with command lines.
#pragma once

#include "editor_fixture.h"

#include <string>
#include <vector>

#include "macro/macro.h"

class MacroTest : public EditorTest {
  protected:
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
