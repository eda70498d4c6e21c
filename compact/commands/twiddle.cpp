// twiddle: exchanges the two units around dot, or the two before it at the end of a
// line. Dot stays between the two, or at the line end.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <string>

int twiddle(int, int, int) {
    Line *lp = curwp->dot_line;
    int off = curwp->dot_offset;
    const bool ateol = off == llength(lp);
    if (ateol && off > 0) off = unitprev(lp, off);
    if (off <= 0) return FALSE;
    const int start = unitprev(lp, off);
    const int first = off - start;       // bytes of the unit before
    const int second = unitlen(lp, off); // and of the one after
    const std::string both(lp->text() + start, static_cast<size_t>(first + second));
    const std::string swapped =
        both.substr(static_cast<size_t>(first)) + both.substr(0, static_cast<size_t>(first));
    for (int i = 0; i < first + second; ++i)
        lputc(lp, start + i, static_cast<unsigned char>(swapped[i]));
    if (!ateol) curwp->dot_offset = start + second;
    lchange(WIN_EDIT);
    return TRUE;
}
