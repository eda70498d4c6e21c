// The command loop: the numeric argument prefix, macro recording of each command
// key, and dispatch through the key map.
#include "kernel/kernel.h"

#include "commands/commands.h"
#include "display/display.h"

namespace {

constexpr int KEY_ARG = KEY_CTRL | 'U';    // the argument prefix C-U
constexpr int KEY_ENDMAC = KEY_CTLX | ')'; // end-macro, which ends every macro
constexpr int KBDMKEYLIMIT = 250;          // recording stops when more codes are stored

// n * m + d, wrapping around at 32 bits as the 16-bit arithmetic wrapped.
int wrapmul(int n, int m, int d = 0) {
    return static_cast<int>(static_cast<unsigned>(n) * static_cast<unsigned>(m) +
                            static_cast<unsigned>(d));
}

// -n, wrapping likewise: the most negative value stays itself.
int wrapneg(int n) {
    return static_cast<int>(0u - static_cast<unsigned>(n));
}

// Inserts the text of a paste at dot as it came (a playing macro's own recorded text).
int insertpaste() {
    thisflag = 0;
    lastflag = 0;
    if (kbdmop != nullptr) pastetext = kbdpasteat < kbdpastes.size() ? kbdpastes[kbdpasteat++] : "";
    return linstext(pastetext.data(), static_cast<long>(pastetext.size()));
}

} // namespace

int execute(int c, int f, int n) {
    if (c == KEY_PASTE) return insertpaste();
    Symbol *sp = c >= 0 && c < NKEYS ? binding[c] : nullptr;
    if (sp == nullptr) {
        lastflag = 0;
        return ABORT;
    }
    thisflag = 0;
    int s = sp->function(f, n, c);
    lastflag = thisflag;
    return s;
}

void dispatch() {
    update();
    int c = getkey();
    if (epresf) {
        eerase();
        update();
    }
    int f = FALSE;
    int n = 1;
    if (c == KEY_ARG) {
        f = TRUE;
        n = 4;
        while ((c = getkey()) == KEY_ARG) n = wrapmul(n, 4);
        if ((c >= '0' && c <= '9') || c == '-') {
            bool minus = c == '-';
            n = minus ? 0 : c - '0';
            while ((c = getkey()) >= '0' && c <= '9') n = wrapmul(n, 10, c - '0');
            if (minus) n = wrapneg(n);
        }
    }
    if (kbdmip != nullptr) {
        // A character of several bytes is recorded as its bytes, the key code first.
        const int more = c == keybytes[0] ? nkeybytes - 1 : 0;
        if (c != KEY_ENDMAC && kbdmip - kbdm + more > KBDMKEYLIMIT) {
            ctrlg(FALSE, 0, KEY_INTERNAL);
            return;
        }
        if (f) {
            *kbdmip++ = KEY_ARG;
            *kbdmip++ = n;
        }
        *kbdmip++ = c;
        if (c == KEY_PASTE) kbdpastes.push_back(pastetext);
        for (int i = 1; i <= more; ++i) *kbdmip++ = keybytes[i];
    }
    undostep(c >= 0 && c < NKEYS && binding[c] != nullptr && binding[c]->function == selfinsert);
    execute(c, f, n);
}
