// Case of words: each of n words changed as dot passes over it.
#include "commands/commands.h"

#include "kernel/kernel.h"

namespace {

// Changes the case of n words: the first character of each by first, the rest by
// rest; dot ends after the last word.
int casewords(int n, int (*first)(int), int (*rest)(int)) {
    if (n < 0) return FALSE;
    while (n-- > 0) {
        while (!inword())
            if (forwchar(FALSE, 1, KEY_INTERNAL) == FALSE) return FALSE;
        int (*conv)(int) = first;
        while (inword()) {
            if (recase(curwp->dot_line, curwp->dot_offset, conv)) lchange(WIN_HARD);
            conv = rest;
            if (forwchar(FALSE, 1, KEY_INTERNAL) == FALSE) return FALSE;
        }
    }
    return TRUE;
}

} // namespace

int upperword(int, int n, int) {
    return casewords(n, charupper, charupper);
}

int lowerword(int, int n, int) {
    return casewords(n, charlower, charlower);
}

int capword(int, int n, int) {
    return casewords(n, charupper, charlower);
}
