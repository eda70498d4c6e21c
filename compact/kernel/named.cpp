// Commands that work on command names and bindings: running a command by name,
// describing a key, binding a key, and the chart of all bindings.
#include "kernel/kernel.h"

#include <cstring>
#include <string>

namespace {

constexpr int NCHARTCOL = 16; // column of the command name in the chart

// Reads a command name with completion into buf (NXNAME bytes).
int readname(const char *prompt, char *buf, int flag, ...) {
    va_list ap;
    va_start(ap, flag);
    int s = eread(prompt, buf, NXNAME, flag, ap);
    va_end(ap);
    return s;
}

} // namespace

int extend(int f, int n, int) {
    char xname[NXNAME];
    int s = readname(": ", xname, EREAD_NEW | EREAD_COMPLETE);
    if (s != TRUE) return s;
    Symbol *sp = symlookup(xname);
    if (sp != nullptr) return sp->function(f, n, KEY_INTERNAL);
    eprintf("Unknown extended command");
    return ABORT;
}

int help(int, int, int) {
    int c = getkey();
    char kname[NKNAME];
    keyname(kname, c);
    Symbol *sp = binding[c];
    if (sp == nullptr)
        eprintf("[%s is unbound]", kname);
    else
        eprintf("[%s is bound to %s]", kname, sp->name);
    return TRUE;
}

int bindtokey(int, int, int) {
    if (kbdmip != nullptr || kbdmop != nullptr) {
        eprintf("Not now");
        return FALSE;
    }
    char xname[NXNAME];
    int s = readname("Function: ", xname, EREAD_COMPLETE);
    if (s != TRUE) return s;
    Symbol *sp = symlookup(xname);
    if (sp == nullptr) {
        eprintf("Unknown function for binding");
        return FALSE;
    }
    eputs(" Key: ");
    ttflush();
    int c = getkey();
    char kname[NKNAME];
    keyname(kname, c);
    eputs(kname);
    ttflush();
    if (binding[c] != nullptr) --binding[c]->key_count;
    binding[c] = sp;
    ++sp->key_count;
    return TRUE;
}

int wallchart(int f, int, int) {
    int s = bclear(blistp);
    if (s != TRUE) return s;
    blistp->file_name[0] = '\0';
    for (int k = 0; k < NKEYS; ++k) {
        const Symbol *sp = binding[k];
        if (sp == nullptr || (f == FALSE && std::strcmp(sp->name, "ins-self") == 0)) continue;
        char kname[NKNAME];
        keyname(kname, k);
        std::string line = kname;
        // At least one space parts a long key name from the command name.
        line.resize(line.size() < NCHARTCOL ? NCHARTCOL : line.size() + 1, ' ');
        line += sp->name;
        if (addline(line.c_str()) == FALSE) return FALSE;
    }
    return popblist();
}
