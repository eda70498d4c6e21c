// The three layers of key reading: keyin (terminal or playing macro, recording),
// readkey (control bytes and PC special keys as extended codes) and getkey (the meta
// and ^X prefixes combined with the following key).
#include "command/command.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "text/text.h"

#include <chrono>

namespace {

// Keys abortpending read from the terminal that were not the abort key, in the order
// typed, delivered by keyin before anything else the terminal has.
constexpr int NAHEAD = 64;
int ahead[NAHEAD];
int aheadfirst = 0;                             // the oldest kept key
int aheadcount = 0;                             // keys kept
std::chrono::steady_clock::time_point lastlook; // when abortpending last read the terminal

// The next key from the terminal: a kept one first.
int terminalkey() {
    if (aheadcount == 0) return terminal.get_key();
    const int c = ahead[aheadfirst];
    aheadfirst = (aheadfirst + 1) % NAHEAD;
    --aheadcount;
    return c;
}

} // namespace

bool abortpending() {
    if (interrupted) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastlook < std::chrono::milliseconds(20)) return false;
    lastlook = now;
    while (aheadcount < NAHEAD && ttpending()) {
        const int c = terminal.get_key();
        if (chartokey(c) == abortkey) {
            interrupted = true;
            ctrlg(FALSE, 0);
            status = FALSE;
            return true;
        }
        ahead[(aheadfirst + aheadcount++) % NAHEAD] = c;
        // A paste's text waits in pastetext, which the next paste read would replace.
        if (c == KEY_PASTE) break;
    }
    return false;
}

// The next value of a playing macro into *c; false when playing has just ended (the
// macro is stopped and the screen caught up) or no macro plays.
static bool playkey(int *c) {
    // Stopped by the abort key, the macro's command in progress gets the abort key too.
    if (kbdstate == KBD_PLAY && abortpending()) {
        *c = keytochar(abortkey);
        return true;
    }
    while (kbdstate == KBD_PLAY) {
        if (kbdpos < kbdstop) {
            *c = kbdm[kbdpos++];
            if (*c == KEY_PASTE) {
                // The paste's text is the one recorded with it: count the pastes before.
                size_t k = 0;
                for (int i = 0; i < kbdpos - 1; ++i) k += kbdm[i] == KEY_PASTE;
                pastetext = k < kbdpastes.size() ? kbdpastes[k] : std::string();
            }
            return true;
        }
        if (--kbdcount >= 1) {
            kbdpos = 0;
        } else {
            kbdstate = KBD_STOP;
            update(false);
        }
    }
    return false;
}

// Stores a key read from the terminal while recording; the 255th key ends recording.
static void recordkey(int c) {
    if (c == KEY_PASTE) kbdpastes.push_back(pastetext);
    kbdm[kbdpos++] = c;
    kbdstop = kbdpos;
    if (kbdpos >= KBD_MAXKEYS) {
        kbdstate = KBD_STOP;
        terminal.beep();
    }
}

int keyin() {
    int c;
    if (playkey(&c)) return c;
    c = terminalkey();
    lastkey = c;
    if (kbdstate == KBD_RECORD) recordkey(c);
    return c;
}

// A key given back by unreadkey, or -1.
static int unread = -1;

void unreadkey(int k) {
    unread = k;
}

int readchar(int c, int (*next)(), unsigned char *bytes, int *pending) {
    *pending = -1;
    bytes[0] = static_cast<unsigned char>(c);
    if (!utf8mode || c < 0xC2 || c > 0xF4) return 1;
    const int need = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    int n = 1;
    while (n < need) {
        const int k = next();
        if (k < 0x80 || k > 0xBF) {
            *pending = k;
            break;
        }
        bytes[n++] = static_cast<unsigned char>(k);
    }
    return n;
}

int readkey() {
    if (unread >= 0) {
        const int k = unread;
        unread = -1;
        return k;
    }
    int c = keyin();
    if (c == 0) return chartokey(keyin()) | KEY_FN;
    return chartokey(c);
}

// The key after a prefix: a lower-case letter folded to upper case.
static int prefixed() {
    int c = readkey();
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return chartokey(c);
}

int getkey() {
    int c = readkey();
    if (c == metakey) {
        c = prefixed();
        if (c == '[') return readkey() | KEY_FN;
        return c | KEY_META;
    }
    if (c == ctlxkey) return prefixed() | KEY_CTLX;
    return c;
}
