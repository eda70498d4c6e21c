// Incremental search: every character typed moves dot to the next match of the text
// typed so far, which is the search pattern itself. A backspace undoes the last key by
// starting over and replaying the keys before it. The comparison is always literal,
// folding case unless the buffer has EXACT.
#include "command/command.h"
#include "edit/edit.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "search/search.h"
#include "text/text.h"

#include <cstring>

// The search ended with a message of its own, which the command leaves shown.
static bool iskeepmsg = false;
// Key values the last key read took from a playing or recording keyboard macro.
static int ismacrovalues = 0;
// The terminal's own key reader while a pushed key is waiting.
static int (*realgetkey)() = nullptr;

// The next key of the search: replayed from iskeys, else read from the keyboard (after
// bringing the screen up to date) and appended to iskeys.
static int iskey() {
    if (isreplay >= 0) {
        const int k = iskeys[isreplay++];
        if (k != 0) return k;
    }
    isreplay = -1;
    update(false);
    if (iskeycount >= NISKEYS - 1) {
        eprintf("? command too long");
        iskeepmsg = true;
        return metakey;
    }
    const int before = kbdpos;
    const int k = readkey();
    ismacrovalues = 0;
    if (kbdstate == KBD_RECORD) ismacrovalues = kbdpos - before;
    if (kbdstate == KBD_PLAY) ismacrovalues = kbdpos >= before ? kbdpos - before : kbdpos;
    iskeys[iskeycount++] = k;
    iskeys[iskeycount] = 0;
    return k;
}

// Shows c on the message line at column col; the column after it.
static int isecho(int c, int col) {
    cursorto(terminal.screen_rows, col);
    setcolours(7, 0); // the message line's colours, as messages have them
    int width = 1;
    if (c == '\t') {
        eputs("<TAB>");
        width = 5;
    } else if (c == '\n') {
        eputs("<NL>");
        width = 4;
    } else {
        if (c < 0x20 || c == 0x7F) width = 2;
        eputc(c);
    }
    terminal.flush();
    return col + width;
}

// Shows the character of the n bytes at bytes on the message line at column col; the
// column after it.
static int isechochar(const unsigned char *bytes, int n, int col) {
    cursorto(terminal.screen_rows, col);
    setcolours(7, 0);
    char text[5] = {};
    std::memcpy(text, bytes, n);
    eputs(text);
    terminal.flush();
    const Char u = decodeunit(bytes, n, 0);
    return col + (u.kind == CH_PRINT ? u.width : 4 * n);
}

// Writes prompt with the old pattern in brackets (unless a command line is running);
// the width of that line, where typed characters are echoed.
static int isprompt(const char *prompt) {
    char line[2 * NPAT];
    patprompt(line, sizeof line, prompt, pat);
    if (!lineexec) eprintf(line);
    int width = 0;
    auto p = reinterpret_cast<const unsigned char *>(line);
    const int n = static_cast<int>(std::strlen(line));
    for (int i = 0; i < n; ++i, ++width) {
        if (p[i] == '%' && p[i + 1] == '%') ++i;
        if (p[i] < 0x80 || !utf8mode) continue;
        // A character of several bytes: its width (<XX> per byte when it does not print).
        const Char u = decodeunit(p, n, i);
        width += u.width - 1;
        i += u.len - 1;
    }
    return width;
}

// Searches for pat from dot in direction dir (> 0 forward: dot after the match; < 0
// backward: dot on its first character); rings the bell when there is none.
static int isscan(int dir) {
    int s;
    if (dir > 0) {
        s = plainscan(pat, FORWARD, AT_END);
    } else {
        strrevcpy(revpat, pat);
        s = plainscan(revpat, REVERSE, AT_START);
    }
    if (s != TRUE) {
        terminal.beep();
        terminal.flush();
    }
    return s;
}

// TRUE when no character follows (lp, off): on the header line, or at the end of the
// last text line, whose line end is not text a search may match.
static bool atend(const Line *lp, int off) {
    return lp == curbp->header || atboundary(lp, off, FORWARD) == TRUE;
}

// Whether the search text with c just added still matches at dot: forward, c must be
// the character at dot, which dot then passes; backward, the whole text must follow dot.
static int isnext(int c, int dir) {
    Line *lp = curwp->dot_line;
    int off = curwp->dot_offset;
    if (dir > 0) {
        if (atend(lp, off) || !eq(nextchar(&lp, &off, FORWARD), c)) return FALSE;
        setdot(lp, off);
        return TRUE;
    }
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(pat); *p != '\0'; ++p)
        if (atend(lp, off) || !eq(nextchar(&lp, &off, FORWARD), *p)) return FALSE;
    return TRUE;
}

// The diverted key reader: hands over the pushed key once, then the real reader is back.
static int pushedgetkey() {
    const int c = pushedkey;
    pushedkey = -1;
    terminal.get_key = realgetkey;
    return c;
}

// Hands the key that ended the search back so that the command loop reads it next;
// value is what the terminal delivered for it. A playing keyboard macro simply hands
// its values over once more; while one is recorded, they are recorded again when read
// back, so the recording keeps them once.
static void ispush(int value) {
    if (pushedkey != -1) return;
    if (kbdstate == KBD_PLAY && ismacrovalues > 0 && kbdpos >= ismacrovalues) {
        kbdpos -= ismacrovalues;
        return;
    }
    if (kbdstate == KBD_RECORD && ismacrovalues > 0) {
        kbdpos -= ismacrovalues;
        kbdstop = kbdpos;
    }
    pushedkey = value;
    realgetkey = terminal.get_key;
    terminal.get_key = pushedgetkey;
}

// A key of the search's own: search again forward (^S, ^X) or backward (^R).
static bool isagain(int c) {
    return c == 0x13 || c == 0x18 || c == 0x12;
}

// isnext for a character of n bytes: forward, every byte must follow in turn (dot back
// where it was when one does not).
static int isnextchar(const unsigned char *bytes, int n, int dir) {
    if (dir < 0) return isnext(bytes[n - 1], dir);
    Line *const lp = curwp->dot_line;
    const int off = curwp->dot_offset;
    for (int i = 0; i < n; ++i) {
        if (isnext(bytes[i], dir) != TRUE) {
            setdot(lp, off);
            return FALSE;
        }
    }
    return TRUE;
}

int isearch(int, int n) {
    isreplay = -1;
    iskeycount = 0;
    iskeys[0] = 0;
    iskeepmsg = false;
    char opat[NPAT];
    std::memcpy(opat, pat, NPAT);
    Line *const startline = curwp->dot_line;
    const int startoff = curwp->dot_offset;
    const int startdir = n < 0 ? -1 : 1;
    int dir = startdir;
    for (;;) { // (re)start: after an undo the remaining keys are replayed from here
        int col = isprompt("ISearch: ");
        int length = 0;
        int found = TRUE;
        int k = iskey();
        int c = keytochar(k);
        if ((k & KEY_FN) == 0 && isagain(c)) {
            length = static_cast<int>(std::strlen(pat));
            auto text = reinterpret_cast<const unsigned char *>(pat);
            for (int i = 0, n; i < length; i += n) {
                n = text[i] < 0x80 || !utf8mode ? 1 : decodechar(text + i, length - i).len;
                col = n > 1 ? isechochar(text + i, n, col) : isecho(text[i], col);
            }
            dir = 1;
            if (c == 0x12) {
                dir = -1;
                backchar(TRUE, 1);
            }
            found = isscan(dir);
            k = iskey();
            c = keytochar(k);
        }
        for (;;) {
            if (k == metakey) return TRUE;
            if (k & KEY_FN) {
                ispush(k);
                return TRUE;
            }
            if (c == 0x07) return FALSE;
            if (c == 0x08 || c == 0x7F) {
                if (iskeycount <= 1) return TRUE;
                iskeycount -= 2;
                iskeys[iskeycount] = 0;
                setdot(startline, startoff);
                dir = startdir;
                std::memcpy(pat, opat, NPAT);
                isreplay = 0;
                break;
            }
            if (isagain(c)) {
                dir = c == 0x12 ? -1 : 1;
                found = isscan(dir);
            } else {
                if (c == 0x11 || c == 0x16) {
                    k = iskey();
                    c = keytochar(k);
                } else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    ispush(c);
                    return TRUE;
                }
                if (c == '\r') c = '\n';
                // A character typed as several bytes is searched for whole.
                unsigned char bytes[4];
                int pending;
                const int n = (k & ~0xFF) == 0 ? readchar(c, iskey, bytes, &pending) : 1;
                if (n == 1) pending = -1;
                if (length + n > NPAT - 1) {
                    eprintf("? Search string too long");
                    iskeepmsg = true;
                    return TRUE;
                }
                for (int i = 0; i < n; ++i) pat[length++] = static_cast<char>(n > 1 ? bytes[i] : c);
                pat[length] = '\0';
                col = n > 1 ? isechochar(bytes, n, col) : isecho(c, col);
                if (!found)
                    terminal.beep();
                else if ((found = n > 1 ? isnextchar(bytes, n, dir) : isnext(c, dir)) == FALSE)
                    found = isscan(dir);
                if (pending >= 0) {
                    k = pending;
                    c = keytochar(k);
                    continue;
                }
            }
            k = iskey();
            c = keytochar(k);
        }
    }
}

// Runs the search from dot (line, off as it was before the command moved it); a
// failed search puts dot back and says so.
static int runisearch(int f, int n, Line *line, int off) {
    const int s = isearch(f, n);
    // The text typed is now the pattern of every search: its reversed and compiled
    // forms follow it.
    setpattern(pat);
    if (s == FALSE) {
        setdot(line, off);
        update(false);
        eprintf("[search failed]");
        return FALSE;
    }
    if (!iskeepmsg) eerase();
    return TRUE;
}

int fisearch(int f, int n) {
    return runisearch(f, n, curwp->dot_line, curwp->dot_offset);
}

int risearch(int f, int n) {
    Line *const line = curwp->dot_line;
    const int off = curwp->dot_offset;
    backchar(TRUE, 1);
    return runisearch(f, negcount(n), line, off);
}
