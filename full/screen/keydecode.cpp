// Decoding of the escape sequences that terminals send for special keys, as a pure
// function over bytes. Every key is delivered as KEY_FN with the PC scan code of the
// key (and of its Shift, Ctrl and Alt forms), which is what the default bindings use.
#include "command/command.h"
#include "screen/screen.h"

namespace {

enum Special { HOME, UP, PGUP, LEFT, RIGHT, END, DOWN, PGDN, INS, DEL, F1 };
enum Modifier { PLAIN, SHIFT, CTRL, ALT };

// PC scan codes of each key: plain, Shift, Ctrl, Alt. Shift does not change the cursor
// and editing keys on a PC keyboard.
struct ScanCodes {
    int code[4];
};
const ScanCodes scancodes[] = {
    {{0x47, 0x47, 0x77, 0x97}}, // Home
    {{0x48, 0x48, 0x8D, 0x98}}, // Up
    {{0x49, 0x49, 0x84, 0x99}}, // PgUp
    {{0x4B, 0x4B, 0x73, 0x9B}}, // Left
    {{0x4D, 0x4D, 0x74, 0x9D}}, // Right
    {{0x4F, 0x4F, 0x75, 0x9F}}, // End
    {{0x50, 0x50, 0x91, 0xA0}}, // Down
    {{0x51, 0x51, 0x76, 0xA1}}, // PgDn
    {{0x52, 0x52, 0x92, 0xA2}}, // Insert
    {{0x53, 0x53, 0x93, 0xA3}}, // Delete
    {{0x3B, 0x54, 0x5E, 0x68}}, // F1
    {{0x3C, 0x55, 0x5F, 0x69}}, // F2
    {{0x3D, 0x56, 0x60, 0x6A}}, // F3
    {{0x3E, 0x57, 0x61, 0x6B}}, // F4
    {{0x3F, 0x58, 0x62, 0x6C}}, // F5
    {{0x40, 0x59, 0x63, 0x6D}}, // F6
    {{0x41, 0x5A, 0x64, 0x6E}}, // F7
    {{0x42, 0x5B, 0x65, 0x6F}}, // F8
    {{0x43, 0x5C, 0x66, 0x70}}, // F9
    {{0x44, 0x5D, 0x67, 0x71}}, // F10
    {{0x85, 0x87, 0x89, 0x8B}}, // F11
    {{0x86, 0x88, 0x8A, 0x8C}}, // F12
};

// The key of a VT220-style "CSI number ~" sequence, or -1. Numbers 25 to 34 are the
// F13 to F20 that VT220, rxvt and the Linux console send for Shift+F3 to Shift+F10
// (their Shift+F1 and Shift+F2 are the same bytes as F11 and F12).
struct TildeKey {
    int number;
    int key;
    bool shifted;
};
const TildeKey tildekeys[] = {
    {1, HOME, false},    {2, INS, false},     {3, DEL, false},      {4, END, false},
    {5, PGUP, false},    {6, PGDN, false},    {7, HOME, false},     {8, END, false},
    {11, F1, false},     {12, F1 + 1, false}, {13, F1 + 2, false},  {14, F1 + 3, false},
    {15, F1 + 4, false}, {17, F1 + 5, false}, {18, F1 + 6, false},  {19, F1 + 7, false},
    {20, F1 + 8, false}, {21, F1 + 9, false}, {23, F1 + 10, false}, {24, F1 + 11, false},
    {25, F1 + 2, true},  {26, F1 + 3, true},  {28, F1 + 4, true},   {29, F1 + 5, true},
    {31, F1 + 6, true},  {32, F1 + 7, true},  {33, F1 + 8, true},   {34, F1 + 9, true},
};

// The modifier of an xterm modifier parameter: 1 plus the sum of 1 Shift, 2 Alt,
// 4 Ctrl (8 Meta, taken as Alt). Ctrl wins over Alt, Alt over Shift.
Modifier xtermmodifier(int param) {
    if (param < 2) return PLAIN;
    int bits = param - 1;
    if (bits & 4) return CTRL;
    if (bits & (2 | 8)) return ALT;
    return SHIFT;
}

KeyDecode match(int key, Modifier mod, int used) {
    return {KEYDEC_MATCH, KEY_FN | scancodes[key].code[mod], used};
}

KeyDecode none() {
    return {KEYDEC_NONE, 0, 0};
}

// The key of a cursor-key final byte (A B C D H F), or -1.
int cursorkey(int final) {
    switch (final) {
    case 'A': return UP;
    case 'B': return DOWN;
    case 'C': return RIGHT;
    case 'D': return LEFT;
    case 'H': return HOME;
    case 'F': return END;
    default: return -1;
    }
}

// The key of an rxvt modified-arrow final byte (a b c d), or -1.
int rxvtarrow(int final) {
    switch (final) {
    case 'a': return UP;
    case 'b': return DOWN;
    case 'c': return RIGHT;
    case 'd': return LEFT;
    default: return -1;
    }
}

constexpr int MAXPARAMS = 2;
constexpr int MAXPARAM = 1000;
constexpr int MAXSEQ = 16;

} // namespace

KeyDecode keydecode(const unsigned char *buf, size_t n) {
    if (n == 0 || buf[0] != 27) return none();
    if (n == 1) return {KEYDEC_MORE, 0, 0};
    int intro = buf[1];
    if (intro != '[' && intro != 'O') return none();

    size_t i = 2;
    if (intro == '[' && n > 2 && buf[2] == '[') { // Linux console F1 to F5: ESC [ [ A..E
        if (n == 3) return {KEYDEC_MORE, 0, 0};
        if (buf[3] >= 'A' && buf[3] <= 'E') return match(F1 + (buf[3] - 'A'), PLAIN, 4);
        return none();
    }

    int param[MAXPARAMS] = {-1, -1};
    int nparams = 0; // parameters started so far
    for (;; ++i) {
        // A sequence longer than any known one is none, however many bytes are there:
        // a key must decode alike whether its bytes come at once or one by one.
        if (i >= MAXSEQ) return none();
        if (i >= n) return {KEYDEC_MORE, 0, 0};
        int c = buf[i];
        if (c >= '0' && c <= '9') {
            if (nparams == 0) nparams = 1;
            int &p = param[nparams - 1];
            p = (p < 0 ? 0 : p * 10) + (c - '0');
            if (p > MAXPARAM) return none();
        } else if (c == ';') {
            if (nparams == 0) nparams = 1;
            if (nparams == MAXPARAMS) return none();
            ++nparams;
        } else {
            break;
        }
    }
    int final = buf[i];
    int used = static_cast<int>(i) + 1;
    // The modifier: xterm puts it in the second parameter (CSI 1;5A), older forms in
    // the only one (SS3 5A).
    Modifier mod = xtermmodifier(nparams == 2 ? param[1] : param[0]);

    if (int key = cursorkey(final); key >= 0) return match(key, mod, used);
    if (final >= 'P' && final <= 'S') {
        if (intro == '[' && nparams == 0) return none();
        return match(F1 + (final - 'P'), mod, used);
    }
    if (intro == '[' && final == 'Z' && nparams == 0) // Shift+Tab: PC scan code 0x0F
        return {KEYDEC_MATCH, KEY_FN | KEY_CTRL | (0x0F + 0x40), used};
    if (int key = rxvtarrow(final); key >= 0 && nparams == 0)
        return match(key, intro == '[' ? SHIFT : CTRL, used);
    if (intro == '[' && final == '~' && nparams == 1 && (param[0] == 200 || param[0] == 201))
        return {KEYDEC_MATCH, param[0] == 200 ? KEY_PASTE : KEY_PASTE_END, used};
    if (intro == '[' && (final == '~' || final == '^' || final == '$' || final == '@')) {
        if (final == '^' || final == '@')
            mod = CTRL;
        else if (final == '$')
            mod = SHIFT;
        else if (nparams != 2)
            mod = PLAIN;
        for (const TildeKey &t : tildekeys) {
            if (t.number != param[0]) continue;
            if (t.shifted && mod == PLAIN) mod = SHIFT;
            return match(t.key, mod, used);
        }
    }
    return none();
}
