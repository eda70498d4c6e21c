// Stored command buffers and command files: storing the following lines as a numbered
// macro or a named procedure, running procedures, buffers, numbered macros and command
// files a number of times.
#include "macro/macro.h"

#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdio>

constexpr int NPROCNAME = 14; // a procedure name: 13 characters and a NUL

// The name of the buffer of numbered macro k: "[Macro 01]" to "[Macro 40]".
static void macroname(char *name, int k) {
    std::snprintf(name, NBUFN, "[Macro %02d]", k);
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

// Runs bp n times, stopping at the first result that is not TRUE (or when a run has
// deleted bp); n <= 0 runs nothing.
static int runtimes(Buffer *bp, int n) {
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
    char bname[NBUFN];
    std::snprintf(bname, sizeof bname, "[%s]", name);
    return startstore(bname);
}

int execproc(int, int n) {
    char name[NBUFN];
    const int s = ereply("Execute procedure: ", name, NBUFN);
    if (s != TRUE) return s;
    char bname[NBUFN + 2];
    std::snprintf(bname, sizeof bname, "[%s]", name);
    Buffer *bp = bfind(bname, false, 0);
    if (bp == nullptr) {
        eprintf("No such procedure");
        return FALSE;
    }
    return runtimes(bp, n);
}

int execbuf(int, int n) {
    char name[NBUFN];
    const int s = ereply("Execute buffer: ", name, NBUFN);
    if (s != TRUE) return s;
    Buffer *bp = bfind(name, false, 0);
    if (bp == nullptr) {
        eprintf("No such buffer");
        return FALSE;
    }
    return runtimes(bp, n);
}

int runmacro(int, int n, int k) {
    char bname[NBUFN];
    macroname(bname, k);
    Buffer *bp = bfind(bname, false, 0);
    if (bp == nullptr) {
        eprintf("Macro not defined");
        return FALSE;
    }
    return runtimes(bp, n);
}

int dofile(const char *fname) {
    char bname[NBUFN];
    makename(bname, fname);
    Buffer *bp = bfind(bname, true, 0);
    if (bp == nullptr) return FALSE;
    bp->modes = VIEW;
    Buffer *current = curbp;
    curbp = bp;
    int s = readin(fname, TRUE);
    curbp = current;
    if (s != TRUE) return s;
    s = runbuffer(bp);
    if (s != TRUE) return s;
    if (bufexists(bp, bname) && bp->windows == 0) freebuffer(bp);
    return TRUE;
}

int execfile(int, int n) {
    char fname[NFILEN];
    int s = ereply("File to execute: ", fname, NFILEN);
    if (s != TRUE) return s;
    const char *path = findfile(fname, true);
    if (path == nullptr) return FALSE;
    // A run may search for files again, which reuses the search's result area.
    char located[NFILEN];
    copytext(located, NFILEN, path);
    for (; n > 0; --n)
        if ((s = dofile(located)) != TRUE) return s;
    return TRUE;
}
