// Echoing typed replies on the message line. The believed cursor column ttcol follows
// every character; nothing is written past the last column but the column is still
// counted, so that erasing with backspaces stays in step with what was shown.
#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstring>

// Writes one echoed character or a backspace.
static void echochar(int c) {
    const int last = terminal.screen_cols - 1;
    if (c == '\b') {
        if (ttcol <= last) terminal.put_char(c);
        --ttcol;
        return;
    }
    if (ttcol < last) terminal.put_char(c);
    ++ttcol;
}

// Writes s at the cursor; a character of several bytes goes out whole, in its width.
static void echo(const char *s) {
    auto p = reinterpret_cast<const unsigned char *>(s);
    const int n = static_cast<int>(std::strlen(s));
    for (int i = 0; i < n;) {
        const Char u = p[i] < 0x80 || !utf8mode ? decodechar(p + i, 1) : decodeunit(p, n, i);
        if (u.kind == CH_HEX) { // never raw: a terminal takes 0x80-0x9F as controls
            static const char digits[] = "0123456789ABCDEF";
            for (int k = 0; k < u.len; ++k, ++i) {
                const char form[] = {'<', digits[p[i] >> 4], digits[p[i] & 15], '>'};
                for (char f : form) echochar(f);
            }
            continue;
        }
        if (u.len == 1) {
            echochar(p[i++]);
            continue;
        }
        if (ttcol + u.width <= terminal.screen_cols - 1)
            for (int k = 0; k < u.len; ++k) terminal.put_char(p[i + k]);
        ttcol += u.width;
        i += u.len;
    }
}

void inputecho(const char *s) {
    if (disinp) echo(s);
}

void cmdecho(const char *s) {
    if (discmd) echo(s);
}
