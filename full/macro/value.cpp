// The values of tokens by their class, and the conversions between texts, integers and
// truth values that the whole macro language shares.
#include "macro/macro.h"

#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdio>
#include <cstring>

const char errorvalue[] = "ERROR";

int tokenclass(const char *token) {
    switch (token[0]) {
    case '\0': return TK_EMPTY;
    case '@': return TK_PROMPT;
    case '#': return TK_BUFFER;
    case '%': return TK_USERVAR;
    case '$': return TK_ENVVAR;
    case '&': return TK_FUNCTION;
    case '!': return TK_DIRECTIVE;
    case '*': return TK_LABEL;
    case '"': return TK_STRING;
    default: return token[0] >= '0' && token[0] <= '9' ? TK_NUMBER : TK_COMMAND;
    }
}

const char *intstr(int i) {
    static char text[16];
    std::snprintf(text, sizeof text, "%d", i);
    return text;
}

int strbool(const char *s) {
    if (s[0] == 'F') return FALSE;
    if (s[0] == 'T') return TRUE;
    return strint(s) != 0 ? TRUE : FALSE;
}

const char *boolstr(int b) {
    return b != FALSE ? "TRUE" : "FALSE";
}

// The reply to a prompt whose text is the value of rest, shown literally and even
// while messages are off; "ERROR" when it is aborted.
static const char *promptvalue(const char *rest) {
    char text[NSTRING];
    copytext(text, NSTRING, getvalue(rest));
    char prompt[2 * NSTRING];
    quotepercent(prompt, sizeof prompt, text);
    static char reply[NSTRING];
    const int shown = discmd;
    discmd = TRUE;
    const int s = eread(prompt, reply, NSTRING, chartokey('\n'));
    discmd = shown;
    return s == ABORT ? errorvalue : reply;
}

// The window whose dot is the reading position of bp: the current window when it
// shows bp, else the first window that does; null when none shows it.
static Window *readingwindow(const Buffer *bp) {
    if (curwp->buffer == bp) return curwp;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next)
        if (wp->buffer == bp) return wp;
    return nullptr;
}

// The next line of the buffer named by the value of rest, from its reading position
// (at most 128 characters), the position then moving to the start of the next line.
static const char *buffervalue(const char *rest) {
    char name[NSTRING];
    copytext(name, NSTRING, getvalue(rest));
    Buffer *bp = bfind(name, false, 0);
    if (bp == nullptr) return errorvalue;
    Window *wp = readingwindow(bp);
    if (wp != nullptr) {
        bp->dot_line = wp->dot_line;
        bp->dot_offset = wp->dot_offset;
    }
    const Line *lp = bp->dot_line;
    if (lp == bp->header) return errorvalue;
    static char text[NSTRING + 1];
    const int off = bp->dot_offset < lp->used ? bp->dot_offset : lp->used;
    const int n = lp->used - off < NSTRING ? lp->used - off : NSTRING;
    std::memcpy(text, lp->text() + off, static_cast<size_t>(n));
    text[n] = '\0';
    bp->dot_line = lp->next;
    bp->dot_offset = 0;
    if (wp != nullptr) {
        wp->dot_line = bp->dot_line;
        wp->dot_offset = 0;
        wp->flags |= WIN_MOVE;
    }
    return text;
}

// The value of token by its class.
static const char *classvalue(const char *token) {
    switch (tokenclass(token)) {
    case TK_EMPTY: return "";
    case TK_PROMPT: return promptvalue(token + 1);
    case TK_BUFFER: return buffervalue(token + 1);
    case TK_USERVAR: {
        const char *value = uservalue(token + 1);
        return value != nullptr ? value : errorvalue;
    }
    case TK_ENVVAR: {
        const int index = findenvvar(token + 1);
        return index >= 0 ? envvalue(index) : errorvalue;
    }
    case TK_FUNCTION: return funcvalue(token);
    case TK_DIRECTIVE: return errorvalue;
    case TK_LABEL: return "1";
    case TK_STRING: return token + 1;
    default: return token;
    }
}

// Evaluations nest through functions and prompts, and count against the nesting
// limit, so that no line, however long, can exhaust the stack.
const char *getvalue(const char *token) {
    if (!enternest()) return errorvalue;
    const char *value = classvalue(token);
    leavenest();
    return value;
}
