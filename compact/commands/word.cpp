// Motion by words: a word is a run of word-class characters.
#include "commands/commands.h"

#include "kernel/kernel.h"

bool inword() {
    int len;
    return charword(charat(curwp->dot_line, curwp->dot_offset, &len));
}

int skipwords(int n, int (*move)(int, int *), bool *end) {
    int size = 0;
    *end = false;
    while (n-- > 0) {
        for (const bool word : {false, true}) {
            while (inword() == word) {
                int step;
                if (move(1, &step) == FALSE) {
                    *end = true;
                    return size;
                }
                size += step;
            }
        }
    }
    return size;
}

int backword(int f, int n, int k) {
    if (n < 0) return forwword(f, negcount(n), k);
    if (backchar(FALSE, 1, KEY_INTERNAL) == FALSE) return FALSE;
    bool start;
    skipwords(n, backunits, &start);
    if (start) return FALSE;
    return forwchar(FALSE, 1, KEY_INTERNAL);
}

int forwword(int f, int n, int k) {
    if (n < 0) return backword(f, negcount(n), k);
    bool end;
    skipwords(n, forwunits, &end);
    return end ? FALSE : TRUE;
}
