// Tabs: the tab key with soft tabs, and the line commands that turn tabs into spaces,
// runs of spaces into tabs and remove trailing blanks. The line commands measure tab
// stops every 8 columns whatever the soft tab size is.
#include "command/command.h"
#include "edit/edit.h"
#include "text/text.h"

int softtab(int, int n) {
    if (n < 0) return FALSE;
    if (n != 1) {
        tabsize = n;
        return TRUE;
    }
    if (tabsize == 0) return linsert(1, '\t');
    return linsert(tabsize - dotcol() % tabsize, ' ');
}

// Runs edit on n lines from the dot line, downwards for a positive n and upwards for
// a negative one (one line without an argument), stepping with next-line; with tostart
// dot ends at the start of the last line reached. Stops at the first failing edit.
static int eachline(int f, int n, int (*edit)(), bool tostart) {
    if (!f) n = 1;
    int inc = n > 0 ? 1 : -1;
    int s = TRUE;
    while (n != 0) {
        s = edit();
        if (s != TRUE) break;
        forwline(TRUE, inc);
        n -= inc;
    }
    if (tostart) curwp->dot_offset = 0;
    thisflag &= ~CF_LINEMOVE;
    lchange(WIN_EDIT);
    return s;
}

// Replaces each tab of the dot line by the spaces up to the next multiple of 8
// offsets.
static int detabdot() {
    for (curwp->dot_offset = 0; curwp->dot_offset < curwp->dot_line->used; ++curwp->dot_offset) {
        if (curwp->dot_line->text()[curwp->dot_offset] != '\t') continue;
        ldelete(1, false);
        if (insspace(TRUE, 8 - curwp->dot_offset % 8) != TRUE) return FALSE;
    }
    return TRUE;
}

// The tab stop after column col.
static int nexttab(int col) {
    return (col & ~7) + 8;
}

// Replaces each run of spaces of the dot line that reaches a tab stop and covers at
// least two columns by one tab. A tab that ends a run within the run's tab cell
// joins the run, so the spaces before it and the tab become one tab; only the run's
// own characters are deleted.
static int entabdot() {
    int fspace = -1; // column where the current run began; -1 outside a run
    int fchars = 0;  // characters of the current run
    int ccol = 0;    // column of dot
    for (curwp->dot_offset = 0; curwp->dot_offset < curwp->dot_line->used; ++curwp->dot_offset) {
        if (fspace >= 0 && nexttab(fspace) <= ccol) {
            if (ccol - fspace >= 2) {
                // The tab goes in before the run and the run goes after it, so that
                // every other position keeps the character it was on.
                curwp->dot_offset -= fchars;
                if (linsert(1, '\t') != TRUE) return FALSE;
                ldelete(fchars, false);
            }
            fspace = -1;
        }
        int c = curwp->dot_line->text()[curwp->dot_offset];
        if (c == '\t') {
            ccol = nexttab(ccol);
            if (fspace >= 0) ++fchars;
        } else if (c == ' ') {
            if (fspace < 0) {
                fspace = ccol;
                fchars = 0;
            }
            ++fchars;
            ++ccol;
        } else {
            ++ccol;
            fspace = -1;
        }
    }
    return TRUE;
}

// Removes the spaces and tabs at the end of the dot line, but none before dot; a dot
// or mark of any window that lay in the removed blanks moves to the new line end.
static int trimdot() {
    Line *lp = curwp->dot_line;
    const unsigned char *text = lp->text();
    const int doto = curwp->dot_offset;
    int used = lp->used;
    while (used > doto && (text[used - 1] == ' ' || text[used - 1] == '\t')) --used;
    if (used == lp->used) return TRUE;
    curwp->dot_offset = used;
    const int s = ldelete(lp->used - used, false);
    curwp->dot_offset = doto;
    return s;
}

int detabline(int f, int n) {
    if (curbp->modes & VIEW) return viewerror();
    return eachline(f, n, detabdot, true);
}

int entabline(int f, int n) {
    if (curbp->modes & VIEW) return viewerror();
    return eachline(f, n, entabdot, true);
}

int trimline(int f, int n) {
    if (curbp->modes & VIEW) return viewerror();
    return eachline(f, n, trimdot, false);
}
