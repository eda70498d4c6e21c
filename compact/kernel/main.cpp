// The program entry of morvane30: the command-line options that need no terminal,
// then the terminal, the first buffer and window, the key map, the file named on the
// command line (and the line asked for by a "+N" before it), and the command loop.
#include "kernel/kernel.h"

#include "commands/commands.h"
#include "display/display.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

void usage() {
    std::fputs("usage: morvane30 [+N | +] [file]\n"
               "  A compact screen editor. The file names the first buffer.\n"
               "  +N         go to line N of the file (+ alone: its last line)\n"
               "  --help     show this text and exit\n"
               "  --version  show the version and exit\n"
               "Keys: C-X C-S saves the file, C-X C-C quits, C-_ undoes, M-_ redoes, F1 (or\n"
               "M-X display-bindings) lists every key. C-U N C-X C-C quits at once, discarding\n"
               "changes, with exit status N (0 to 255, else 1); C-U alone is 4.\n",
               stdout);
}

// TRUE when arg is the "+N" or "+" by which callers of $EDITOR (less, git, ...) ask for
// a line: a plus with nothing or only digits after it. Any other argument names a file.
bool plusline(const char *arg) {
    if (arg[0] != '+') return false;
    for (const char *p = arg + 1; *p != '\0'; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// The number of the current buffer's last line (1 for an empty buffer).
int lastline() {
    int n = 0;
    for (Line *lp = lforw(curbp->header); lp != curbp->header; lp = lforw(lp)) ++n;
    return n > 0 ? n : 1;
}

} // namespace

int main(int argc, char **argv) {
    // --help and --version answer wherever they stand, as in the full editor; of the
    // other arguments only the first, the file name, is used, with any "+N" before it.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            usage();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            for (const char *const *vp = version; *vp != nullptr; ++vp) std::puts(*vp);
            return 0;
        }
    }
    const char *fname = nullptr;
    const char *line = nullptr; // the last "+N" before the file name
    for (int i = 1; i < argc && fname == nullptr; ++i) {
        if (plusline(argv[i]))
            line = argv[i];
        else
            fname = argv[i];
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("morvane30: not a terminal\n", stderr);
        return 1;
    }
    std::setlocale(LC_CTYPE, "");
    encodinginit();
    char bname[NBUFN] = "main";
    if (fname != nullptr) makename(bname, fname);
    ttsetup(ttyio(), ttdriverfor(std::getenv("TERM")));
    vtinit();
    edinit(bname);
    emergencyarm();
    keymapinit();
    if (fname != nullptr) {
        update();
        readin(fname);
    }
    if (line != nullptr)
        gotoline(TRUE, line[1] == '\0' ? lastline() : getnum(line + 1), KEY_INTERNAL);
    lastflag = 0;
    for (;;) dispatch();
}
