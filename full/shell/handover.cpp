// Handing the terminal to a child and taking it back, through the terminal's own
// operations: the saved settings while the child runs, the terminal's normal screen for
// a child the user is to see, and the editor's screen, modes and dimensions afterwards.
// While the terminal is in its saved settings, interrupt and quit typed there reach
// the editor as well as the child; the editor ignores them until it has its keyboard
// back. A resize while the child ran is taken up on the way back.
#include "shell/shell.h"

#include <csignal>
#include <cstring>

#include "screen/screen.h"
#include "text/text.h"

static struct sigaction oldint, oldquit; // the editor's own actions, while ignored

void yieldterminal(bool visible) {
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldint);
    sigaction(SIGQUIT, &ignore, &oldquit);
    terminal.flush();
    if (visible) terminal.close();
    terminal.key_close();
}

void reclaimkeys() {
    terminal.key_open();
    sigaction(SIGINT, &oldint, nullptr);
    sigaction(SIGQUIT, &oldquit, nullptr);
}

void reclaimscreen() {
    // Opening sets the dimensions to the whole device and the default resolution; the
    // ones in use stay, so that they keep matching the screen images.
    const Terminal kept = terminal;
    char res[NSRES];
    std::memcpy(res, sres, sizeof res);
    terminal.open();
    const int rows = terminal.max_rows + 1, cols = terminal.max_cols;
    terminal.max_rows = kept.max_rows;
    terminal.screen_rows = kept.screen_rows;
    terminal.max_cols = kept.max_cols;
    terminal.screen_cols = kept.screen_cols;
    std::memcpy(sres, res, sizeof sres);
    sgarbf = TRUE;
    // A resize while the child had the terminal is not always signalled to the editor
    // (a job-control shell makes itself the terminal's foreground), so the device's
    // size is looked at here.
    if ((rows != kept.max_rows + 1 || cols != kept.max_cols) && resize_hook != nullptr)
        resize_hook(rows, cols);
}
