// The refusals that editing commands give in VIEW mode and file and shell commands
// give while the editor runs restricted.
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
