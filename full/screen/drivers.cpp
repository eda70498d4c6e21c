// The two terminal drivers: ansi (ECMA-48 / xterm sequences, the alternate screen,
// special keys decoded from their escape sequences) and vt52 (the VT52-style terminal,
// whose special keys arrive as bytes with the top bit set). Both write through the
// buffered byte layer and share its colour bookkeeping.
#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdio>
#include <cstring>

// Operations common to both drivers.

static void opencommon() {
    std::strcpy(sres, "NORMAL");
    has_reverse = TRUE;
    ttopen();
}

static void putbyte(int c) {
    msgwritten(c);
    ttputc(c);
}

static void beep() {
    ttputc(7);
    ttflush();
}

static int setresolution(const char *) {
    return TRUE;
}

// The ansi driver.

// The alternate screen, and bracketed paste so that pasted text is told from keys.
static const char ANSI_ENTER[] = "\x1b[?1049h\x1b[?2004h";
static const char ANSI_LEAVE[] = "\x1b[0m\x1b[?2004l\x1b[?1049l";

static void ansiopen() {
    opencommon();
    ttputs(ANSI_ENTER);
    ttchannel->restore_bytes(ANSI_LEAVE, ANSI_ENTER);
}

static void ansiclose() {
    ttputs(ANSI_LEAVE);
    ttflush();
    ttchannel->restore_bytes(nullptr, nullptr);
    cur_fore = cur_back = -1;
    ttclose();
}

static void ansikeyopen() {
    ttchannel->raw(true);
}

static void ansikeyclose() {
    ttflush();
    ttchannel->raw(false);
}

// Reads one key: a byte as itself unless it starts the escape sequence of a special
// key. Bytes that do not complete a known sequence within the escape delay are
// delivered one by one, so ESC stays the meta prefix. A paste comes as KEY_PASTE with
// its text read; the end of a paste without its start is passed over.
static int ansikey();
static int ansigetkey() {
    for (;;) {
        const int c = ansikey();
        if (c == KEY_PASTE) ttreadpaste();
        if (c != KEY_PASTE_END) return c;
    }
}

static int ansikey() {
    int c = ttgetc(-1);
    if (c != 27) return c;
    unsigned char buf[32];
    int n = 0;
    buf[n++] = 27;
    for (;;) {
        KeyDecode d = keydecode(buf, n);
        if (d.status == KEYDEC_MATCH) {
            int rest[32];
            for (int i = d.used; i < n; ++i) rest[i - d.used] = buf[i];
            ttunget(rest, n - d.used);
            return d.key;
        }
        int next = TT_TIMEOUT;
        if (d.status == KEYDEC_MORE && n < static_cast<int>(sizeof buf))
            next = ttgetc(ttescdelay());
        if (next < 0 || next > 255) {
            int rest[33];
            for (int i = 1; i < n; ++i) rest[i - 1] = buf[i];
            int m = n - 1;
            if (next >= 0) rest[m++] = next;
            ttunget(rest, m);
            return 27;
        }
        buf[n++] = static_cast<unsigned char>(next);
    }
}

static void ansimove(int row, int col) {
    char seq[32];
    std::snprintf(seq, sizeof seq, "\x1b[%d;%dH", row + 1, col + 1);
    ttputs(seq);
}

static void ansieeol() {
    msgerased(false);
    ttputs("\x1b[K");
}

static void ansisendpair(int fore, int back) {
    char seq[16];
    std::snprintf(seq, sizeof seq, "\x1b[3%d;4%dm", fore, back);
    ttputs(seq);
}

static void ansifore(int colour) {
    ttcolour(&cur_fore, colour, ansisendpair);
}
static void ansiback(int colour) {
    ttcolour(&cur_back, colour, ansisendpair);
}

static void ansieeop() {
    ansifore(global_fore);
    ansiback(global_back);
    msgerased(true);
    ttputs("\x1b[J");
}

// The band becomes the scrolling region; lines deleted at its top move it up, lines
// inserted there move it down. The region is the whole screen again afterwards.
static void ansiscroll(int top, int bottom, int n) {
    char seq[64];
    std::snprintf(seq, sizeof seq, "\x1b[%d;%dr\x1b[%d;1H\x1b[%d%c\x1b[r", top + 1, bottom + 1,
                  top + 1, n > 0 ? n : -n, n > 0 ? 'M' : 'L');
    ttputs(seq);
}

const Terminal ansiterm = {
    23,           23,         80,         80,        8,
    64,           100,        ansiopen,   ansiclose, ansikeyopen,
    ansikeyclose, ansigetkey, putbyte,    ttflush,   ansimove,
    ansieeol,     ansieeop,   beep,       ttreverse, setresolution,
    ansifore,     ansiback,   ansiscroll,
};

// The vt52 driver.

static const char VT52_RESET[] = "\x1bz";
static const char VT52_KEYS[] = "\x1b=\x1by?"; // the keypad and cursor keys in their modes

static void vt52open() {
    opencommon();
    ttchannel->restore_bytes(VT52_RESET, VT52_KEYS);
}

static void vt52close() {
    ttputs(VT52_RESET);
    ttflush();
    ttchannel->restore_bytes(nullptr, nullptr);
    ttclose();
}

static void vt52keyopen() {
    ttchannel->raw(true);
    ttputs(VT52_KEYS);
}

static void vt52keyclose() {
    ttputs(VT52_RESET);
    ttflush();
    ttchannel->raw(false);
}

// Reads one key: bytes with the top bit set are the terminal's special keys.
static int vt52getkey() {
    int c = ttgetc(-1);
    if (c < 128 || c > 255) return c;
    int b = c & 127;
    return b < 32 ? KEY_FN | KEY_CTRL | (b + 64) : KEY_FN | b;
}

static void vt52move(int row, int col) {
    ttputc(27);
    ttputc('Y');
    ttputc(row + 32);
    ttputc(col + 32);
}

static void vt52eeol() {
    msgerased(false);
    ttputs("\x1bK");
}

static void vt52sendpair(int fore, int back) {
    ttputc(27);
    ttputc('m');
    ttputc(fore + 48);
    ttputc(back + 48);
}

static void vt52fore(int colour) {
    ttcolour(&cur_fore, colour, vt52sendpair);
}
static void vt52back(int colour) {
    ttcolour(&cur_back, colour, vt52sendpair);
}

static void vt52eeop() {
    vt52fore(global_fore);
    vt52back(global_back);
    msgerased(true);
    ttputs("\x1bJ");
}

const Terminal vt52term = {
    23,           23,         80,       80,        8,
    64,           100,        vt52open, vt52close, vt52keyopen,
    vt52keyclose, vt52getkey, putbyte,  ttflush,   vt52move,
    vt52eeol,     vt52eeop,   beep,     ttreverse, setresolution,
    vt52fore,     vt52back,   nullptr,
};
