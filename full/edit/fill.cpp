// Paragraph commands: filling the paragraph around dot to the fill column and killing
// paragraphs. Paragraphs are those of next-paragraph and previous-paragraph.
#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

// Puts a space, or with brk a line break, before the word of len bytes that ends
// at dot, leaving dot after the word; the result of the insertion.
static int separate(int len, bool brk) {
    curwp->dot_offset -= len;
    const int s = brk ? lnewline() : linsert(1, ' ');
    curwp->dot_offset += len;
    return s;
}

// The paragraph's words are re-laid from its first word on: single spaces between them,
// two after a word ending in '.', a new line (at column 0) before a word that would end
// beyond fillcol. Each word stays in the text while the blanks around it are deleted,
// so no word is ever held outside the buffer, whatever its length.
int refill(int, int) {
    if (curbp->modes & VIEW) return viewerror();
    if (fillcol == 0) {
        eprintf("No fill column set");
        return FALSE;
    }
    forwpara(FALSE, 1);
    const Line *eopline = curwp->dot_line->next;
    backpara(FALSE, 1);
    long col = curwp->dot_offset;
    if (col != 0 && curwp->dot_line->text()[0] == '\t') col = 8;
    int len = 0; // bytes of the word waiting just before dot
    bool period = false, first = true, done = false;
    while (!done) {
        const Line *lp = curwp->dot_line;
        const int doto = curwp->dot_offset;
        if (doto < lp->used && lp->text()[doto] != ' ' && lp->text()[doto] != '\t') {
            period = lp->text()[doto] == '.';
            ++len;
            ++curwp->dot_offset;
            continue;
        }
        // A blank or a line end: deleted; a line end joins the next line on. The line
        // end that cannot be deleted is the end of the buffer, which ends the paragraph.
        const bool lineend = doto == lp->used;
        if (lineend && lp->next == eopline) done = true;
        if (ldelete(1, false) != TRUE) {
            if (!lineend) return FALSE;
            done = true;
        }
        if (len == 0) continue;
        // The word's bytes are just before dot; the columns it takes decide where it goes.
        const long width = dispcols(curwp->dot_line->text() + curwp->dot_offset - len, len, 0);
        // The first word stays on the paragraph's first line even when it is too long.
        if (!first) {
            const bool fits = col + 1 + width <= fillcol;
            if (separate(len, !fits) != TRUE) return FALSE;
            col = fits ? col + 1 : 0;
        }
        first = false;
        col += width;
        if (period) {
            if (linsert(1, ' ') != TRUE) return FALSE;
            ++col;
        }
        len = 0;
    }
    return lnewline();
}

// Everything one kill-paragraph kills collects in the kill buffer: after the first
// kill-region of it the others append, as if the command before them had killed.
int parakill(int, int n) {
    if (n <= 0) return n == 0 ? TRUE : FALSE;
    if (curbp->modes & VIEW) return viewerror();
    kstart();
    lastflag |= CF_KILL;
    while (n-- > 0) {
        forwpara(FALSE, 1);
        curwp->mark_line = curwp->dot_line;
        curwp->mark_offset = curwp->dot_offset;
        backpara(FALSE, 1);
        curwp->dot_offset = 0;
        const int s = killregion(FALSE, 1);
        if (s != TRUE) return s;
        // The paragraph's line end, then one empty line after it; never the blank that
        // starts an indented paragraph right below.
        if (ldelete(1, true) == TRUE && curwp->dot_line->used == 0 &&
            curwp->dot_line != curbp->header)
            ldelete(1, true);
    }
    return TRUE;
}
