// query-replace: each match of the pattern after dot is shown and replaced or left
// as the user answers; the replacement follows the case of the text it replaces.
#include "commands/commands.h"

#include "display/display.h"
#include "kernel/kernel.h"

#include <string>

namespace {

// The number of lines before lp in the current buffer (the line count for the
// header line).
int lineindex(Line *lp) {
    int i = 0;
    for (Line *p = lforw(curbp->header); p != lp && p != curbp->header; p = lforw(p)) ++i;
    return i;
}

// The line with index i, as lineindex counts.
Line *lineat(int i) {
    return lfind(curbp, i);
}

// Converts the characters of text by conv (in place: the forms keep their lengths);
// with first, only its first letter.
void recasetext(std::string *text, int (*conv)(int), bool first) {
    unsigned char *p = reinterpret_cast<unsigned char *>(&(*text)[0]);
    const int n = static_cast<int>(text->size());
    for (int off = 0; off < n;) {
        int len;
        const int code = chardecode(p + off, n - off, &len);
        if (code >= 0 && (charisupper(code) || charislower(code))) {
            charencode(conv(code), p + off);
            if (first) return;
        }
        off += len;
    }
}

// Reads an answer for the match at dot, the cursor on it, explaining the answers
// until one is given.
int answer() {
    for (;;) {
        update();
        int c = ttgetc();
        switch (c) {
        case ' ':
        case ',':
        case '.':
        case '!':
        case 'n':
        case 0x07: return c;
        default: eprintf("<SP>[,] replace, [.] rep-end, [n] don't, [!] repl rest [C-G] quit");
        }
    }
}

} // namespace

int lreplace(int plen, const char *st, int f) {
    backbytes(plen);
    std::string rep = st;
    const int rlen = static_cast<int>(rep.size());
    Line *lp = curwp->dot_line;
    const int off = curwp->dot_offset;
    int len;
    if (f == FALSE && charisupper(charat(lp, off, &len))) {
        int len2;
        if (plen > len && charisupper(charat(lp, off + len, &len2))) {
            recasetext(&rep, charupper, false);
        } else {
            recasetext(&rep, charupper, true);
        }
    }
    if (plen > rlen) {
        if (ldelete(plen - rlen, FALSE) == FALSE) return FALSE;
    } else if (plen < rlen) {
        if (linsert(rlen - plen, ' ') == FALSE) return FALSE;
        backbytes(rlen - plen);
    }
    for (int i = 0; i < rlen; ++i) {
        const int c = static_cast<unsigned char>(rep[i]);
        lp = curwp->dot_line;
        const int o = curwp->dot_offset;
        if (c == '\n') {
            if (o == llength(lp)) {
                forwchar(FALSE, 1, KEY_INTERNAL);
            } else if (ldelete(1, FALSE) == FALSE || lnewline() == FALSE) {
                return FALSE;
            }
        } else if (o == llength(lp)) {
            // At a line end its line end gives way to the character; at the end of
            // the buffer there is none to remove.
            if (lp != curbp->header && ldelete(1, FALSE) == FALSE) return FALSE;
            if (linsert(1, c) == FALSE) return FALSE;
        } else {
            lputc(lp, o, c);
            ++curwp->dot_offset;
        }
    }
    lchange(WIN_HARD);
    return TRUE;
}

int queryrepl(int f, int, int) {
    int s = readpattern("Old string");
    if (s != TRUE) return s;
    char news[NPAT];
    if (ereply("New string: ", news, NPAT) == ABORT) return ABORT;
    eprintf("Query Replace:  [%s] -> [%s]", pat, news);
    // Only text from dot on changes, so the start keeps its line number and offset
    // even where replacements reallocate or split its line.
    const int startline = lineindex(curwp->dot_line);
    const int startoffset = curwp->dot_offset;
    int rcnt = 0;
    bool all = false;
    while (forwsrch() == TRUE) {
        // A match of the buffer's last line end: that line end stays when replaced,
        // so the replacement goes before it and nothing after it is left to search.
        const bool atend = curwp->dot_line == curbp->header;
        const int c = all ? '!' : answer();
        if (c == 'n') continue;
        if (c == 0x07) {
            ctrlg(FALSE, 0, KEY_INTERNAL);
            break;
        }
        if (lreplace(npat, news, f) == FALSE) return FALSE;
        ++rcnt;
        if (c == '.' || atend) break;
        if (c == '!') all = true;
    }
    curwp->dot_line = lineat(startline);
    curwp->dot_offset = startoffset;
    curwp->flags |= WIN_HARD;
    update();
    if (rcnt == 0)
        eprintf("[No replacements done]");
    else if (rcnt == 1)
        eprintf("[1 replacement done]");
    else
        eprintf("[%d replacements done]", rcnt);
    return TRUE;
}
