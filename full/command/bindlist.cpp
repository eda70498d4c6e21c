// The binding list: describe-bindings and apropos fill the buffer "Binding list" with
// the commands of the name table (all of them, or those whose names contain a text),
// each with the keys bound to it, and show it in a window split off the current one.
#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"
#include "window/window.h"

#include <cstring>

constexpr int BINDCOL = 25; // the column where the key names start

// Types s in at dot; FALSE when memory ran out.
static int typetext(const char *s) {
    for (; *s != '\0'; ++s)
        if (linsert(1, static_cast<unsigned char>(*s)) != TRUE) return FALSE;
    return TRUE;
}

// Types the lines of the command nb: its name, padded to BINDCOL, and its first key;
// BINDCOL spaces and each further key; the name alone when no key is bound.
static int typebindings(const NameBinding *nb) {
    const int len = static_cast<int>(std::strlen(nb->name));
    if (typetext(nb->name) != TRUE) return FALSE;
    int pad = len < BINDCOL ? BINDCOL - len : 0;
    bool first = true;
    for (int i = 0; keytable[i].function != nullptr; ++i) {
        if (keytable[i].function != nb->function) continue;
        if (!first && (lnewline() != TRUE || linsert(BINDCOL, ' ') != TRUE)) return FALSE;
        char key[NKEYNAME];
        keyname(keytable[i].code, key);
        if ((pad > 0 && linsert(pad, ' ') != TRUE) || typetext(key) != TRUE) return FALSE;
        pad = 0;
        first = false;
    }
    return lnewline();
}

int buildbindlist(bool all, const char *filter) {
    if (splitwind(FALSE, 1) != TRUE) return FALSE;
    Buffer *bp = bfind("Binding list", true, 0);
    if (bp == nullptr || bclear(bp) != TRUE) {
        eprintf("Can not display binding list");
        return FALSE;
    }
    eprintf("[Building binding list]");
    battach(bp);
    bp->modes = 0;
    curwp->flags |= WIN_HARD | WIN_FORCE;
    for (const NameBinding *nb = nametable; nb->name[0] != '\0'; ++nb) {
        if (!all && std::strstr(nb->name, filter) == nullptr) continue;
        if (typebindings(nb) != TRUE) return FALSE;
    }
    bp->modes |= VIEW;
    bp->flags &= ~BUF_CHANGED;
    // Every window on the list starts at its first line; one that already showed it was
    // left at the end when the old list was cleared.
    btop(bp);
    touchmodes();
    eprintf("");
    return TRUE;
}

int desbind(int, int) {
    return buildbindlist(true, "");
}

int apro(int, int) {
    char filter[127];
    const int s = ereply("Apropos string: ", filter, sizeof filter);
    if (s != TRUE) return s;
    return buildbindlist(false, filter);
}
