// Display columns of line text. Lines of many megabytes are measured a chunk of bytes
// at a time: a chunk of printable ASCII, or of UTF-8 whose characters all come from the
// runs of lead bytes of one width, is counted by a loop the compiler turns into vector
// instructions; 8 bytes at a time around tabs; and only the rest character by character.
#include "text/text.h"

#include <cstdint>
#include <cstring>

// The column after the ASCII byte c at column col.
static Column asciicol(int c, Column col) {
    if (c == '\t') return (col | 7) + 1;
    return col + 1 + (c < 32 || c == 127);
}

// The walk of the character-by-character measure: the column reached and whether the
// last character was one that the zero-width characters after it attach to.
struct Walk {
    Column col; // column reached
    bool base;  // the last character printed in one or more columns (or attached to one)
};

// Steps w over the character at p (n bytes there); its length.
static Offset stepchar(const unsigned char *p, Offset n, Walk *w) {
    if (p[0] < 0x80) {
        w->col = asciicol(p[0], w->col);
        w->base = p[0] >= 0x20 && p[0] != 0x7F;
        return 1;
    }
    Char c = decodechar(p, n);
    if (c.kind == CH_PRINT && c.width == 0) {
        if (!w->base) w->col += 4 * c.len;
    } else {
        w->col += c.width;
        w->base = c.kind == CH_PRINT;
    }
    return c.len;
}

// The top bit of every byte of v that is zero (exactly those bytes).
static std::uint64_t zerobytes(std::uint64_t v) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((v & low7) + low7) | v | low7);
}

// The column after the 8 ASCII bytes at p from column col: all 8 at once unless one of
// them is a tab; -1 when one of them is not ASCII.
static Column block8(const unsigned char *p, Column col) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    if (x & (0x80 * ones)) return -1;
    if (zerobytes(x ^ ('\t' * ones)) == 0) {
        std::uint64_t wide = zerobytes(x & (0xE0 * ones)) | zerobytes(x ^ (0x7F * ones));
        return col + 8 + (wide == 0 ? 0 : __builtin_popcountll(wide));
    }
    for (int i = 0; i < 8; ++i) col = asciicol(p[i], col);
    return col;
}

constexpr int CHUNK = 64;
constexpr long CHUNK_TAB = -1;  // chunkcols: the chunk holds a tab
constexpr long CHUNK_HIGH = -2; // chunkcols: the chunk holds a byte from 0x80 up

// The columns the CHUNK bytes at p take when each is a character of its own (ASCII, or
// any byte without UTF-8 mode), or CHUNK_TAB (a tab among them, perhaps bytes from 0x80
// up too), CHUNK_HIGH. A loop of fixed length the
// compiler turns into vector instructions; it counts the bytes from 0x80 up with the
// control characters (a signed comparison), so that only a chunk holding either takes
// a second look.
static long chunkcols(const unsigned char *p) {
    unsigned char tabs = 0, wide = 0;
    for (int i = 0; i < CHUNK; ++i) {
        tabs |= p[i] == '\t';
        wide += (static_cast<signed char>(p[i]) < 32) | (p[i] == 127);
    }
    if (tabs) return CHUNK_TAB;
    if (wide == 0) return CHUNK;
    unsigned char high = 0, hex = 0;
    for (int i = 0; i < CHUNK; ++i) {
        high += p[i] >= 0x80;
        hex += (p[i] & 0xE0) == 0x80;
    }
    if (high != 0 && utf8mode) return CHUNK_HIGH;
    // Without UTF-8 mode a byte from 0x80 up is one column, or four as <XX>.
    return CHUNK + wide - high + 4 * hex;
}

// TRUE when b is a lead byte of the fast runs of two-byte (two) or three-byte sequences.
static bool fastlead(unsigned char b, bool two) {
    return (two && b >= fastlead2_first && b <= fastlead2_last) ||
           (b >= fastlead3_first && b <= fastlead3_last);
}

// Of the chunks of CHUNK bytes at p (p[-2] and p[-1] readable), the number that come
// one after the other from the first where every byte is printable ASCII, a continuation
// byte where the byte before expects one, or a lead of the fast runs; their columns in
// *cols. A sequence may be cut at either end of a chunk: its lead counts with the chunk
// that holds it. Built also for the wider vector instructions of the machine it runs on
// (chosen when the program loads), since it measures most of a long line of such text.
__attribute__((target_clones("avx2", "default"))) static long utf8chunks(const unsigned char *p,
                                                                         long chunks, long *cols) {
    // Inside the chunks every byte from 0xC0 up must be a lead of the fast runs, so the
    // loop takes a byte from 0xC0 (0xE0) up for a lead of two (three) bytes. The bytes
    // before the first chunk were not checked so: where they expect a continuation byte
    // differently from what the loop takes, the chunks are left to the slow walk.
    bool need0 = fastlead(p[-1], true) || (fastlead(p[-2], false) && (p[-1] & 0xC0) == 0x80);
    bool need1 = p[0] >= 0xC0 || (fastlead(p[-1], false) && (p[0] & 0xC0) == 0x80);
    *cols = 0;
    if (need0 != (p[-1] >= 0xC0 || p[-2] >= 0xE0) || need1 != (p[0] >= 0xC0 || p[-1] >= 0xE0))
        return 0;
    const unsigned char lo2 = static_cast<unsigned char>(fastlead2_first);
    const unsigned char hi2 = static_cast<unsigned char>(fastlead2_last);
    const unsigned char lo3 = static_cast<unsigned char>(fastlead3_first);
    const unsigned char hi3 = static_cast<unsigned char>(fastlead3_last);
    long k = 0;
    for (; k < chunks; ++k, p += CHUNK) {
        unsigned char bad = 0, chunkcols = 0;
        for (int i = 0; i < CHUNK; ++i) {
            unsigned char b = p[i];
            unsigned char cont = (b & 0xC0) == 0x80;
            unsigned char need = (p[i - 1] >= 0xC0) | (p[i - 2] >= 0xE0);
            unsigned char two = (b >= lo2) & (b <= hi2);
            unsigned char three = (b >= lo3) & (b <= hi3);
            unsigned char ascii = (b >= 0x20) & (b < 0x7F);
            bad |= (cont ^ need) | ((ascii | cont | two | three) ^ 1);
            chunkcols += ascii + two + 2 * three;
        }
        if (bad) break;
        *cols += chunkcols;
    }
    return k;
}

// After chunks of utf8chunks ending at p + i: steps back to the lead of a sequence
// they cut, taking its columns off w.
static Offset uncut(const unsigned char *p, Offset i, Walk *w) {
    int k = p[i - 1] >= 0xC0 ? 1 : p[i - 2] >= 0xE0 ? 2 : 0;
    if (k == 0) return i;
    w->col -= p[i - k] >= 0xE0 ? 2 : 1;
    return i - k;
}

Column dispcols(const unsigned char *p, Offset n, Column col) {
    Walk w{col, false};
    Offset i = 0;
    bool cut = false; // the last chunk was measured by utf8chunks and may end inside a
                      // sequence
    while (i + CHUNK <= n) {
        long cols = cut ? CHUNK_HIGH : chunkcols(p + i);
        if (cols >= 0) {
            w.col += cols;
        } else if (cols == CHUNK_TAB) {
            int k = 0;
            for (; k < CHUNK; k += 8) {
                Column next = block8(p + i + k, w.col);
                if (next < 0) break;
                w.col = next;
            }
            if (k < CHUNK) { // bytes from 0x80 up: the rest character by character
                Offset end = i + CHUNK;
                for (i += k; i < end;) i += stepchar(p + i, n - i, &w);
                continue;
            }
        } else if (long k; utf8mode && i >= 2 && !cut &&
                           (k = utf8chunks(p + i, (n - i) / CHUNK, &cols)) > 0) {
            // The chunk after the last one taken (if any) is not, so it goes to the
            // slow walk next.
            w.col += cols;
            i += k * CHUNK;
            w.base = true;
            cut = true;
            continue;
        } else {
            if (cut) i = uncut(p, i, &w);
            cut = false;
            for (Offset end = i + CHUNK; i < end;) i += stepchar(p + i, n - i, &w);
            continue;
        }
        i += CHUNK;
        w.base = p[i - 1] >= 0x20 && p[i - 1] != 0x7F;
    }
    if (cut) i = uncut(p, i, &w);
    while (i < n) i += stepchar(p + i, n - i, &w);
    return w.col;
}

Offset dispskip(const unsigned char *p, Offset n, Column *col, Column stop) {
    Walk w{*col, false};
    Offset i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            Column next = block8(p + i, w.col);
            if (next >= 0 && next <= stop) {
                w.col = next;
                i += 8;
                w.base = p[i - 1] >= 0x20 && p[i - 1] != 0x7F;
                continue;
            }
        }
        Walk after = w;
        Offset len = stepchar(p + i, n - i, &after);
        if (after.col > stop) break;
        w = after;
        i += len;
    }
    *col = w.col;
    return i;
}
