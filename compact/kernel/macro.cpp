// Keyboard macros: recording the command keys (with their arguments and the replies
// typed at prompts) into the macro store, and playing the store back.
#include "kernel/kernel.h"

namespace {

constexpr int KEY_ARG = KEY_CTRL | 'U';
constexpr int KEY_ENDMAC = KEY_CTLX | ')';

} // namespace

void playchar(int c) {
    keybytes[0] = static_cast<unsigned char>(c);
    nkeybytes = c <= 0xFF ? leadlen(c) : 1;
    for (int i = 1; i < nkeybytes; ++i) keybytes[i] = static_cast<unsigned char>(*kbdmop++);
}

int ctlxlp(int, int, int) {
    if (kbdmip != nullptr || kbdmop != nullptr) {
        eprintf("Not now");
        return FALSE;
    }
    eprintf("[Start macro]");
    kbdmip = kbdm;
    kbdpastes.clear();
    return TRUE;
}

int ctlxrp(int, int, int) {
    if (kbdmip == nullptr) {
        eprintf("Not now");
        return FALSE;
    }
    eprintf("[End macro]");
    // dispatch stores the key before running its command, so KEY_ENDMAC already terminates the
    // macro here.
    kbdmip = nullptr;
    return TRUE;
}

int ctlxe(int, int n, int) {
    if (kbdmip != nullptr || kbdmop != nullptr) {
        eprintf("Not now");
        return FALSE;
    }
    if (n <= 0) return TRUE;
    int s = TRUE;
    do {
        kbdmop = kbdm;
        kbdpasteat = 0;
        for (;;) {
            int af = FALSE;
            int an = 1;
            int c = *kbdmop++;
            if (c == KEY_ARG) {
                af = TRUE;
                an = *kbdmop++;
                c = *kbdmop++;
            }
            if (c == KEY_ENDMAC) {
                s = TRUE;
                break;
            }
            if (abortpending()) {
                s = ABORT;
                break;
            }
            playchar(c);
            s = execute(c, af, an);
            if (s != TRUE) break;
        }
        kbdmop = nullptr;
    } while (s == TRUE && --n > 0);
    return s;
}

int ctrlg(int, int, int) {
    ttbeep();
    if (kbdmip != nullptr) {
        // Empties the abandoned recording, which has no end code to stop playback.
        kbdm[0] = KEY_ENDMAC;
        kbdmip = nullptr;
    }
    return ABORT;
}
