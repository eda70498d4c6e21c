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
    const char *fname = argc > 1 ? argv[1] : nullptr;
    if (fname != nullptr && std::strcmp(fname, "--help") == 0) {
        usage();
        return 0;
    }
    if (fname != nullptr && std::strcmp(fname, "--version") == 0) {
        for (const char *const *vp = version; *vp != nullptr; ++vp) std::puts(*vp);
        return 0;
    }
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
