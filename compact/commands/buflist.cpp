// The list of buffers, built as lines of the list buffer and popped up in a window:
// for each buffer its changed marker, its size in characters, its name and its file.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <string>

namespace {

constexpr int SIZEWIDTH = 6;    // columns of the size field, right-aligned
constexpr int FILECOL = 26;     // column where the file name starts
constexpr size_t LISTMAX = 127; // columns a list line may fill

// Appends the decimal digits of a non-negative value right-aligned in a field of the
// given width, spaces on the left; a longer value takes the digits it needs.
void itoa(std::string &line, int width, long long value) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        line.append(static_cast<size_t>(width) - digits.size(), ' ');
    line += digits;
}

// The characters of a buffer: the lengths of its lines plus one per line.
long long bsize(Buffer *bp) {
    long long n = 0;
    for (Line *lp = lforw(bp->header); lp != bp->header; lp = lforw(lp)) n += llength(lp) + 1;
    return n;
}

// Fills the list buffer with the heading and one line per buffer, newest first.
int makelist() {
    blistp->flags &= ~BUF_CHANGED;
    const int s = bclear(blistp);
    if (s != TRUE) return s;
    blistp->file_name[0] = '\0';
    if (addline("C   Size Buffer           File") == FALSE) return FALSE;
    if (addline("-   ---- ------           ----") == FALSE) return FALSE;
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) {
        std::string line = (bp->flags & BUF_CHANGED) != 0 ? "* " : "  ";
        itoa(line, SIZEWIDTH, bsize(bp));
        line += ' ';
        line += bp->name;
        if (bp->file_name[0] != '\0') {
            if (line.size() < FILECOL) line.resize(FILECOL, ' ');
            line += bp->file_name;
            if (line.size() > LISTMAX) line.resize(LISTMAX);
        }
        if (addline(line.c_str()) == FALSE) return FALSE;
    }
    return TRUE;
}

} // namespace

int listbuffers(int, int, int) {
    const int s = makelist();
    if (s != TRUE) return s;
    return popblist();
}
