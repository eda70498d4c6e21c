// The position helpers that turn offsets into display columns and back, the line
// number of dot, the word-character test and the text-to-integer rule.
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

// The column rule (tab to the next multiple of 8, a control character or DEL two
// columns, other characters as the text encoding measures them) is dispcols and
// dispskip.

int linecol(const Line *lp, int offset) {
    return static_cast<int>(dispcols(lp->text(), offset, 0));
}

int dotcol() {
    return linecol(curwp->dot_line, curwp->dot_offset);
}

int getgoal(const Line *lp) {
    long col = 0;
    return static_cast<int>(dispskip(lp->text(), lp->used, &col, curgoal));
}

int setdotcol(int goal) {
    const Line *lp = curwp->dot_line;
    const unsigned char *text = lp->text();
    long col = 0;
    // Pass the characters that end before goal, then the one that reaches it.
    int i = static_cast<int>(dispskip(text, lp->used, &col, static_cast<long>(goal) - 1));
    if (i < lp->used && col < goal) {
        col = dispcols(text + i, 1, col);
        ++i;
    }
    curwp->dot_offset = i;
    return col >= goal ? TRUE : FALSE;
}

int dotlineno() {
    Line *header = curbp->header;
    int lineno = 1;
    for (Line *lp = header->next; lp != curwp->dot_line && lp != header; lp = lp->next) ++lineno;
    return lineno;
}

int unitlen(const Line *lp, int off) {
    return utf8mode ? decodeunit(lp->text(), lp->used, off).len : 1;
}

// The character at dot; a line end as '\n'.
static Char dotcharacter() {
    const Line *lp = curwp->dot_line;
    const int off = curwp->dot_offset;
    if (off >= lp->used) return {1, 0, CH_CTRL, '\n', true};
    return decodechar(lp->text() + off, lp->used - off);
}

int dotchar() {
    return dotcharacter().code;
}

bool casechar(Line *lp, int off, bool upper) {
    const Char c = decodechar(lp->text() + off, lp->used - off);
    if (!c.valid) return false;
    const int to = casecode(c.code, upper);
    if (to == c.code) return false;
    unsigned char bytes[4];
    const int len = encodechar(to, bytes);
    for (int i = 0; i < len; ++i) lputc(lp, off + i, bytes[i]);
    return true;
}

int inword() {
    return wordcode(dotcharacter()) ? TRUE : FALSE;
}

int strint(const char *s) {
    while (*s == ' ' || *s == '\t') ++s;
    bool negative = false;
    if (*s == '-') {
        negative = true;
        ++s;
    }
    if (*s == '+') ++s;
    int value = 0;
    for (; *s != '\0'; ++s) {
        if (*s < '0' || *s > '9') return 0;
        value = wrapadd(wrapmul(value, 10), *s - '0');
    }
    return negative ? wrapneg(value) : value;
}
