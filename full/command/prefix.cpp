// The prefix commands and nop. The prefixes themselves are taken by the key reader and
// the command loop before any lookup; bound elsewhere, these commands only mark which
// key acts as the prefix. Run by name or from a macro they fail like any command.
#include "command/command.h"
#include "text/text.h"

int metaprefix(int, int) {
    return FALSE;
}

int ctlxprefix(int, int) {
    return FALSE;
}

int uniarg(int, int) {
    return FALSE;
}

int nop(int, int) {
    return FALSE;
}
