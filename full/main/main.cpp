// The program entry of morvane: answers --help and --version, insists on a terminal,
// picks the terminal driver, and hands over to the editor's start-up and command loop.
#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"
#include "window/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char usage[] =
    "usage: morvane [switches] [+N | +] [@startfile] [file ...]\n"
    "  -e        edit the following files normally\n"
    "  -v        open the following files in VIEW mode\n"
    "  -gN       go to line N of the first file\n"
    "  +N        the same as -gN; + alone goes to the last line\n"
    "  -sTEXT    search for TEXT in the first file\n"
    "  -kKEY     encryption key for the following files\n"
    "  -r        restricted: no file or shell commands\n"
    "  @FILE     run FILE as the start-up file instead of quorl.rc\n"
    "  --help    show this text and exit\n"
    "  --version show the version and exit\n"
    "Keys: M-? or F1 shows help, ^X^S saves, ^X^C leaves. ESC N ^X^C leaves\n"
    "at once, discarding changes, with exit status N (0 to 255, else 1).\n";

// The terminal changed size: fit the screen and the windows to it and repaint.
static void resized(int rows, int cols) {
    resizescreen(rows, cols);
    update(true);
}

int main(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("morvane 3.9");
            return 0;
        }
    }
    if (!ttisterminal()) {
        std::fputs("morvane: not a terminal\n", stderr);
        return 1;
    }
    encodinginit("");
    ttselect(std::getenv("TERM"));
    resize_hook = resized;
    vtinit();
    edinit("main");
    emergencyarm();
    editargs(argc, argv);
    editloop();
}
