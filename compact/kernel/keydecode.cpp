// The special-key decoder: a pure function over the bytes read so far that knows the
// sequences terminals send for cursor, editing and function keys, in their CSI
// (ESC [) and SS3 (ESC O) forms, with the xterm modifier parameter and the rxvt and
// Linux-console variants.
#include "kernel/kernel.h"

namespace {

constexpr int NPARAMS = 2;
constexpr int PARAMMAX = 9999;

// Adds the modifier bits of an xterm modifier parameter (1 + bits: 1 Shift, 2 Alt,
// 4 Ctrl, 8 Meta); Shift alone changes nothing. False for a value out of range.
bool modify(int m, int *key) {
    if (m < 0) return true;
    if (m < 1 || m > 16) return false;
    int bits = m - 1;
    if (bits & 4) *key |= KEY_CTRL;
    if (bits & (2 | 8)) *key |= KEY_META;
    return true;
}

// The key of a final letter shared by the CSI and SS3 forms, or 0.
int letterkey(int c) {
    switch (c) {
    case 'A': return KEY_UP;
    case 'B': return KEY_DOWN;
    case 'C': return KEY_RIGHT;
    case 'D': return KEY_LEFT;
    case 'H': return KEY_HOME;
    case 'F': return KEY_END;
    case 'P': return KEY_F1;
    case 'Q': return KEY_F1 + 1;
    case 'R': return KEY_F1 + 2;
    case 'S': return KEY_F1 + 3;
    default: return 0;
    }
}

// The arrow of an rxvt lower-case final (a b c d), or 0.
int rxvtarrow(int c) {
    return c >= 'a' && c <= 'd' ? letterkey(c - 'a' + 'A') : 0;
}

// The key of the number of a CSI n ~ sequence, or 0.
int tildekey(int n) {
    switch (n) {
    case 1:
    case 7: return KEY_HOME;
    case 2: return KEY_INSERT;
    case 3: return KEY_DELETE;
    case 4:
    case 8: return KEY_END;
    case 5: return KEY_PGUP;
    case 6: return KEY_PGDN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return KEY_F1 + n - 11;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return KEY_F1 + 5 + n - 17;
    case 23:
    case 24: return KEY_F1 + 10 + n - 23;
    default: return 0;
    }
}

// ESC [ ...: the Linux console's ESC [ [ A..E, parameters of digits and ";", then the
// final byte.
int csi(const unsigned char *buf, int len, int *key) {
    int i = 2;
    if (i == len) return KD_MORE;
    if (buf[i] == '[') {
        if (len < 4) return KD_MORE;
        if (buf[3] < 'A' || buf[3] > 'E') return KD_NOMATCH;
        *key = KEY_F1 + buf[3] - 'A';
        return 4;
    }
    int param[NPARAMS] = {-1, -1};
    int np = 1;
    for (;; ++i) {
        if (i == len) return KD_MORE;
        int c = buf[i];
        if (c >= '0' && c <= '9') {
            int v = (param[np - 1] < 0 ? 0 : param[np - 1]) * 10 + c - '0';
            if (v > PARAMMAX) return KD_NOMATCH;
            param[np - 1] = v;
        } else if (c == ';') {
            if (np == NPARAMS) return KD_NOMATCH;
            ++np;
        } else {
            break;
        }
    }
    int final = buf[i];
    int used = i + 1;
    int k = 0;
    if ((k = letterkey(final)) != 0) {
        // CSI A or CSI 1;m A.
        bool plain = np == 1 && param[0] < 0;
        bool withmod = np == 2 && (param[0] < 0 || param[0] == 1);
        if (!plain && !withmod) return KD_NOMATCH;
        *key = k;
        return modify(param[1], key) ? used : KD_NOMATCH;
    }
    if ((k = rxvtarrow(final)) != 0) {
        // rxvt Shift+arrow: CSI a .. CSI d.
        if (np != 1 || param[0] >= 0) return KD_NOMATCH;
        *key = k;
        return used;
    }
    if (final == '~' && np == 1 && (param[0] == 200 || param[0] == 201)) {
        *key = param[0] == 200 ? KEY_PASTE : KEY_PASTEEND;
        return used;
    }
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        k = tildekey(param[0]);
        if (k == 0) return KD_NOMATCH;
        *key = k;
        if (final == '~') return modify(param[1], key) ? used : KD_NOMATCH;
        if (np != 1) return KD_NOMATCH;
        // rxvt: ^ Ctrl, $ Shift, @ Ctrl+Shift.
        if (final != '$') *key |= KEY_CTRL;
        return used;
    }
    return KD_NOMATCH;
}

// ESC O ...: an optional modifier digit, then the final letter.
int ss3(const unsigned char *buf, int len, int *key) {
    if (len < 3) return KD_MORE;
    int i = 2;
    int mod = -1;
    if (buf[i] >= '1' && buf[i] <= '9') {
        mod = buf[i] - '0';
        if (len < 4) return KD_MORE;
        ++i;
    }
    int k = letterkey(buf[i]);
    if (k == 0 && mod < 0 && (k = rxvtarrow(buf[i])) != 0) k |= KEY_CTRL;
    if (k == 0) return KD_NOMATCH;
    *key = k;
    return modify(mod, key) ? i + 1 : KD_NOMATCH;
}

} // namespace

int keydecode(const unsigned char *buf, int len, int *key) {
    if (len < 1 || buf[0] != 0x1B) return KD_NOMATCH;
    if (len < 2) return KD_MORE;
    if (buf[1] == '[') return csi(buf, len, key);
    if (buf[1] == 'O') return ss3(buf, len, key);
    return KD_NOMATCH;
}
