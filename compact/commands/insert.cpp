// Insertion: typed and quoted characters, line breaks, and a line break with the
// current line's indentation.
#include "commands/commands.h"

#include "display/display.h"
#include "kernel/kernel.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Inserts n copies of c, a newline as n line breaks; the first failure is returned.
int insertn(int n, int c) {
    if (n < 0) return FALSE;
    if (n == 0) return TRUE;
    if (c != '\n') return linsert(n, c);
    int s;
    do s = abortpending() ? ABORT : lnewline();
    while (s == TRUE && --n > 0);
    return s;
}

// The display column reached by the spaces and tabs that start the dot line.
int indentcol() {
    Line *lp = curwp->dot_line;
    int col = 0;
    int len;
    for (int off = 0; off < llength(lp) && (lgetc(lp, off) == ' ' || lgetc(lp, off) == '\t'); ++off)
        col = nextcol(col, ltext(lp) + off, llength(lp) - off, &len);
    return col;
}

// Inserts n copies of the character of len bytes in one insertion, which the undo
// history records with the bytes themselves.
int insertbytes(int n, const unsigned char *bytes, int len) {
    if (n < 0 || n > INT_MAX / len) return FALSE;
    if (n == 0) return TRUE;
    std::string run;
    run.reserve(static_cast<size_t>(n) * len);
    for (int i = 0; i < n; ++i) run.append(reinterpret_cast<const char *>(bytes), len);
    return linstext(run.data(), static_cast<long>(run.size()));
}

} // namespace

int selfinsert(int, int n, int k) {
    if (k == KEY_INTERNAL) return FALSE; // run by name: there is no character to insert
    if (n < 0) return FALSE;
    if (n == 0) return TRUE;
    int c = k & 0xFF;
    if ((k & KEY_CTRL) != 0 && c >= 0x40 && c <= 0x5F) c -= 0x40;
    if (k == keybytes[0] && nkeybytes > 1) return insertbytes(n, keybytes, nkeybytes);
    return linsert(n, c);
}

// A character of several bytes is read, recorded and played back whole; a byte that
// starts none is inserted alone, as quoted.
int quote(int, int n, int) {
    unsigned char bytes[4];
    int len = 1;
    if (kbdmop != nullptr) {
        playchar(*kbdmop++);
        len = nkeybytes;
        std::memcpy(bytes, keybytes, sizeof bytes);
    } else {
        const int c = ttgetc();
        bytes[0] = static_cast<unsigned char>(c);
        if (c >= 0x80 && c <= 0xFF) len = std::max(1, ttgetrest(c, bytes));
        if (kbdmip != nullptr) {
            if (kbdmip - kbdm + len - 1 > NKBDM - 4) {
                ctrlg(FALSE, 0, KEY_INTERNAL);
                return ABORT;
            }
            *kbdmip++ = c;
            for (int i = 1; i < len; ++i) *kbdmip++ = bytes[i];
        }
    }
    if (len > 1) return insertbytes(n, bytes, len);
    return insertn(n, bytes[0]);
}

int nlinsert() {
    Line *lp = curwp->dot_line;
    if (curwp->dot_offset == llength(lp) && lp != curbp->header && llength(lforw(lp)) == 0)
        return forwchar(FALSE, 1, KEY_INTERNAL);
    return lnewline();
}

int newline(int, int n, int) {
    if (n < 0) return FALSE;
    while (n-- > 0) {
        if (abortpending()) return ABORT;
        const int s = nlinsert();
        if (s != TRUE) return s;
    }
    return TRUE;
}

int openline(int f, int n, int) {
    int s = insertn(n, '\n');
    if (s == TRUE && n > 0) s = backchar(f, n, KEY_INTERNAL);
    return s;
}

int indent(int, int n, int) {
    if (n < 0) return FALSE;
    while (n-- > 0) {
        if (abortpending()) return ABORT;
        const int col = indentcol();
        if (lnewline() != TRUE) return FALSE;
        if (col / 8 != 0 && linsert(col / 8, '\t') != TRUE) return FALSE;
        if (col % 8 != 0 && linsert(col % 8, ' ') != TRUE) return FALSE;
    }
    return TRUE;
}
