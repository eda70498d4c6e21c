// The keyboard macro and its commands. Keys are recorded and played by keyin as the
// terminal delivers them, before prefixes are combined.
#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

int ctlxlp(int, int) {
    if (kbdstate != KBD_STOP) {
        eprintf("%%Macro already active");
        return FALSE;
    }
    eprintf("[Start macro]");
    kbdpos = kbdstop = 0;
    kbdpastes.clear();
    kbdstate = KBD_RECORD;
    return TRUE;
}

// While playing, the recorded end-macro keys come back and do nothing.
int ctlxrp(int, int) {
    if (kbdstate == KBD_STOP) {
        eprintf("%%Macro not active");
        return FALSE;
    }
    if (kbdstate == KBD_RECORD) {
        eprintf("[End macro]");
        kbdstate = KBD_STOP;
    }
    return TRUE;
}

int ctlxe(int, int n) {
    if (kbdstate != KBD_STOP) {
        eprintf("%%Macro already active");
        return FALSE;
    }
    if (n <= 0) return TRUE;
    kbdcount = n;
    kbdstate = KBD_PLAY;
    kbdpos = 0;
    return TRUE;
}

int ctrlg(int, int) {
    terminal.beep();
    kbdstate = KBD_STOP;
    eprintf("[Aborted]");
    return ABORT;
}
