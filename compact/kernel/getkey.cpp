// Key codes from the keyboard: the ESC, C-^, C-\ and C-X prefixes, and the printable
// names of key codes.
#include "kernel/kernel.h"

#include <cstring>

unsigned char keybytes[4];
int nkeybytes = 1;

int getkey() {
    int c = getkbd();
    if (c == 0x1B)
        c = KEY_META | getctl();
    else if (c == 0x1E)
        c = KEY_CTRL | getctl();
    else if (c == 0x1C)
        c = KEY_CTRL | KEY_META | getctl();
    else if (c >= 0x00 && c <= 0x1F)
        c = KEY_CTRL | (c + 0x40);
    if (c == (KEY_CTRL | 'X')) c = KEY_CTLX | getctl();
    return c;
}

int getctl() {
    int c = getkbd();
    if (c <= 0xFF && cilower(c))
        c -= 0x20;
    else if (c >= 0x00 && c <= 0x1F)
        c = KEY_CTRL | (c + 0x40);
    return c;
}

namespace {

// The name of a key that has a word for a name, or null.
const char *wordname(int k) {
    int c = k & 0xFF;
    if (c >= 0x80 && c <= 0x9F && keystrings[c - 0x80] != nullptr) return keystrings[c - 0x80];
    switch (k & ~KEY_META) {
    case KEY_CTRL | 'I': return "Tab";
    case KEY_CTRL | 'M': return "Return";
    case KEY_CTRL | 'H': return "Backspace";
    case ' ': return "Space";
    case 0x7F: return "Rubout";
    default: return nullptr;
    }
}

} // namespace

void keyname(char *cp, int k) {
    char *p = cp;
    if (k & KEY_CTLX) {
        std::memcpy(p, "C-X ", 4);
        p += 4;
        k &= ~KEY_CTLX;
    }
    const char *word = wordname(k);
    // A special key keeps its control bit; the named control characters carry it
    // in their name.
    bool special = (k & 0xFF) >= 0x80 && (k & 0xFF) <= 0x9F && word != nullptr;
    if ((word == nullptr || special) && (k & KEY_CTRL)) {
        *p++ = 'C';
        *p++ = '-';
    }
    if (k & KEY_META) {
        *p++ = 'M';
        *p++ = '-';
    }
    if (word != nullptr) {
        std::strcpy(p, word);
        return;
    }
    int c = k & 0xFF;
    // In UTF-8 mode a byte from 0x80 up is no character alone: it is named in hex.
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFE && !utf8mode)) {
        *p++ = static_cast<char>(c);
    } else {
        *p++ = "0123456789ABCDEF"[c >> 4];
        *p++ = "0123456789ABCDEF"[c & 0x0F];
    }
    *p = '\0';
}
