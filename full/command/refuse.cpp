// The refusal that file and shell commands give while the editor runs restricted, and
// the prompt of those commands behind it and the VIEW refusal (viewerror, text/line.cpp).
#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

int restricterror() {
    return refuse("[That command is RESTRICTED]");
}

int guardedreply(const char *prompt, char *buf, int size, bool viewrefused) {
    if (restricted) return restricterror();
    if (viewrefused && (curbp->modes & VIEW)) return viewerror();
    return ereplywhole(prompt, buf, size);
}
