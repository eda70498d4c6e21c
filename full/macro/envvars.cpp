// The environment variables: a fixed table of names, most of them views onto editor
// state that are read as texts and set through the operations that change that state.
#include "macro/macro.h"

#include "command/command.h"
#include "edit/edit.h"
#include "files/files.h"
#include "screen/screen.h"
#include "search/search.h"
#include "text/text.h"
#include "window/window.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Indices of the environment variables, in table order.
enum EnvVar {
    EV_FILLCOL,
    EV_PAGELEN,
    EV_CURCOL,
    EV_CURLINE,
    EV_RAM,
    EV_FLICKER,
    EV_CURWIDTH,
    EV_CBUFNAME,
    EV_CFNAME,
    EV_SRES,
    EV_DEBUG,
    EV_STATUS,
    EV_PALETTE,
    EV_ASAVE,
    EV_ACOUNT,
    EV_LASTKEY,
    EV_CURCHAR,
    EV_DISCMD,
    EV_VERSION,
    EV_PROGNAME,
    EV_SEED,
    EV_DISINP,
    EV_WLINE,
    EV_CWLINE,
    EV_TARGET,
    EV_SEARCH,
    EV_REPLACE,
    EV_MATCH,
    EV_KILL,
    EV_CMODE,
    EV_GMODE,
    EV_TPAUSE,
    EV_PENDING,
    EV_LWIDTH,
    EV_LINE,
};

const char *const envnames[NENVVARS] = {
    "fillcol",  "pagelen", "curcol",  "curline", "ram",     "flicker",  "curwidth",
    "cbufname", "cfname",  "sres",    "debug",   "status",  "palette",  "asave",
    "acount",   "lastkey", "curchar", "discmd",  "version", "progname", "seed",
    "disinp",   "wline",   "cwline",  "target",  "search",  "replace",  "match",
    "kill",     "cmode",   "gmode",   "tpause",  "pending", "lwidth",   "line",
};

int findenvvar(const char *name) {
    for (int i = 0; i < NENVVARS; ++i)
        if (std::strcmp(envnames[i], name) == 0) return i;
    return -1;
}

// The first characters of the kill buffer, at most 127.
static const char *killtext() {
    static char text[NSTRING];
    int n = 0;
    for (const KillChunk *kp = killhead; kp != nullptr && n < NSTRING - 1; kp = kp->next) {
        const int used = kp == killtail ? kused : KILL_CHUNK;
        for (int i = 0; i < used && n < NSTRING - 1; ++i)
            text[n++] = static_cast<char>(kp->text[i]);
    }
    text[n] = '\0';
    return text;
}

const char *envvalue(int index) {
    switch (index) {
    case EV_FILLCOL: return intstr(fillcol);
    case EV_PAGELEN: return intstr(terminal.screen_rows + 1);
    case EV_CURCOL: return intstr(dotcol());
    case EV_CURLINE: return intstr(dotlineno());
    case EV_RAM: return "0";
    case EV_FLICKER: return boolstr(flicker);
    case EV_CURWIDTH: return intstr(terminal.screen_cols);
    case EV_CBUFNAME: return curbp->name;
    case EV_CFNAME: return curbp->file_name;
    case EV_SRES: return sres;
    case EV_DEBUG: return boolstr(debug);
    // Only a command that succeeded reads as TRUE; an aborted one (ABORT) does not.
    case EV_STATUS: return boolstr(status == TRUE);
    case EV_PALETTE: return palette;
    case EV_ASAVE: return intstr(asave);
    case EV_ACOUNT: return intstr(acount);
    case EV_LASTKEY: return intstr(lastkey);
    case EV_CURCHAR: return intstr(dotchar());
    case EV_DISCMD: return boolstr(discmd);
    case EV_VERSION: return "3.9";
    case EV_PROGNAME: return "Morvane";
    case EV_SEED: return intstr(seed);
    case EV_DISINP: return boolstr(disinp);
    case EV_WLINE: return intstr(curwp->rows);
    case EV_CWLINE: return intstr(dotwinrow());
    case EV_TARGET: targetflags = lastflag; return intstr(curgoal);
    case EV_SEARCH: return pat;
    case EV_REPLACE: return replace;
    case EV_MATCH: return match != nullptr ? match : "";
    case EV_KILL: return killtext();
    case EV_CMODE: return intstr(curbp->modes);
    case EV_GMODE: return intstr(gmode);
    case EV_TPAUSE: return intstr(terminal.pause);
    case EV_PENDING: return boolstr(ttpending());
    case EV_LWIDTH: return intstr(curwp->dot_line->used);
    case EV_LINE: return lgettext();
    default: return errorvalue;
    }
}

// Replaces the character at dot with the character of code c (a line end for 10) and
// leaves dot on it.
static int setdotchar(int c) {
    const Line *lp = curwp->dot_line;
    ldelete(curwp->dot_offset < lp->used ? unitlen(lp, curwp->dot_offset) : 1, false);
    unsigned char bytes[4];
    const int s = c == '\n' ? lnewline() : linstext(bytes, encodechar(c, bytes));
    if (s != TRUE) return s;
    return backchar(FALSE, 1);
}

int setenvvar(int index, const char *value) {
    const int n = strint(value);
    switch (index) {
    case EV_FILLCOL: fillcol = n; return TRUE;
    case EV_PAGELEN: return setrows(TRUE, n);
    case EV_CURCOL: return setdotcol(n);
    case EV_CURLINE: return gotoline(TRUE, n);
    case EV_FLICKER: flicker = strbool(value); return TRUE;
    case EV_CURWIDTH: return setcols(TRUE, n);
    case EV_CBUFNAME:
        // A buffer needs a name, as name-buffer requires.
        if (value[0] == '\0') return FALSE;
        copytext(curbp->name, NBUFN, value);
        // The buffer list stays in name order under the new name.
        bunlink(curbp);
        blink(curbp);
        touchmodes();
        return TRUE;
    case EV_CFNAME:
        // Renaming the file by the variable is change-file-name, refused as it is.
        if (restricted) return restricterror();
        if (!fnamecheck(value)) return FALSE;
        copytext(curbp->file_name, NFILEN, value);
        touchmodes();
        return TRUE;
    case EV_SRES: return terminal.set_resolution(value);
    case EV_DEBUG: debug = strbool(value); return TRUE;
    case EV_STATUS: status = strbool(value); return TRUE;
    case EV_PALETTE: copytext(palette, NPALETTE, value); return TRUE;
    case EV_ASAVE: asave = n; return TRUE;
    case EV_ACOUNT: acount = n; return TRUE;
    case EV_LASTKEY: lastkey = n; return TRUE;
    case EV_CURCHAR: {
        // A character of the character set; anything else is taken as its low byte.
        const bool character = utf8mode && n >= 0 && n < 0x110000 && (n < 0xD800 || n > 0xDFFF);
        return setdotchar(character ? n : n & 0xFF);
    }
    case EV_DISCMD: discmd = strbool(value); return TRUE;
    case EV_SEED: seed = n; return TRUE;
    case EV_DISINP: disinp = strbool(value) == TRUE; return TRUE;
    case EV_WLINE: return resizewind(TRUE, n);
    case EV_CWLINE: {
        // The move is worked out in long so that a far row cannot overflow it; no
        // window has more lines above its top than an int counts.
        const long move = static_cast<long>(n) - dotwinrow();
        return forwline(TRUE, static_cast<int>(std::max<long>(move, INT_MIN)));
    }
    case EV_TARGET:
        curgoal = n;
        thisflag = targetflags;
        return TRUE;
    case EV_SEARCH: setpattern(value); return TRUE;
    case EV_REPLACE: copytext(replace, NPAT, value); return TRUE;
    case EV_CMODE:
        curbp->modes = n;
        touchmodes();
        return TRUE;
    case EV_GMODE: gmode = n; return TRUE;
    case EV_TPAUSE: terminal.pause = n; return TRUE;
    case EV_LINE: return lputtext(value);
    default: return TRUE; // read-only: ram, version, progname, match, kill, pending, lwidth
    }
}
