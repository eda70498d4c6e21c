// Single rows: copying a virtual row to the physical image, sending the least output
// that turns one row into another, and the hash and cost the line scoring compares.
#include "display/display.h"

#include "kernel/kernel.h"

#include <algorithm>
#include <cstring>

void ucopy(VideoRow *vvp, VideoRow *pvp) {
    vvp->flags &= ~ROW_CHANGED;
    pvp->flags = vvp->flags;
    pvp->hash = vvp->hash;
    pvp->cost = vvp->cost;
    pvp->colour = vvp->colour;
    std::memcpy(pvp->text, vvp->text, static_cast<size_t>(ncol));
}

namespace {

// Writes the virtual row's columns from..stop-1 at the cursor.
void putspan(const VideoRow *vvp, int from, int stop) {
    for (int c = from; c < stop; ++c) {
        ttputc(static_cast<unsigned char>(vvp->text[c]));
        ++ttcol;
    }
}

} // namespace

void uline(int row, VideoRow *vvp, VideoRow *pvp) {
    const char *vt = vvp->text;
    const char *pt = pvp->text;
    if (vvp->colour != pvp->colour) {
        ttmove(row, 0);
        ttcolor(vvp->colour);
        putspan(vvp, 0, ncol);
        return;
    }
    int first = 0;
    while (first < ncol && vt[first] == pt[first]) ++first;
    if (first == ncol) return;
    // The agreeing tail: end is its first column; note whether it holds a non-space.
    int end = ncol;
    bool nonblank = false;
    while (end > first && vt[end - 1] == pt[end - 1]) {
        --end;
        if (vt[end] != ' ') nonblank = true;
    }
    int stop = end;
    if (!nonblank && vvp->colour == COLOUR_TEXT) {
        while (stop > first && vt[stop - 1] == ' ') --stop;
        if (end - stop <= tceeol) stop = end;
    }
    ttmove(row, first);
    ttcolor(vvp->colour);
    putspan(vvp, first, stop);
    if (stop != end) tteeol();
}

void hash(VideoRow *vp) {
    if ((vp->flags & ROW_REHASH) == 0) return;
    int len = ncol;
    while (len > 0 && vp->text[len - 1] == ' ') --len;
    vp->cost = len + std::min(ncol - len, tceeol);
    std::uint16_t h = 0;
    for (int i = len - 1; i >= 0; --i)
        h = static_cast<std::uint16_t>(h * 33 + static_cast<signed char>(vp->text[i]));
    vp->hash = h;
    vp->flags &= ~ROW_REHASH;
}
