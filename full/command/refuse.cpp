// The refusals that editing commands give in VIEW mode and file and shell commands
// give while the editor runs restricted, and the prompt of those commands behind them.
#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

bool restricted = false;

// Beeps and writes msg; FALSE.
static int refuse(const char *msg) {
    terminal.beep();
    eprintf("%s", msg);
    return FALSE;
}

int viewerror() {
    return refuse("[Key illegal in VIEW mode]");
}

int restricterror() {
    return refuse("[That command is RESTRICTED]");
}

int guardedreply(const char *prompt, char *buf, int size, bool viewrefused) {
    if (restricted) return restricterror();
    if (viewrefused && (curbp->modes & VIEW)) return viewerror();
    return ereply(prompt, buf, size);
}
