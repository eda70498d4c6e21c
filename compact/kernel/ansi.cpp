// The ansi driver: ECMA-48 / xterm sequences. The alternate screen is entered when
// the terminal opens; line insertion and deletion use a scrolling region over the
// band with CSI n L / CSI n M, so the rows below the band stay where they are.
#include "kernel/kernel.h"

#include <cstdio>

namespace {

int regtop = -1; // the scrolling region set on the terminal, -1 when none
int regbot = -1;

// Sends CSI <n><final>, leaving out a count of 1.
void sendcount(int n, char final) {
    char s[24];
    if (n == 1)
        std::snprintf(s, sizeof s, "\033[%c", final);
    else
        std::snprintf(s, sizeof s, "\033[%d%c", n, final);
    ttputs(s);
}

// The cursor address sequence of (row, col), 1-based on the wire.
int cupseq(char *s, int size, int row, int col) {
    return std::snprintf(s, size, "\033[%d;%dH", row + 1, col + 1);
}

// The scrolling region sequence of rows top..bot.
int regionseq(char *s, int size, int top, int bot) {
    return std::snprintf(s, size, "\033[%d;%dr", top + 1, bot + 1);
}

void move(int row, int col) {
    char s[32];
    cupseq(s, sizeof s, row, col);
    ttputs(s);
}

void eeol() {
    ttputs("\033[K");
}

void eeop() {
    ttputs("\033[J");
}

void colour(int c) {
    if (c == COLOUR_TEXT)
        ttputs("\033[0m");
    else if (c == COLOUR_MODE)
        ttputs("\033[7m");
}

// Setting or clearing a region homes the terminal cursor, so its place is unknown.
void window(int top, int bot) {
    if (top == regtop && bot == regbot) return;
    char s[32];
    regionseq(s, sizeof s, top, bot);
    ttputs(s);
    regtop = top;
    regbot = bot;
    ttrow = 1000;
    ttcol = 1000;
}

// A terminal just opened has no region.
void reset() {
    regtop = -1;
    regbot = -1;
}

void nowindow() {
    if (regtop < 0) return;
    ttputs("\033[r");
    regtop = -1;
    regbot = -1;
    ttrow = 1000;
    ttcol = 1000;
}

void insl(int row, int bot, int n) {
    window(row, bot);
    ttmove(row, 0);
    sendcount(n, 'L');
}

void dell(int row, int bot, int n) {
    window(row, bot);
    ttmove(row, 0);
    sendcount(n, 'M');
}

// The cost of one line insertion or deletion is what a band in the middle of the
// screen needs: its region, the cursor address and the one-line sequence.
void costs() {
    char s[32];
    int mid = (nrow - 2) / 2;
    int bytes = regionseq(s, sizeof s, mid, nrow - 2) + cupseq(s, sizeof s, mid, 0) + 3;
    tceeol = 3;
    tcinsl = bytes;
    tcdell = bytes;
}

const char *const names[32] = {
    nullptr, "Up", "Down", "Right", "Left", "Home", "End", "PgUp", "PgDn", "Insert", "Delete", "F1",
    "F2",    "F3", "F4",   "F5",    "F6",   "F7",   "F8",  "F9",   "F10",  "F11",    "F12",
};

void keymap() {
    keydup(KEY_UP, "back-line");
    keydup(KEY_DOWN, "forw-line");
    keydup(KEY_LEFT, "back-char");
    keydup(KEY_RIGHT, "forw-char");
    keydup(KEY_HOME, "goto-bol");
    keydup(KEY_END, "goto-eol");
    keydup(KEY_PGUP, "back-page");
    keydup(KEY_PGDN, "forw-page");
    keydup(KEY_DELETE, "forw-del-char");
    keydup(KEY_CTRL | KEY_LEFT, "back-word");
    keydup(KEY_CTRL | KEY_RIGHT, "forw-word");
    keydup(KEY_CTRL | KEY_HOME, "goto-bob");
    keydup(KEY_CTRL | KEY_END, "goto-eob");
    keydup(KEY_F1, "display-bindings");
}

} // namespace

const TermDriver ansidriver = {
    "ansi",
    "\033[?1049h\033[?2004h",
    "\033[r\033[0m\033[?2004l\033[?1049l",
    move,
    eeol,
    eeop,
    colour,
    insl,
    dell,
    window,
    nowindow,
    reset,
    costs,
    names,
    keymap,
    true,
};
