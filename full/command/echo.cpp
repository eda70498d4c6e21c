// Echoing typed replies on the message line. The believed cursor column ttcol follows
// every character; nothing is written past the last column but the column is still
// counted, so that erasing with backspaces stays in step with what was shown.
#include "command/command.h"
#include "screen/screen.h"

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

static void echo(const char *s) {
    for (; *s != '\0'; ++s) echochar(static_cast<unsigned char>(*s));
}

void inputecho(const char *s) {
    if (disinp) echo(s);
}

void cmdecho(const char *s) {
    if (discmd) echo(s);
}
