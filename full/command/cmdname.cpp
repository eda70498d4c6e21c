// Reading a command name at a prompt, with completion over the command name table.
#include "command/command.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstring>

constexpr int NCMDNAME = 128; // a typed name holds at most 127 characters

static bool startswith(const char *name, const char *prefix, int len) {
    return std::strncmp(name, prefix, len) == 0;
}

static void echochar(int c) {
    const char s[2] = {static_cast<char>(c), '\0'};
    inputecho(s);
}

// Completes the typed name (len characters) from the run of consecutive table entries
// that start with it. Returns the entry when it alone matches (the name is then shown
// whole); otherwise extends the name while all of the run agree and returns null.
static const NameBinding *complete(char *name, int *len) {
    const NameBinding *first = nametable;
    while (first->name[0] != '\0' && !startswith(first->name, name, *len)) ++first;
    if (first->name[0] == '\0') {
        terminal.beep();
        return nullptr;
    }
    const NameBinding *end = first + 1;
    while (end->name[0] != '\0' && startswith(end->name, name, *len)) ++end;
    if (end == first + 1) {
        inputecho(first->name + *len);
        return first;
    }
    for (;;) {
        const char next = first->name[*len];
        if (next == '\0' || *len >= NCMDNAME - 1) return nullptr;
        for (const NameBinding *nb = first + 1; nb != end; ++nb)
            if (nb->name[*len] != next) return nullptr;
        name[(*len)++] = next;
        name[*len] = '\0';
        echochar(next);
    }
}

CommandFn askcmdname(const char *prompt) {
    eprintf(prompt);
    const CommandFn fn = readcmdname();
    if (fn == nullptr) eprintf("[No such function]");
    return fn;
}

CommandFn readcmdname() {
    char name[NCMDNAME];
    // While a command line executes, the name is its next argument.
    if (lineexec) return tokenarg(name) == TRUE ? symlookup(name) : nullptr;
    int len = 0;
    name[0] = '\0';
    for (;;) {
        const int c = keyin();
        if (c == 0x0D) return symlookup(name);
        if (c == keytochar(abortkey)) {
            ctrlg(FALSE, 0);
            terminal.flush();
            return nullptr;
        }
        if (c == 0x7F || c == 0x08 || c == 0x15) {
            while (len > 0) {
                name[--len] = '\0';
                inputecho("\b \b");
                if (c != 0x15) break;
            }
        } else if (c == ' ') {
            const NameBinding *nb = complete(name, &len);
            if (nb != nullptr) return nb->function;
        } else if (c > 0x20 && c <= 0xFF && len < NCMDNAME - 1) {
            name[len++] = static_cast<char>(c);
            name[len] = '\0';
            echochar(c);
        }
    }
}
