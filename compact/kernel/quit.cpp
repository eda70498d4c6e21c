// Leaving the editor: quit, the fatal start-up exit, and the version display.
#include "kernel/kernel.h"

#include "display/display.h"

#include <cstdio>
#include <cstdlib>

// Both ways out deal with the display or terminal before the process ends, and the version lines,
// up to the null entry, are shown through the message queue.
const char *const version[] = {
    "Morvane version 30",
    "Compact editor, Linux build",
    nullptr,
};

// Without an argument the status is 0; with one the editor quits without asking and
// exits with the argument, or 1 when no exit status can carry it, so "C-U 1 C-X C-C"
// tells the caller (git, a script) that the edit was abandoned.
int quit(int f, int n, int) {
    if (f == FALSE && anycb() == TRUE) {
        int s = eyesno("Quit");
        if (s != TRUE) return s;
    }
    vttidy();
    std::exit(f == FALSE ? 0 : n >= 0 && n <= 255 ? n : 1);
}

void abort(int where) {
    ttclose();
    std::fprintf(stderr, "User abort at %04X\n", where & 0xFFFF);
    std::exit(1);
}

int showversion(int f, int, int) {
    for (const char *const *vp = version; *vp != nullptr; ++vp)
        if (writemsg(*vp) == FALSE) return FALSE;
    // With an argument the lines stay queued for a later readmsg.
    if (f) return TRUE;
    return readmsg(FALSE, 1, KEY_INTERNAL);
}
