// twiddle: exchanges the two units around dot, or the two before it at the end of a
// line. Dot stays between the two, or at the line end.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <cstring>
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
    char *text = lp->text();
    std::string both(text + start, static_cast<size_t>(first + second));
    std::memcpy(text + start, both.data() + first, static_cast<size_t>(second));
    std::memcpy(text + start + second, both.data(), static_cast<size_t>(first));
    if (!ateol) curwp->dot_offset = start + second;
    lchange(WIN_EDIT);
    return TRUE;
}
