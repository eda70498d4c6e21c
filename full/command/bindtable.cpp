// Lookups and changes on the key binding table and lookups on the command name table.
// All are linear scans over small tables.
#include "command/command.h"
#include "text/text.h"

#include <cstring>

// Index of the terminating entry of keytable (the first slot with no function).
static int keyend() {
    int i = 0;
    while (keytable[i].function != nullptr) ++i;
    return i;
}

// Index of the binding of c, or -1.
static int keyslot(int c) {
    for (int i = 0; keytable[i].function != nullptr; ++i)
        if (keytable[i].code == c) return i;
    return -1;
}

CommandFn keyfunc(int c) {
    int i = keyslot(c);
    return i < 0 ? nullptr : keytable[i].function;
}

int keyset(int c, CommandFn fn) {
    int i = keyslot(c);
    if (i >= 0) {
        keytable[i].function = fn;
        return TRUE;
    }
    i = keyend();
    if (i == NBINDS - 1) return FALSE;
    keytable[i] = {c, fn};
    keytable[i + 1] = {0, nullptr};
    return TRUE;
}

int keyremove(int c) {
    int i = keyslot(c);
    if (i < 0) return FALSE;
    int last = keyend() - 1;
    keytable[i] = keytable[last];
    keytable[last] = {0, nullptr};
    return TRUE;
}

CommandFn symlookup(const char *name) {
    for (const NameBinding *nb = nametable; nb->name[0] != '\0'; ++nb)
        if (std::strcmp(nb->name, name) == 0) return nb->function;
    return nullptr;
}

const char *funcname(CommandFn fn) {
    for (const NameBinding *nb = nametable; nb->name[0] != '\0'; ++nb)
        if (nb->function == fn) return nb->name;
    return nullptr;
}

const char *bindname(const char *s) {
    CommandFn fn = keyfunc(keycode(s));
    const char *name = fn == nullptr ? nullptr : funcname(fn);
    return name == nullptr ? "ERROR" : name;
}
