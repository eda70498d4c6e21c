// Filling the virtual screen: the virtual cursor and characters as they are shown.
// How wide a character is and how it is shown comes from the kernel's encoding.
#include "display/display.h"

#include "kernel/kernel.h"

#include <cstring>

void vtmove(int row, int col) {
    vtrow = row;
    vtcol = col;
}

namespace {

// Ends the row: "$" in the last column, and a blank before it where it took the
// place of the second half of a wide character.
void putdollar(VideoRow *vp) {
    if (ncol >= 2 && coveredcell(vp->text[ncol - 1])) vp->text[ncol - 2] = bytecell(' ');
    vp->text[ncol - 1] = bytecell('$');
    vtcol = ncol;
}

// Puts "<XX>" for byte b.
void puthex(int b) {
    static const char digits[] = "0123456789ABCDEF";
    vtputc('<');
    vtputc(digits[b >> 4]);
    vtputc(digits[b & 0x0F]);
    vtputc('>');
}

// Adds the bytes of a zero-width character to the column before the virtual
// cursor (the first column of a wide character there); dropped when they do not fit.
void attach(VideoRow *vp, const unsigned char *p, int len) {
    int col = vtcol - 1;
    if (col > 0 && coveredcell(vp->text[col])) --col;
    Cell &k = vp->text[col];
    int used = 0;
    while (used < CELLBYTES && k.bytes[used] != '\0') ++used;
    if (used + len > CELLBYTES) return;
    for (int i = 0; i < len; ++i) k.bytes[used + i] = static_cast<char>(p[i]);
}

} // namespace

void vtputc(int c) {
    VideoRow *vp = vscreen[vtrow];
    if (vtcol >= ncol) {
        putdollar(vp);
    } else if (c == '\t') {
        do vtputc(' ');
        while (vtcol % 8 != 0 && vtcol < ncol);
    } else if (cictrl(c)) {
        vtputc('^');
        vtputc(c ^ 0x40);
    } else if (c >= 0x80 && (utf8mode || c <= 0x9F)) {
        puthex(c);
    } else {
        vp->text[vtcol++] = bytecell(c);
    }
}

int vtputchar(const unsigned char *p, int n) {
    VideoRow *vp = vscreen[vtrow];
    const int b = p[0];
    if (b >= 0x20 && b < 0x7F) { // the common case first
        if (vtcol >= ncol) {
            putdollar(vp);
            return 0;
        }
        vp->text[vtcol++] = bytecell(b);
        return 1;
    }
    const Glyph g = glyphof(p, n);
    if (g.kind == GLYPH_TEXT && g.width == 0 && vtcol > 0) {
        attach(vp, p, g.len);
        return g.len;
    }
    if (vtcol >= ncol) {
        putdollar(vp);
        return 0;
    }
    if (g.kind == GLYPH_HEX) {
        for (int i = 0; i < g.len; ++i) puthex(p[i]);
        return g.len;
    }
    if (g.kind != GLYPH_TEXT) {
        vtputc(b);
        return 1;
    }
    if (g.width == 2 && vtcol == ncol - 1) { // a wide character is not cut in halves
        putdollar(vp);
        return 0;
    }
    Cell k{};
    int at = 0;
    if (g.width == 0) k.bytes[at++] = ' '; // nothing before it to be drawn with
    for (int i = 0; i < g.len; ++i) k.bytes[at++] = static_cast<char>(p[i]);
    vp->text[vtcol++] = k;
    if (g.width == 2) vp->text[vtcol++] = Cell{};
    return g.len;
}

void vtputtext(const char *s, int n) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    Cell *text = vscreen[vtrow]->text;
    for (int off = 0; off < n;) {
        // A run of printable ASCII goes straight in, one column each.
        int col = vtcol;
        while (off < n && col < ncol && p[off] >= 0x20 && p[off] < 0x7F) {
            Cell &k = text[col++];
            std::memset(k.bytes, 0, CELLBYTES);
            k.bytes[0] = static_cast<char>(p[off++]);
        }
        // So does a printable character of several bytes that fits.
        int len;
        const int w = off < n && p[off] >= 0x80 ? printwidth(p + off, n - off, &len) : -1;
        if (w > 0 && col + w <= ncol) {
            Cell &k = text[col++];
            std::memset(k.bytes, 0, CELLBYTES);
            std::memcpy(k.bytes, p + off, static_cast<size_t>(len));
            if (w == 2) std::memset(text[col++].bytes, 0, CELLBYTES);
            vtcol = col;
            off += len;
            continue;
        }
        vtcol = col;
        if (off == n) return;
        const int used = vtputchar(p + off, n - off);
        if (used == 0) return;
        off += used;
    }
}

void vteeol() {
    VideoRow *vp = vscreen[vtrow];
    while (vtcol < ncol) vp->text[vtcol++] = bytecell(' ');
}
