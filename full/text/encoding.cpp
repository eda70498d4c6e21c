// The text encoding: the mode chosen from the locale, the decoding of one character
// and one unit, unit boundaries in both directions, word characters and case.
#include "text/text.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <langinfo.h>

bool utf8mode = false;

int fastlead2_first = 1, fastlead2_last = 0;
int fastlead3_first = 1, fastlead3_last = 0;

// TRUE when all the characters from code for count code points print in width columns.
static bool allwidth(int code, int count, int width) {
    for (int i = 0; i < count; ++i) {
        wchar_t wc = static_cast<wchar_t>(code + i);
        if (wcwidth(wc) != width) return false;
    }
    return true;
}

// The longest run of lead bytes from first to last whose characters all print in width
// columns, each lead covering count code points from (lead & mask) * count.
static void longestrun(int first, int last, int mask, int count, int width, int *runfirst,
                       int *runlast) {
    *runfirst = 1;
    *runlast = 0;
    int start = -1;
    for (int lead = first; lead <= last + 1; ++lead) {
        bool ok = lead <= last && allwidth((lead & mask) * count, count, width);
        if (ok && start < 0) start = lead;
        if (!ok && start >= 0) {
            if (lead - 1 - start > *runlast - *runfirst) {
                *runfirst = start;
                *runlast = lead - 1;
            }
            start = -1;
        }
    }
}

void encodinginit(const char *locale) {
    std::setlocale(LC_CTYPE, locale);
    utf8mode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    fastlead2_first = fastlead3_first = 1;
    fastlead2_last = fastlead3_last = 0;
    if (!utf8mode) return;
    // E0 (overlong forms) and ED (surrogates) need a look at their second byte.
    longestrun(0xC2, 0xDF, 0x1F, 64, 1, &fastlead2_first, &fastlead2_last);
    longestrun(0xE1, 0xEC, 0x0F, 4096, 2, &fastlead3_first, &fastlead3_last);
}

// The character of one byte b that begins no valid sequence.
static Char bytechar(int b, bool valid) {
    if (b < 0x20 || b == 0x7F) return {1, 2, CH_CTRL, b, true};
    if (b < 0x80 || (!utf8mode && b >= 0xA0)) return {1, 1, CH_PRINT, b, true};
    return {1, 4, CH_HEX, b, valid};
}

Char decodechar(const unsigned char *p, Offset n) {
    int b = p[0];
    if (b < 0x80 || !utf8mode) return bytechar(b, true);
    int len = b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
    if (len == 0 || len > n) return bytechar(b, false);
    int code = b & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return bytechar(b, false);
        code = (code << 6) | (p[i] & 0x3F);
    }
    static const int least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return bytechar(b, false);
    int width = code < 0xA0 ? -1 : wcwidth(static_cast<wchar_t>(code));
    if (width < 0) return {len, 4 * len, CH_HEX, code, true};
    return {len, width, CH_PRINT, code, true};
}

// TRUE for a character drawn with the one before it.
static bool zerowidth(const Char &c) {
    return c.kind == CH_PRINT && c.width == 0;
}

Char decodeunit(const unsigned char *text, Offset used, Offset off) {
    Char c = decodechar(text + off, used - off);
    if (zerowidth(c)) return {c.len, 4 * c.len, CH_HEX, c.code, c.valid};
    if (c.kind != CH_PRINT) return c;
    while (off + c.len < used) {
        Char next = decodechar(text + off + c.len, used - off - c.len);
        if (!zerowidth(next)) break;
        c.len += next.len;
    }
    return c;
}

// The offset of the character that ends at the character boundary off (off > 0).
static Offset charprev(const unsigned char *text, Offset off) {
    for (int k = 1; k <= 4 && k <= off; ++k) {
        if ((text[off - k] & 0xC0) == 0x80) continue;
        return decodechar(text + off - k, k).len == k ? off - k : off - 1;
    }
    return off - 1;
}

// The character at the character boundary off, whose bytes end by end, is zero-width.
static bool zerowidthat(const unsigned char *text, Offset off, Offset end) {
    return zerowidth(decodechar(text + off, end - off));
}

// The start of the unit holding the character at the character boundary off; the
// characters from there on end by end.
static Offset unitof(const unsigned char *text, Offset off, Offset end) {
    if (!utf8mode || text[off] < 0x80 || !zerowidthat(text, off, end)) return off;
    Offset start = off;
    while (start > 0) {
        start = charprev(text, start);
        if (!zerowidthat(text, start, end))
            return decodechar(text + start, end - start).kind == CH_PRINT ? start : off;
    }
    return off;
}

Offset unitprev(const unsigned char *text, Offset off) {
    if (!utf8mode || text[off - 1] < 0x80) return off - 1;
    return unitof(text, charprev(text, off), off);
}

Offset unitalign(const unsigned char *text, Offset used, Offset off) {
    if (!utf8mode || off >= used) return off;
    Offset start = off;
    // A continuation byte is inside the sequence of the lead before it, if that covers it.
    if ((text[off] & 0xC0) == 0x80) {
        for (int k = 1; k <= 3 && k <= off; ++k) {
            if ((text[off - k] & 0xC0) == 0x80) continue;
            if (decodechar(text + off - k, used - off + k).len > k) start = off - k;
            break;
        }
    }
    return unitof(text, start, used);
}

bool wordcode(const Char &c) {
    int code = c.code;
    if (code < 0x80)
        return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
               (code >= '0' && code <= '9');
    return utf8mode && c.valid && iswalnum(static_cast<wint_t>(code));
}

// Bytes of the UTF-8 form of code.
static int codelen(int code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

int casecode(int code, bool upper) {
    if (code < 0x80) {
        if (upper && code >= 'a' && code <= 'z') return code - 'a' + 'A';
        if (!upper && code >= 'A' && code <= 'Z') return code - 'A' + 'a';
        return code;
    }
    if (!utf8mode) return code;
    wint_t to = upper ? towupper(static_cast<wint_t>(code)) : towlower(static_cast<wint_t>(code));
    int result = static_cast<int>(to);
    return result > 0 && result < 0x110000 && codelen(result) == codelen(code) ? result : code;
}

int encodechar(int code, unsigned char *out) {
    if (!utf8mode || code < 0x80) {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    int len = codelen(code);
    static const int leadbits[5] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (int i = len - 1; i > 0; --i) {
        out[i] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        code >>= 6;
    }
    out[0] = static_cast<unsigned char>(leadbits[len] | code);
    return len;
}
