// The text form of extended key codes: writing a code as its key name and reading a
// key name back, and the conversions between control bytes and key codes.
#include "command/command.h"

void keyname(int c, char *out) {
    char *p = out;
    if (c & KEY_META) {
        *p++ = 'M';
        *p++ = '-';
    }
    if (c & KEY_CTLX) {
        *p++ = '^';
        *p++ = 'X';
    }
    if (c & KEY_FN) {
        *p++ = 'F';
        *p++ = 'N';
    }
    if (c & KEY_CTRL) *p++ = '^';
    *p++ = static_cast<char>(c & 0xFF);
    *p = '\0';
}

// The prefixes are recognised in this order and in upper case only; ^X is not a
// prefix after FN, nor at the end of the text, where it is the key ^X itself.
int keycode(const char *s) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    int code = 0;
    if (p[0] == 'M' && p[1] == '-') {
        code |= KEY_META;
        p += 2;
    }
    if (p[0] == 'F' && p[1] == 'N') {
        code |= KEY_FN;
        p += 2;
    }
    if (!(code & KEY_FN) && p[0] == '^' && p[1] == 'X' && p[2] != '\0') {
        code |= KEY_CTLX;
        p += 2;
    }
    if (p[0] == '^' && p[1] != '\0') {
        code |= KEY_CTRL;
        ++p;
    }
    int ch = p[0];
    if (ch < 0x20) {
        code |= KEY_CTRL;
        ch += 0x40;
    }
    if (ch >= 'a' && ch <= 'z' && !(code & KEY_FN)) ch -= 'a' - 'A';
    return code | ch;
}

int chartokey(int c) {
    return c >= 0 && c < 0x20 ? KEY_CTRL | (c + 0x40) : c;
}

int keytochar(int c) {
    if (c & KEY_CTRL) c &= ~(KEY_CTRL | 0x40);
    if (c & KEY_FN) c &= 0xFF;
    return c;
}
