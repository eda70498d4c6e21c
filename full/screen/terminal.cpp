// The terminal record and its globals, the choice of driver, and the byte layer shared
// by the drivers: buffered output written with one call per flush, input with held
// values in front of the device, the resize check at every key wait, and the colour
// bookkeeping that suppresses unchanged colour pairs.
#include "screen/screen.h"

#include <cstdlib>
#include <cstring>
#include <deque>

Terminal terminal = ansiterm;

int ttrow = TT_LOST, ttcol = TT_LOST;
int cur_fore = -1, cur_back = -1;
int has_reverse = 0;
char sres[NSRES] = "";
int colour_map[NCOLOURS] = {0, 2, 4, 6, 1, 3, 5, 7};

void (*resize_hook)(int rows, int cols) = nullptr;

const TtyChannel *ttchannel = &ttydevice;

static std::string outbuf;   // output not yet written
static std::deque<int> held; // input values put back in front of the device

// The terminal colour codes of each driver: the VT52-style terminal's own order, and
// the ECMA-48 order, which is the order of the colour indices.
static const int vt52colours[NCOLOURS] = {0, 2, 4, 6, 1, 3, 5, 7};
static const int ansicolours[NCOLOURS] = {0, 1, 2, 3, 4, 5, 6, 7};

void ttuse(const char *term, const TtyChannel *channel) {
    bool vt52 = term != nullptr && std::strncmp(term, "vt52", 4) == 0;
    int rows = terminal.max_rows, cols = terminal.max_cols;
    terminal = vt52 ? vt52term : ansiterm;
    terminal.max_rows = terminal.screen_rows = rows;
    terminal.max_cols = terminal.screen_cols = cols;
    std::memcpy(colour_map, vt52 ? vt52colours : ansicolours, sizeof colour_map);
    ttchannel = channel;
    cur_fore = cur_back = -1;
    outbuf.clear();
    held.clear();
}

void ttselect(const char *term) {
    ttuse(term, &ttydevice);
}

// Sets the four size fields for a terminal of rows x cols, the message line included,
// and the horizontal scroll margin and step that go with the width as the screen width
// command sets them (8 and 64 for 80 columns): the fixed 80-column values would put the
// cursor of a scrolled line off a narrower screen.
static void setsize(int rows, int cols) {
    terminal.max_rows = terminal.screen_rows = rows - 1;
    terminal.max_cols = terminal.screen_cols = cols;
    terminal.margin = cols / 10;
    terminal.scroll_size = cols - 2 * terminal.margin;
}

void ttopen() {
    ttrow = ttcol = TT_LOST;
    int rows, cols;
    ttchannel->open(&rows, &cols);
    setsize(rows, cols);
}

void ttclose() {
    ttflush();
}

void ttputc(int c) {
    outbuf.push_back(static_cast<char>(c));
}

void ttputs(const char *s) {
    outbuf.append(s);
}

void ttflush() {
    if (outbuf.empty()) return;
    ttchannel->write(outbuf.data(), outbuf.size());
    outbuf.clear();
}

int ttpending() {
    return !held.empty() || ttchannel->ready();
}

void ttunget(const int *values, int n) {
    for (int i = n - 1; i >= 0; --i) held.push_front(values[i]);
}

int ttgetc(int timeout_ms) {
    if (!held.empty()) {
        int c = held.front();
        held.pop_front();
        return c;
    }
    for (;;) {
        ttflush();
        int c = ttchannel->read(timeout_ms);
        if (c != TT_RESIZED) return c;
        if (resize_hook != nullptr) {
            int rows, cols;
            ttchannel->size(&rows, &cols);
            msgresize(rows, cols);
        }
    }
}

int ttescdelay() {
    const char *s = std::getenv("ESCDELAY");
    if (s == nullptr || *s == '\0') return 25;
    char *end;
    long ms = std::strtol(s, &end, 10);
    if (*end != '\0' || ms < 0) return 25;
    return ms > 10000 ? 10000 : static_cast<int>(ms);
}

void ttcolour(int *half, int colour, void (*send)(int fore, int back)) {
    if (colour < 0 || colour >= NCOLOURS || colour == *half) return;
    *half = colour;
    if (cur_fore < 0 || cur_fore >= NCOLOURS || cur_back < 0 || cur_back >= NCOLOURS) return;
    send(colour_map[cur_fore], colour_map[cur_back]);
}

void ttreverse(int state) {
    int fore = cur_fore, back = cur_back;
    cur_fore = cur_back = -1;
    if (state) {
        fore = 0;
        back = 7;
    }
    terminal.set_fore(fore);
    terminal.set_back(back);
}
