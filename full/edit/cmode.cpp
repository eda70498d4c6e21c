// C mode: the newline that keeps the indentation (one level deeper after '{'), the
// outdent of a typed '}' and the '#' that goes to column 0.
#include "edit/edit.h"
#include "text/text.h"

// TRUE when only spaces and tabs precede dot on its line (also when nothing does).
static bool blanksbefore() {
    const unsigned char *text = curwp->dot_line->text();
    for (int i = 0; i < curwp->dot_offset; ++i)
        if (text[i] != ' ' && text[i] != '\t') return false;
    return true;
}

int cindent() {
    Line *lp = curwp->dot_line;
    const unsigned char *text = lp->text();
    int doto = curwp->dot_offset;
    bool bracef = doto > 0 && text[doto - 1] == '{';
    unsigned char blanks[127];
    int nblanks = 0;
    while (nblanks < doto - 1 && nblanks < static_cast<int>(sizeof blanks) &&
           (text[nblanks] == ' ' || text[nblanks] == '\t')) {
        blanks[nblanks] = text[nblanks];
        ++nblanks;
    }
    if (lnewline() == FALSE) return FALSE;
    for (int i = 0; i < nblanks; ++i)
        if (linsert(1, blanks[i]) != TRUE) return FALSE;
    if (bracef) softtab(FALSE, 1);
    return TRUE;
}

int insertbrace(int n, int c) {
    if (curwp->dot_offset > 0 && blanksbefore()) {
        int width = tabsize != 0 ? tabsize : 8;
        int target = dotcol() - 1;
        target -= target % width;
        while (dotcol() > target) {
            int s = backdel(FALSE, 1);
            if (s != TRUE) return s;
        }
    }
    return linsert(n, c);
}

int insertpound() {
    if (curwp->dot_offset > 0 && blanksbefore()) {
        while (dotcol() >= 1) {
            int s = backdel(FALSE, 1);
            if (s != TRUE) return s;
        }
    }
    return linsert(1, '#');
}
