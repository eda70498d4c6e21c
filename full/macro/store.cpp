// Stored command buffers and command files: storing the following lines as a numbered
// macro or a named procedure, running procedures, buffers, numbered macros and command
// files a number of times.
#include "macro/macro.h"

#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdio>

constexpr int NPROCNAME = 14;       // a procedure name: 13 characters and a NUL
constexpr int NPROCBUF = NBUFN + 2; // its buffer's name: "[", up to 15 characters, "]"

// The name of the buffer of numbered macro k: "[Macro 01]" to "[Macro 40]".
static void macroname(char *name, int k) {
    std::snprintf(name, NBUFN, "[Macro %02d]", k);
}

// The name of the buffer of the procedure called name (NPROCBUF bytes): "[name]".
static void procname(char *bname, const char *name) {
    std::snprintf(bname, NPROCBUF, "[%s]", name);
}

// Makes bname an empty invisible buffer and stores the lines run from now on into it.
static int startstore(const char *bname) {
    Buffer *bp = bfind(bname, true, BUF_INVISIBLE);
    if (bp == nullptr) {
        eprintf("Can not create macro");
        return FALSE;
    }
    bp->flags |= BUF_INVISIBLE;
    const int s = bclear(bp);
    if (s != TRUE) return s;
    startstoring(bp);
    return TRUE;
}

// Runs the buffer called name n times, stopping at the first result that is not TRUE
// (or when a run has deleted the buffer); n <= 0 runs nothing. FALSE after the message
// missing when there is no such buffer.
static int runtimes(const char *name, const char *missing, int n) {
    Buffer *bp = bfind(name, false, 0);
    if (bp == nullptr) {
        eprintf("%s", missing);
        return FALSE;
    }
    char bname[NBUFN];
    copytext(bname, NBUFN, bp->name);
    for (; n > 0 && bufexists(bp, bname); --n) {
        const int s = runbuffer(bp);
        if (s != TRUE) return s;
    }
    return TRUE;
}

int storemac(int f, int n) {
    if (!f) {
        eprintf("No macro specified");
        return FALSE;
    }
    if (n < 1 || n > NMACROS) {
        eprintf("Macro number out of range");
        return FALSE;
    }
    char bname[NBUFN];
    macroname(bname, n);
    return startstore(bname);
}

int storeproc(int f, int n) {
    if (f) return storemac(f, n);
    char name[NPROCNAME];
    const int s = ereply("Procedure name: ", name, NPROCNAME);
    if (s != TRUE) return s;
    char bname[NPROCBUF];
    procname(bname, name);
    return startstore(bname);
}

int execproc(int, int n) {
    char name[NBUFN];
    const int s = ereply("Execute procedure: ", name, NBUFN);
    if (s != TRUE) return s;
    char bname[NPROCBUF];
    procname(bname, name);
    return runtimes(bname, "No such procedure", n);
}

int execbuf(int, int n) {
    char name[NBUFN];
    const int s = ereply("Execute buffer: ", name, NBUFN);
    if (s != TRUE) return s;
    return runtimes(name, "No such buffer", n);
}

int runmacro(int, int n, int k) {
    char bname[NBUFN];
    macroname(bname, k);
    return runtimes(bname, "Macro not defined", n);
}

int runfile(const char *fname) {
    char bname[NBUFN];
    makename(bname, fname);
    int s;
    Buffer *bp = readaside(fname, bname, 0, &s);
    if (s != TRUE) return s;
    copytext(bname, NBUFN, bp->name);
    s = runbuffer(bp);
    if (s != TRUE) return s;
    if (bufexists(bp, bname) && bp->windows == 0) freebuffer(bp);
    return TRUE;
}

int execfile(int, int n) {
    char fname[NFILEN];
    // Restricted: a command file is a named file read like any other.
    int s = guardedreply("File to execute: ", fname, NFILEN, false);
    if (s != TRUE) return s;
    const char *path = findfile(fname, true);
    if (path == nullptr) return FALSE;
    // A run may search for files again, which reuses the search's result area.
    char located[NFILEN];
    copytext(located, NFILEN, path);
    for (; n > 0; --n)
        if ((s = runfile(located)) != TRUE) return s;
    return TRUE;
}
