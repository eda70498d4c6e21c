// The echo line, the last row of the terminal: messages, formatted output at the
// cursor, and yes-or-no questions.
#include "kernel/kernel.h"

int epresf;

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
    while (*s != '\0') eputc(static_cast<unsigned char>(*s++));
}

void eputc(int c) {
    if (ttcol >= ncol) return;
    if (cictrl(c)) {
        eputc('^');
        eputc(c ^ 0x40);
        return;
    }
    ttputc(c);
    ++ttcol;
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
