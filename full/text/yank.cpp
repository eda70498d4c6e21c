// The two commands of the text store: yank (the kill buffer back into the text) and
// insert-space.
#include "text/text.h"

#include "command/command.h"
#include "edit/edit.h"

int yank(int, int n) {
    if (curbp->modes & VIEW) return viewerror();
    if (n < 0) return FALSE;
    if (killhead == nullptr) return TRUE;
    while (n-- > 0) {
        if (abortpending()) return ABORT;
        for (const KillChunk *kp = killhead; kp != nullptr; kp = kp->next) {
            const int count = kp == killtail ? kused : KILL_CHUNK;
            for (int i = 0; i < count; ++i) {
                const int c = kp->text[i];
                if ((c == '\n' ? lnewline() : linsert(1, c)) != TRUE) return FALSE;
            }
        }
    }
    return TRUE;
}

int insspace(int f, int n) {
    linsert(n, ' ');
    return backchar(f, n);
}
