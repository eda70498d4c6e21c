// The command set, and the trace stop that set and command buffers make in debug mode.
#include "macro/macro.h"

#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

#include <initializer_list>

constexpr int NSETNAME = 10; // a typed variable name: 9 characters and a NUL

int tracestop(const char *text) {
    char shown[NTRACE];
    quotepercent(shown, NTRACE, text);
    eforce(shown);
    update(true);
    if (readkey() == abortkey) {
        eforce("[Macro aborted]");
        return FALSE;
    }
    return TRUE;
}

int setvar(int f, int n) {
    // From a line the name is taken raw, so that %x names the variable x itself.
    char name[NSTRING];
    int s;
    if (lineexec) {
        execline = gettoken(execline != nullptr ? execline : "", name, NSTRING);
    } else if ((s = ereply("Variable to set: ", name, NSETNAME)) != TRUE) {
        return s;
    }
    const VarRef ref = lookupvar(name);
    if (ref.kind == TK_NONE) {
        eprintf("%%No such variable as '%s'", name);
        return FALSE;
    }
    // A file name is taken whole or refused: cut, it would name another file.
    const bool filename = ref.kind == TK_ENVVAR && ref.index == findenvvar("cfname");
    char value[NFILEN];
    if (f)
        copytext(value, NSTRING, intstr(n));
    else if ((s = filename ? ereplywhole("Value: ", value, NFILEN)
                           : ereply("Value: ", value, NSTRING)) != TRUE)
        return s;
    s = assignvar(ref, value);
    if (debug) {
        char trace[NTRACE] = "(((";
        for (const char *part : {boolstr(s), ":", static_cast<const char *>(name), ":",
                                 static_cast<const char *>(value), ")))"})
            appendtext(trace, NTRACE, part);
        if (tracestop(trace) != TRUE) s = FALSE;
    }
    return s;
}
