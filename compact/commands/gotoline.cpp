// goto-line: dot to the start of a line given by number, asked for without an
// argument.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <climits>

// Text without digits gives 0, which gotoline refuses as a bad line.
int getnum(const char *s) {
    while (*s == ' ' || *s == '\t') ++s;
    bool minus = false;
    if (*s == '+' || *s == '-') minus = *s++ == '-';
    long long v = 0;
    while (*s >= '0' && *s <= '9') {
        // Once v exceeds INT_MAX further digits are skipped, so v cannot overflow however long the
        // input; the result is then clamped to int range.
        if (v <= INT_MAX) v = v * 10 + (*s - '0');
        ++s;
    }
    if (minus) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int gotoline(int f, int n, int) {
    if (f == FALSE) {
        char buf[32];
        const int s = ereply("Goto line: ", buf, sizeof buf);
        if (s != TRUE) return s;
        n = getnum(buf);
    }
    if (n <= 0) {
        eprintf("Bad line");
        return FALSE;
    }
    // Past the line count only the end of the buffer (one line after the last) is a
    // line to go to.
    Line *lp = lfind(curbp, n - 1);
    if (lp == curbp->header && n - 1 > lcount(curbp)) {
        eprintf("Line number too large");
        return FALSE;
    }
    curwp->dot_line = lp;
    curwp->dot_offset = 0;
    curwp->flags |= WIN_MOVE;
    return TRUE;
}
