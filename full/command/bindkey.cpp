// The commands that show and change single key bindings: describe-key, bind-to-key and
// unbind-key. Each takes its key from the keyboard or, on a command line, from the
// line's next token in key-name text. Binding one of the four prefix commands moves
// the prefix to the new key, so such a command is never bound to more than one key.
#include "command/command.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "text/text.h"

int readbindkey(bool prefix) {
    if (lineexec) {
        char token[NSTRING] = "";
        tokenarg(token);
        return keycode(token);
    }
    // A prefix is bound to one key as typed, not combined with the key after it.
    return prefix ? readkey() : getkey();
}

// Echoes the key-name text of c after the prompt.
static void echokey(int c) {
    char name[NKEYNAME];
    keyname(c, name);
    cmdecho(name);
}

// The prefix global that binding fn moves, or null when fn is not a prefix command.
static int *prefixglobal(CommandFn fn) {
    if (fn == metaprefix) return &metakey;
    if (fn == ctlxprefix) return &ctlxkey;
    if (fn == uniarg) return &argkey;
    if (fn == ctrlg) return &abortkey;
    return nullptr;
}

int deskey(int, int) {
    eprintf(": describe-key ");
    const int c = readbindkey(false);
    echokey(c);
    cmdecho(" ");
    const CommandFn fn = keyfunc(c);
    const char *name = fn == nullptr ? nullptr : funcname(fn);
    cmdecho(name == nullptr ? "Not Bound" : name);
    return TRUE;
}

int bindtokey(int, int) {
    const CommandFn fn = askcmdname(": bind-to-key ");
    if (fn == nullptr) return FALSE;
    cmdecho(" ");
    int *prefixkey = prefixglobal(fn);
    const int c = readbindkey(prefixkey != nullptr);
    echokey(c);
    if (prefixkey != nullptr) {
        // keyremove moves the last binding into the freed slot, so look at it again.
        for (int i = 0; keytable[i].function != nullptr;) {
            if (keytable[i].function == fn)
                keyremove(keytable[i].code);
            else
                ++i;
        }
        *prefixkey = c;
    }
    if (keyset(c, fn) != TRUE) {
        eprintf("Binding table FULL!");
        return FALSE;
    }
    return TRUE;
}

int unbindkey(int, int) {
    eprintf(": unbind-key ");
    const int c = readbindkey(false);
    echokey(c);
    if (keyremove(c) != TRUE) {
        eprintf("[Key not bound]");
        return FALSE;
    }
    return TRUE;
}
