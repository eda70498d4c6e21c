// The program entry of morvane30: the command-line options that need no terminal,
// then the terminal, the first buffer and window, the key map, the file named on the
// command line, and the command loop.
#include "kernel/kernel.h"

#include "commands/commands.h"
#include "display/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

void usage() {
    std::fputs("usage: morvane30 [file]\n"
               "  A compact screen editor. The file names the first buffer.\n"
               "  --help     show this text and exit\n"
               "  --version  show the version and exit\n",
               stdout);
}

} // namespace

int main(int argc, char **argv) {
    // --help and --version answer wherever they stand, as in the full editor; of the
    // other arguments only the first, the file name, is used.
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
    const char *fname = argc > 1 ? argv[1] : nullptr;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("morvane30: not a terminal\n", stderr);
        return 1;
    }
    char bname[NBUFN] = "main";
    if (fname != nullptr) makename(bname, fname);
    ttsetup(ttyio(), ttdriverfor(std::getenv("TERM")));
    vtinit();
    edinit(bname);
    keymapinit();
    if (fname != nullptr) {
        update();
        readin(fname);
    }
    lastflag = 0;
    for (;;) dispatch();
}
