// The terminal operations above the drivers: the remembered cursor and colour, the
// output buffer written with one call at each flush, and the key reader that turns
// the input bytes into keys (decoding special-key sequences for drivers that have
// them) and notices resizes while it waits.
#include "kernel/kernel.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

int nrow;
int ncol;
bool resized = false;
int ttrow = 1000;
int ttcol = 1000;
int tthue = COLOUR_NONE;
int tceeol;
int tcinsl;
int tcdell;
const char *keystrings[32];
std::string pastetext;

namespace {

constexpr int NROWMIN = 3; // a text row, its mode line and the echo line
constexpr int NCOLMIN = 10;
constexpr int ESCDELAYDEF = 25; // ms to wait for the rest of a key sequence

TermIO *io;             // the transport chosen by ttsetup
const TermDriver *drv;  // the protocol chosen by ttsetup
std::string obuf;       // output not yet written
unsigned char ibuf[16]; // input bytes read but not yet delivered
int ilen;
int escdelay = ESCDELAYDEF;
bool lastraw; // the last ttgetc() returned a raw byte in the range of the special keys

// Reads the terminal's size into nrow and ncol, within the least usable size.
void readsize() {
    int rows = 0;
    int cols = 0;
    io->size(&rows, &cols);
    nrow = rows < NROWMIN ? NROWMIN : rows;
    ncol = cols < NCOLMIN ? NCOLMIN : cols;
    drv->costs();
}

// The waiting time for the rest of a sequence: ESCDELAY when it is a valid number.
int getescdelay() {
    const char *s = std::getenv("ESCDELAY");
    if (s == nullptr || *s == '\0') return ESCDELAYDEF;
    char *end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end != '\0' || v < 0 || v > 10000) return ESCDELAYDEF;
    return static_cast<int>(v);
}

// A band of one row has nothing to scroll: the row is only erased. TRUE when so.
bool onerow(int row, int bot) {
    if (row != bot) return false;
    ttmove(row, 0);
    tteeol();
    return true;
}

// Removes n delivered bytes from the front of the input buffer.
void drop(int n) {
    std::memmove(ibuf, ibuf + n, ilen - n);
    ilen -= n;
}

// Flushes, then reads one more byte into the input buffer; false when none came
// within timeout ms. A resize seen meanwhile is applied and reading goes on.
bool fill(int timeout) {
    for (;;) {
        ttflush();
        int b = io->read(timeout);
        if (b == TT_TIMEOUT) return false;
        if (b == TT_RESIZED) {
            ttresize();
            vtresize(nrow, ncol);
            resized = true;
            eredraw();
            continue;
        }
        ibuf[ilen++] = static_cast<unsigned char>(b);
        return true;
    }
}

// The next input byte, or TT_TIMEOUT when none came within timeout ms.
int nextbyte(int timeout) {
    if (ilen == 0 && !fill(timeout)) return TT_TIMEOUT;
    const int c = ibuf[0];
    drop(1);
    return c;
}

// Reads the text of a paste whose start was just read into pastetext, up to its end
// sequence or until nothing comes for PASTEWAIT ms.
void readpaste() {
    static const char END[] = "\x1b[201~";
    constexpr size_t ENDLEN = sizeof END - 1;
    pastetext.clear();
    bool cr = false; // the byte before was a CR, so an LF now ends the same line
    for (int c; (c = nextbyte(PASTEWAIT)) != TT_TIMEOUT;) {
        if (c == '\n' && cr) {
            cr = false;
            continue;
        }
        cr = c == '\r';
        pastetext += static_cast<char>(cr ? '\n' : c);
        const size_t n = pastetext.size();
        if (c == '~' && n >= ENDLEN && pastetext.compare(n - ENDLEN, ENDLEN, END) == 0) {
            pastetext.resize(n - ENDLEN);
            break;
        }
    }
    // A long paste is held at its size, not at the last doubling of its area.
    pastetext.shrink_to_fit();
}

} // namespace

void ttsetup(TermIO *tio, const TermDriver *driver) {
    io = tio;
    drv = driver;
    ilen = 0;
    obuf.clear();
    for (int i = 0; i < 32; ++i) keystrings[i] = driver->names[i];
}

const TermDriver *ttdriverfor(const char *term) {
    if (term != nullptr && std::strncmp(term, "vt52", 4) == 0) return &vt52driver;
    return &ansidriver;
}

void ttopen() {
    drv->reset();
    io->open(drv->enter, drv->leave);
    ttputs(drv->enter);
    ttrow = 1000;
    ttcol = 1000;
    tthue = COLOUR_NONE;
    escdelay = getescdelay();
    readsize();
}

void ttclose() {
    if (io == nullptr) return;
    ttnowindow();
    ttflush();
    io->close();
}

void ttinit() {}

void tttidy() {}

void ttresize() {
    int oldrow = nrow;
    int oldcol = ncol;
    readsize();
    if (nrow != oldrow || ncol != oldcol) ttnowindow();
}

void ttflush() {
    if (obuf.empty()) return;
    io->write(obuf.data(), static_cast<int>(obuf.size()));
    obuf.clear();
}

void ttykeymapinit() {
    drv->keymap();
}

void ttwindow(int top, int bot) {
    drv->window(top, bot);
}

void ttnowindow() {
    drv->nowindow();
}

void ttmove(int row, int col) {
    if (row == ttrow && col == ttcol) return;
    if (row > nrow) row = nrow;
    if (col > ncol) col = ncol;
    drv->move(row, col);
    ttrow = row;
    ttcol = col;
}

void tteeol() {
    // With the cursor past the last column there is nothing to erase; a terminal that
    // holds its cursor on the last column after writing there would erase that cell.
    if (ttcol >= ncol) return;
    drv->eeol();
}

void tteeop() {
    drv->eeop();
}

void ttbeep() {
    ttputc(0x07);
    ttflush();
}

void ttinsl(int row, int bot, int n) {
    if (!onerow(row, bot)) drv->insl(row, bot, n);
}

void ttdell(int row, int bot, int n) {
    if (!onerow(row, bot)) drv->dell(row, bot, n);
}

void ttcolor(int colour) {
    if (colour == tthue) return;
    drv->colour(colour);
    tthue = colour;
}

void ttputc(int c) {
    obuf.push_back(static_cast<char>(c));
}

void ttputs(const char *s) {
    obuf.append(s);
}

int ttgetc() {
    for (;;) {
        if (ilen == 0) {
            fill(-1);
            continue;
        }
        int c = ibuf[0];
        lastraw = false;
        if (!drv->decode) {
            drop(1);
            return c;
        }
        if (c != 0x1B) {
            drop(1);
            // A byte in the range of the special-key codes (a UTF-8 continuation byte,
            // say) is a character of a reply or a quoted character, never a key.
            lastraw = c >= 0x80 && c <= 0x9F;
            return c;
        }
        int k = 0;
        int used = keydecode(ibuf, ilen, &k);
        if (used > 0) {
            drop(used);
            if (k == KEY_PASTEEND) continue;
            if (k == KEY_PASTE) readpaste();
            return k;
        }
        if (used == KD_MORE && ilen < static_cast<int>(sizeof ibuf) && fill(escdelay)) continue;
        // Not a known sequence: the ESC goes on alone, the rest byte by byte.
        drop(1);
        return c;
    }
}

bool abortpending() {
    static std::chrono::steady_clock::time_point lastlook;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastlook < std::chrono::milliseconds(20)) return false;
    lastlook = now;
    for (;;) {
        for (int i = 0; i < ilen; ++i) {
            if (ibuf[i] != 0x07) continue;
            drop(i + 1);
            ctrlg(FALSE, 0, KEY_INTERNAL);
            eprintf("[Aborted]");
            return true;
        }
        if (ilen == static_cast<int>(sizeof ibuf) || !fill(0)) return false;
    }
}

int getkbd() {
    for (;;) {
        int c = ttgetc();
        if (lastraw) continue;
        keybytes[0] = static_cast<unsigned char>(c);
        nkeybytes = 1;
        if (c < 0xA0 || c > 0xFF) return c;
        nkeybytes = ttgetrest(c, keybytes);
        if (nkeybytes != 0) return c;
    }
}

int ttgetrest(int c, unsigned char *bytes) {
    bytes[0] = static_cast<unsigned char>(c);
    if (!utf8mode) return 1;
    const int need = leadlen(c);
    if (need == 1) return c < 0x80 ? 1 : 0;
    for (int i = 1; i < need; ++i) {
        if (ilen < i && !fill(escdelay)) return 0;
        if ((ibuf[i - 1] & 0xC0) != 0x80) return 0;
        bytes[i] = ibuf[i - 1];
    }
    int len;
    if (chardecode(bytes, need, &len) < 0) return 0;
    drop(need - 1);
    return need;
}

bool ttpending() {
    return ilen > 0 || io->pending();
}

bool ttspecial(int c) {
    if (lastraw) return false;
    int b = c & ~(KEY_CTRL | KEY_META);
    return b >= 0x80 && b <= 0x9F && keystrings[b - 0x80] != nullptr;
}
