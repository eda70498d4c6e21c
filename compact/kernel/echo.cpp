// The echo line, the last row of the terminal: messages, formatted output at the
// cursor, and yes-or-no questions.
#include "kernel/kernel.h"

#include <cstring>

namespace {

constexpr int NYESNO = 64; // bytes of the reply to a yes-or-no question

} // namespace

void eerase() {
    ttcolor(COLOUR_TEXT);
    ttmove(nrow - 1, 0);
    tteeol();
    ttflush();
    epresf = FALSE;
}

void eprintf(const char *fp, ...) {
    va_list ap;
    va_start(ap, fp);
    ttcolor(COLOUR_TEXT);
    ttmove(nrow - 1, 0);
    eformat(fp, ap);
    va_end(ap);
    tteeol();
    ttflush();
    epresf = TRUE;
}

void eformat(const char *fp, va_list ap) {
    int c;
    while ((c = static_cast<unsigned char>(*fp++)) != '\0') {
        if (c != '%') {
            eputc(c);
            continue;
        }
        c = static_cast<unsigned char>(*fp++);
        if (c == '\0') break;
        switch (c) {
        case 'd': eputi(va_arg(ap, int), 10); break;
        case 'o': eputi(va_arg(ap, int), 8); break;
        case 's': eputs(va_arg(ap, const char *)); break;
        default: eputc(c); break;
        }
    }
}

// A negative value, which no caller means to pass, is shown with its sign rather
// than as garbage digits.
void eputi(int i, int r) {
    long long v = i;
    if (v < 0) {
        eputc('-');
        v = -v;
    }
    if (v >= r) eputi(static_cast<int>(v / r), r);
    eputc("0123456789"[v % r]);
}

void eputs(const char *s) {
    eputtext(s, static_cast<int>(std::strlen(s)));
}

void eputc(int c) {
    if (ttcol >= ncol) return;
    if (cictrl(c)) {
        eputc('^');
        eputc(c ^ 0x40);
        return;
    }
    if (c >= 0x80 && (utf8mode || c <= 0x9F)) { // never raw: no character alone
        static const char digits[] = "0123456789ABCDEF";
        eputc('<');
        eputc(digits[c >> 4]);
        eputc(digits[c & 0x0F]);
        eputc('>');
        return;
    }
    ttputc(c);
    ++ttcol;
}

namespace {

// The columns of a byte that eputc writes.
int bytecols(int c) {
    if (cictrl(c)) return 2;
    return c >= 0x80 && (utf8mode || c <= 0x9F) ? 4 : 1;
}

} // namespace

// A character of more than one byte is written whole when it prints; anything else
// goes byte by byte through eputc.
void eputtext(const char *s, int n) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    for (int off = 0; off < n;) {
        const Glyph g = glyphof(p + off, n - off);
        if (g.kind != GLYPH_TEXT || g.len == 1) {
            for (int i = 0; i < g.len; ++i) eputc(p[off + i]);
        } else if (ttcol + g.width > ncol) {
            while (ttcol < ncol) eputc(' '); // not cut in halves: the line is full
        } else if (g.width > 0 || ttcol > 0) {
            for (int i = 0; i < g.len; ++i) ttputc(p[off + i]);
            ttcol += g.width;
        }
        off += g.len;
    }
}

int textcols(const char *s, int n) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    int cols = 0;
    for (int off = 0; off < n;) {
        const Glyph g = glyphof(p + off, n - off);
        if (g.kind != GLYPH_TEXT || g.len == 1)
            for (int i = 0; i < g.len; ++i) cols += bytecols(p[off + i]);
        else
            cols += g.width;
        off += g.len;
    }
    return cols;
}

int eyesno(const char *sp) {
    char buf[NYESNO];
    for (;;) {
        int s = ereply("%s [y/n]? ", buf, sizeof buf, sp);
        if (s == ABORT) return ABORT;
        if (s == FALSE) continue;
        if (buf[0] == 'y' || buf[0] == 'Y') return TRUE;
        if (buf[0] == 'n' || buf[0] == 'N') return FALSE;
    }
}
