// The text encoding: what a character of a line is, how many columns it takes and
// how it is shown, where the units the cursor steps over begin and end, and the
// classes and case of characters. The one place that knows UTF-8: every byte offset
// is turned into a display column here.
//
// In UTF-8 mode a character is one valid UTF-8 sequence (shortest form, at most
// U+10FFFF, no surrogates); every other byte is an invalid byte, a character of its
// own. Without it every byte is a character of one column. Widths and classes come
// from the C library's locale functions.
#include "kernel/kernel.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <langinfo.h>

bool utf8mode = false;

namespace {

// The widths wcwidth gives the characters of the Basic Multilingual Plane, plus 2,
// kept as they are first asked for (the display asks for the same few again and
// again); 0 for one not asked yet.
signed char bmpwidths[0x10000];

// wcwidth of a valid character.
int widthof(int code) {
    if (code >= 0x10000) return wcwidth(static_cast<wchar_t>(code));
    signed char &w = bmpwidths[code];
    if (w == 0) w = static_cast<signed char>(wcwidth(static_cast<wchar_t>(code)) + 2);
    return w - 2;
}

// The bytes of a code point's UTF-8 form.
int codelen(int code) {
    if (code < 0x80) return 1;
    if (code < 0x800) return 2;
    if (code < 0x10000) return 3;
    return 4;
}

// TRUE when the valid character `code` takes no column of its own.
bool zerowidth(int code) {
    return code >= 0x300 && widthof(code) == 0;
}

// TRUE when the character at off of lp is a zero-width one that joins the unit before.
bool joins(const Line *lp, int off) {
    if (off == 0 || off >= llength(lp)) return false;
    const unsigned char *p = ltext(lp) + off;
    // Nothing below U+0300 (0xCC 0x80) takes no column.
    if (*p < 0xCC) return false;
    int len;
    const int code = charat(lp, off, &len);
    return code >= 0 && zerowidth(code);
}

} // namespace

void encodinginit() {
    const char *set = nl_langinfo(CODESET);
    utf8mode = set != nullptr && std::strcmp(set, "UTF-8") == 0;
    std::memset(bmpwidths, 0, sizeof bmpwidths); // the locale may be another one now
}

int leadlen(int b) {
    if (!utf8mode || b < 0xC2 || b > 0xF4) return 1;
    return b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

int chardecode(const unsigned char *p, int n, int *len) {
    *len = 1;
    const int b = p[0];
    if (b < 0x80 || !utf8mode) return b;
    int need;
    int code;
    unsigned char lo = 0x80; // the range of the second byte
    unsigned char hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        code = b & 0x0F;
        if (b == 0xE0) lo = 0xA0; // shortest form
        if (b == 0xED) hi = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        code = b & 0x07;
        if (b == 0xF0) lo = 0x90; // shortest form
        if (b == 0xF4) hi = 0x8F; // at most U+10FFFF
    } else {
        return -1;
    }
    if (n <= need || p[1] < lo || p[1] > hi) return -1;
    for (int i = 1; i <= need; ++i) {
        if ((p[i] & 0xC0) != 0x80) return -1;
        code = (code << 6) | (p[i] & 0x3F);
    }
    *len = need + 1;
    return code;
}

int charencode(int code, unsigned char *out) {
    const int len = codelen(code);
    if (len == 1 || !utf8mode) {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    static const unsigned char leads[5] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (int i = len - 1; i > 0; --i) {
        out[i] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        code >>= 6;
    }
    out[0] = static_cast<unsigned char>(leads[len] | code);
    return len;
}

int charprev(const unsigned char *s, int off) {
    if (!utf8mode || s[off - 1] < 0x80) return off - 1;
    for (int start = off - 1; start >= 0 && start >= off - 4; --start) {
        if ((s[start] & 0xC0) != 0x80) {
            int len;
            if (chardecode(s + start, off - start, &len) >= 0 && start + len == off) return start;
            break;
        }
    }
    return off - 1;
}

Glyph glyphof(const unsigned char *p, int n) {
    const int b = p[0];
    if (b == '\t') return Glyph{1, GLYPH_TAB, 0};
    if (cictrl(b)) return Glyph{1, GLYPH_CARET, 2};
    if (!utf8mode) {
        // An 8-bit terminal reads 0x80..0x9F as control sequences.
        if (b >= 0x80 && b <= 0x9F) return Glyph{1, GLYPH_HEX, 4};
        return Glyph{1, GLYPH_TEXT, 1};
    }
    int len;
    const int code = chardecode(p, n, &len);
    if (code < 0x80) return Glyph{len, code < 0 ? GLYPH_HEX : GLYPH_TEXT, code < 0 ? 4 : 1};
    const int w = widthof(code);
    if (w < 0 || code <= 0x9F) return Glyph{len, GLYPH_HEX, 4 * len};
    return Glyph{len, GLYPH_TEXT, w};
}

int printwidth(const unsigned char *p, int n, int *len) {
    if (!utf8mode) return -1;
    const int code = chardecode(p, n, len);
    if (code <= 0x9F) return -1;
    const int w = widthof(code);
    return w > 0 ? w : -1;
}

int nextcolslow(int col, const unsigned char *p, int n, int *len) {
    const Glyph g = glyphof(p, n);
    *len = g.len;
    if (g.kind == GLYPH_TAB) return (col | 7) + 1;
    // A zero-width character with nothing before it on the row is drawn over a blank.
    if (g.width == 0 && col == 0) return 1;
    return col + g.width;
}

int linecollimit(const Line *lp, int off, int limit) {
    const unsigned char *p = ltext(lp);
    int col = 0;
    int i = 0;
    while (i < off && col < limit) {
        int len;
        col = nextcol(col, p + i, llength(lp) - i, &len);
        i += len;
    }
    return col;
}

int linecol(const Line *lp, int off) {
    return linecollimit(lp, off, INT_MAX);
}

int unitlen(const Line *lp, int off) {
    if (off >= llength(lp)) return 0;
    int len;
    chardecode(ltext(lp) + off, llength(lp) - off, &len);
    int end = off + len;
    while (joins(lp, end)) {
        chardecode(ltext(lp) + end, llength(lp) - end, &len);
        end += len;
    }
    return end - off;
}

int unitprev(const Line *lp, int off) {
    do off = charprev(ltext(lp), off);
    while (joins(lp, off));
    return off;
}

int unitstart(const Line *lp, int off) {
    // A continuation byte inside the sequence of the lead before it: from that lead.
    const unsigned char *s = ltext(lp);
    if (utf8mode && off < llength(lp) && (s[off] & 0xC0) == 0x80) {
        for (int start = off - 1; start >= 0 && start >= off - 3; --start) {
            if ((s[start] & 0xC0) == 0x80) continue;
            int len;
            if (chardecode(s + start, llength(lp) - start, &len) >= 0 && start + len > off)
                off = start;
            break;
        }
    }
    while (joins(lp, off)) off = charprev(ltext(lp), off);
    return off;
}

int charat(const Line *lp, int off, int *len) {
    if (off >= llength(lp)) {
        *len = 0;
        return -1;
    }
    return chardecode(ltext(lp) + off, llength(lp) - off, len);
}

bool charword(int code) {
    if (code < 0) return false;
    if (code < 0x80 || !utf8mode) return ciword(code);
    return std::iswalnum(static_cast<wint_t>(code)) != 0;
}

bool charisupper(int code) {
    if (code < 0) return false;
    if (code < 0x80 || !utf8mode) return ciupper(code);
    return std::iswupper(static_cast<wint_t>(code)) != 0;
}

bool charislower(int code) {
    if (code < 0) return false;
    if (code < 0x80 || !utf8mode) return cilower(code);
    return std::iswlower(static_cast<wint_t>(code)) != 0;
}

int charupper(int code) {
    if (code < 0) return code;
    if (code < 0x80 || !utf8mode) return citoupper(code);
    const int up = static_cast<int>(std::towupper(static_cast<wint_t>(code)));
    return codelen(up) == codelen(code) ? up : code;
}

int charlower(int code) {
    if (code < 0) return code;
    if (code < 0x80 || !utf8mode) return citolower(code);
    const int low = static_cast<int>(std::towlower(static_cast<wint_t>(code)));
    return codelen(low) == codelen(code) ? low : code;
}

bool recase(Line *lp, int off, int (*conv)(int)) {
    int len;
    const int code = charat(lp, off, &len);
    if (code < 0) return false;
    const int to = conv(code);
    if (to == code) return false;
    unsigned char bytes[4];
    charencode(to, bytes);
    for (int i = 0; i < len; ++i) lputc(lp, off + i, bytes[i]);
    return true;
}
