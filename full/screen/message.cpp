// The message line, written straight to the terminal: cursor positioning that skips
// moves to where the cursor already is, erasing, and the formatted message writer with
// its number writers.
#include "screen/screen.h"
#include "text/text.h"

#include <cstdarg>
#include <cstring>

void cursorto(int row, int col) {
    if (row == ttrow && col == ttcol) return;
    ttrow = row;
    ttcol = col;
    terminal.move(row, col);
}

void setcolours(int fore, int back) {
    // Changing both halves one by one would send a pair for each; forgetting the
    // background first makes the first half incomplete, so the pair goes out once.
    if (fore != cur_fore && back != cur_back && back >= 0 && back < NCOLOURS) cur_back = -1;
    terminal.set_fore(fore);
    terminal.set_back(back);
}

void quotepercent(char *dst, int size, const char *src) {
    int len = 0;
    for (; *src != '\0'; ++src) {
        const int need = *src == '%' ? 2 : 1;
        if (len + need > size - 1) break;
        dst[len++] = *src;
        if (need == 2) dst[len++] = '%';
    }
    if (size > 0) dst[len] = '\0';
}

int refuse(const char *msg) {
    terminal.beep();
    eprintf("%s", msg);
    return FALSE;
}

void eerase() {
    int row = terminal.screen_rows;
    cursorto(row, 0);
    if (!discmd) return;
    setcolours(7, 0);
    if (has_eeol) {
        terminal.erase_eol();
    } else {
        for (int i = 0; i < terminal.screen_cols - 1; ++i) terminal.put_char(' ');
        cursorto(row, 1);
        cursorto(row, 0);
    }
    terminal.flush();
    epresf = FALSE;
}

// Writes byte b as "<XX>".
static void eputhex(int b) {
    static const char digits[] = "0123456789ABCDEF";
    eputc('<');
    eputc(digits[b >> 4]);
    eputc(digits[b & 15]);
    eputc('>');
}

// The last column is never written: a terminal may wrap or scroll after it.
void eputc(int c) {
    // A control byte sent raw would move the cursor, scroll the screen or start an
    // escape sequence taken from a file name; show it as the text shows it.
    if (c < 0x20 || c == 0x7F) {
        eputc('^');
        eputc(c ^ 0x40);
        return;
    }
    if (c >= 0x80 && (utf8mode || c < 0xA0)) {
        eputhex(c);
        return;
    }
    if (ttcol >= terminal.screen_cols - 1) return;
    terminal.put_char(c);
    ++ttcol;
}

void eputs(const char *s) {
    if (s == nullptr) return;
    auto p = reinterpret_cast<const unsigned char *>(s);
    int n = static_cast<int>(std::strlen(s));
    for (int i = 0; i < n;) {
        if (p[i] < 0x80 || !utf8mode) {
            eputc(p[i++]);
            continue;
        }
        Char u = decodeunit(p, n, i);
        if (u.kind != CH_PRINT) {
            for (int k = 0; k < u.len; ++k) eputhex(p[i + k]);
        } else if (ttcol + u.width <= terminal.screen_cols - 1) {
            for (int k = 0; k < u.len; ++k) terminal.put_char(p[i + k]);
            ttcol += u.width;
        }
        i += u.len;
    }
}

// Writes the digits of u in radix, most significant first.
static void eputdigits(unsigned long u, int radix) {
    static const char digits[] = "0123456789ABCDEF";
    if (radix < 2 || radix > 16) radix = 10;
    char buf[72];
    int n = 0;
    do {
        buf[n++] = digits[u % radix];
        u /= radix;
    } while (u != 0);
    while (n > 0) eputc(buf[--n]);
}

void eputli(long l, int radix) {
    unsigned long u = static_cast<unsigned long>(l);
    if (l < 0) {
        eputc('-');
        u = 0UL - u;
    }
    eputdigits(u, radix);
}

void eputi(int i, int radix) {
    eputli(i, radix);
}

void eputf(int n) {
    long l = n;
    if (l < 0) {
        eputc('-');
        l = -l;
    }
    eputli(l / 100, 10);
    eputc('.');
    eputc('0' + static_cast<int>(l % 100 / 10));
    eputc('0' + static_cast<int>(l % 10));
}

// Writes the message of fmt with the arguments of ap.
static void emessage(const char *fmt, va_list ap) {
    int row = terminal.screen_rows;
    if (!discmd) {
        cursorto(row, 0);
        return;
    }
    setcolours(7, 0);
    if (!has_eeol) {
        eerase();
        terminal.flush();
    }
    cursorto(row, 0);
    for (const char *p = fmt; *p != '\0'; ++p) {
        if (*p != '%') {
            eputc(static_cast<unsigned char>(*p));
            continue;
        }
        if (*++p == '\0') {
            eputc('%');
            break;
        }
        switch (*p) {
        case 'd': eputi(va_arg(ap, int), 10); break;
        case 'D': eputli(va_arg(ap, long), 10); break;
        case 'o': eputi(va_arg(ap, int), 8); break;
        case 'x': eputi(va_arg(ap, int), 16); break;
        case 's': eputs(va_arg(ap, const char *)); break;
        case 'f': eputf(va_arg(ap, int)); break;
        default: eputc(static_cast<unsigned char>(*p)); break;
        }
    }
    if (has_eeol) terminal.erase_eol();
    terminal.flush();
    epresf = TRUE;
}

void eprintf(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    emessage(fmt, ap);
    va_end(ap);
}

void eforce(const char *text) {
    int saved = discmd;
    discmd = TRUE;
    eprintf(text);
    discmd = saved;
}
