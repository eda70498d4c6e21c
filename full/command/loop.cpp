// The command loop: run the command hook, bring the screen up to date, read one key
// sequence with its numeric argument (meta digits or the universal argument) and
// execute it. Argument arithmetic wraps at 32 bits.
#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

static bool isdigitkey(int c) {
    return c >= '0' && c <= '9';
}

// The meta-digit argument: *c is a meta digit or meta '-'; digits after it need no
// prefix. A lone '-' gives 0. Leaves the command key in *c and returns the argument.
static int metaarg(int *c) {
    int n = 0;
    int sign = 1;
    *c &= ~KEY_META;
    while (isdigitkey(*c) || *c == '-') {
        if (*c == '-') {
            if (sign == -1 || n != 0) break;
            sign = -1;
        } else {
            n = wrapadd(wrapmul(10, n), *c - '0');
        }
        if (n == 0 && sign == -1)
            eprintf("Arg:");
        else
            eprintf("Arg: %d", wrapmul(n, sign));
        *c = getkey();
    }
    return wrapmul(n, sign);
}

// The universal argument: 4, times 4 for every further argkey (back to 1 when the
// product would change sign), or digits and one leading '-'. Leaves the command key in
// *c and returns the argument.
static int universalarg(int *c) {
    int n = 4;
    int sign = 0; // 0 until a digit or '-' sets it
    eprintf("Arg: 4");
    for (;;) {
        *c = getkey();
        if (*c == argkey) {
            const int product = wrapmul(4, n);
            n = (n > 0 && product > 0) || (n <= 0 && product <= 0) ? product : 1;
        } else if (*c == '-') {
            if (sign != 0) break;
            n = 0;
            sign = -1;
        } else if (isdigitkey(*c)) {
            if (sign == 0) {
                n = 0;
                sign = 1;
            }
            n = wrapadd(wrapmul(10, n), *c - '0');
        } else {
            break;
        }
        eprintf("Arg: %d", sign != -1 ? n : n != 0 ? wrapneg(n) : -1);
    }
    if (sign == -1) n = n == 0 ? -1 : wrapneg(n);
    return n;
}

void editstep() {
    const int flags = lastflag;
    execute(HOOK_COMMAND, FALSE, 1);
    lastflag = flags;
    update(false);
    int c = getkey();
    if (interrupted) {
        interrupted = false;
        // The abort key handed on by a macro it stopped has been answered already.
        if (c == abortkey) return;
    }
    if (epresf) {
        eerase();
        update(false);
    }
    int f = FALSE;
    int n = 1;
    if ((c & KEY_META) && (isdigitkey(c & ~KEY_META) || (c & ~KEY_META) == '-')) {
        f = TRUE;
        n = metaarg(&c);
    }
    if (c == argkey) {
        f = TRUE;
        n = universalarg(&c);
    }
    // A keyboard macro run is one step, whatever keys it plays.
    if (kbdstate != KBD_PLAY) undostep(keyfunc(c) == nullptr && c >= 0x20 && c <= 0xFF);
    execute(c, f, n);
}

void editloop() {
    for (;;) editstep();
}
