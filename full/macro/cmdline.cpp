// Command lines: splitting a line into tokens, the argument reader that answers every
// string prompt from the executing line, running one line, and the two commands that
// run a command by name or a typed command line.
#include "macro/macro.h"

#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstring>
#include <string>

bool enternest() {
    if (overnested) return false;
    if (nesting >= MAXNESTING) {
        overnested = true;
        eprintf("%%Macros nested too deeply");
        return false;
    }
    ++nesting;
    return true;
}

void leavenest() {
    if (--nesting == 0) overnested = false;
}

// The character that ~c stands for inside a token.
static char escaped(char c) {
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'b': return '\b';
    case 'f': return '\f';
    default: return c;
    }
}

const char *gettoken(const char *src, char *tok, int size) {
    int len = 0;
    bool quoted = false;
    while (*src == ' ' || *src == '\t') ++src;
    while (*src != '\0') {
        char c = *src;
        if (!quoted && (c == ' ' || c == '\t')) {
            ++src;
            break;
        }
        if (c == '"') {
            ++src;
            if (quoted) break;
            quoted = true;
        } else if (c == '~') {
            if (*++src == '\0') break;
            c = escaped(*src++);
        } else {
            ++src;
        }
        // Characters beyond the area are dropped; the token still ends where it ends.
        if (len < size - 1) tok[len++] = c;
    }
    tok[len] = '\0';
    return src;
}

int getarg(const char *prompt, char *buf, int size, int endkey, bool whole) {
    if (!lineexec) return eread(prompt, buf, size, endkey);
    const char *line = execline != nullptr ? execline : "";
    if (!whole) {
        execline = gettoken(line, buf, size);
        copytext(buf, size, getvalue(buf));
        return overnested ? FALSE : TRUE;
    }
    // One byte more than the reply holds shows a token that would have been cut.
    std::string token(static_cast<size_t>(size) + 1, '\0');
    execline = gettoken(line, &token[0], size + 1);
    const char *value = getvalue(token.c_str());
    if (overnested) return FALSE;
    const size_t fits = static_cast<size_t>(size - 1);
    if (std::strlen(token.c_str()) > fits || std::strlen(value) > fits) {
        eprintf("[Reply too long]");
        return FALSE;
    }
    copytext(buf, size, value);
    return TRUE;
}

int tokenarg(char *tok) {
    const bool wasexec = lineexec;
    lineexec = true;
    const int s = getarg("", tok, NSTRING, chartokey('\n'), false);
    lineexec = wasexec;
    return s;
}

// runline within its level of nesting.
static int runnested(const char *line) {
    const char *outer = execline;
    execline = line;
    int f = FALSE;
    int n = 1;
    lastflag = thisflag;
    thisflag = 0;

    char tok[NSTRING];
    int s = tokenarg(tok);
    if (s == TRUE && tokenclass(tok) != TK_COMMAND) { // a repeat count
        f = TRUE;
        n = strint(getvalue(tok));
        s = tokenarg(tok);
    }
    if (s != TRUE) {
        execline = outer;
        return s;
    }
    const CommandFn fn = symlookup(tok);
    if (fn == nullptr) {
        eprintf("[No such Function]");
        execline = outer;
        return FALSE;
    }
    const bool wasexec = lineexec;
    lineexec = true;
    s = fn(f, n);
    status = s;
    lineexec = wasexec;
    execline = outer;
    return s;
}

int runline(const char *line) {
    if (skipdepth != 0) return TRUE;
    if (!enternest()) return FALSE;
    int s = runnested(line);
    // A level past the limit fails the whole chain, whatever its commands made of it.
    if (overnested) s = status = FALSE;
    if (interrupted) status = FALSE;
    leavenest();
    return s;
}

int extend(int f, int n) {
    const CommandFn fn = askcmdname(": ");
    return fn != nullptr ? fn(f, n) : FALSE;
}

int execcmd(int, int) {
    char line[NSTRING];
    const int s = ereplywhole(": ", line, NSTRING);
    if (s != TRUE) return s;
    skipdepth = 0;
    return runline(line);
}
