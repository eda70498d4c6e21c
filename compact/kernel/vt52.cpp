// The vt52 driver: the VT52-style terminal with line insertion and deletion and
// reverse video. It has no scrolling region, so a band insertion deletes the band's
// last lines first and a band deletion inserts blank lines at its end, which keeps
// the rows below the band in place. Its input bytes are keys as they come.
#include "kernel/kernel.h"

namespace {

void move(int row, int col) {
    ttputc(0x1B);
    ttputc('Y');
    ttputc(row + 32);
    ttputc(col + 32);
}

void eeol() {
    ttputs("\033K");
}

void eeop() {
    ttputs("\033J");
}

void colour(int c) {
    if (c == COLOUR_TEXT)
        ttputs("\033q");
    else if (c == COLOUR_MODE)
        ttputs("\033p");
}

// Sends n copies of ESC and the letter.
void repeat(int n, char letter) {
    for (int i = 0; i < n; ++i) {
        ttputc(0x1B);
        ttputc(letter);
    }
}

void insl(int row, int bot, int n) {
    ttmove(bot + 1 - n, 0);
    repeat(n, 'M');
    ttmove(row, 0);
    repeat(n, 'L');
}

void dell(int row, int bot, int n) {
    ttmove(row, 0);
    repeat(n, 'M');
    ttmove(bot + 1 - n, 0);
    repeat(n, 'L');
}

void noregion(int, int) {}

void nothing() {}

void costs() {
    tceeol = 2;
    tcinsl = 11;
    tcdell = 11;
}

const char *const names[32] = {};

} // namespace

const TermDriver vt52driver = {
    "vt52", "",       "",      move,    eeol,  eeop,  colour,  insl,
    dell,   noregion, nothing, nothing, costs, names, nothing, false,
};
