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
    std::memcpy(pvp->text, vvp->text, sizeof(Cell) * static_cast<size_t>(ncol));
}

namespace {

// Writes the virtual row's columns from..stop-1 at the cursor. A column covered by
// the wide character before it sends nothing: that character moved the cursor over
// both of its columns.
void putspan(const VideoRow *vvp, int from, int stop) {
    for (int c = from; c < stop; ++c) {
        const Cell &k = vvp->text[c];
        for (int i = 0; i < CELLBYTES && k.bytes[i] != '\0'; ++i)
            ttputc(static_cast<unsigned char>(k.bytes[i]));
        ++ttcol;
    }
}

} // namespace

void uline(int row, VideoRow *vvp, VideoRow *pvp) {
    const Cell *vt = vvp->text;
    const Cell *pt = pvp->text;
    if (vvp->colour != pvp->colour) {
        ttmove(row, 0);
        ttcolor(vvp->colour);
        putspan(vvp, 0, ncol);
        return;
    }
    int first = 0;
    while (first < ncol && samecell(vt[first], pt[first])) ++first;
    if (first == ncol) return;
    // A wide character is written whole, from its first column.
    if (first > 0 && coveredcell(vt[first])) --first;
    // The agreeing tail: end is its first column; note whether it holds a non-space.
    int end = ncol;
    bool nonblank = false;
    while (end > first && samecell(vt[end - 1], pt[end - 1])) {
        --end;
        if (!blankcell(vt[end])) nonblank = true;
    }
    // ... and to its second column.
    if (end < ncol && coveredcell(vt[end])) ++end;
    int stop = end;
    if (!nonblank && vvp->colour == COLOUR_TEXT) {
        while (stop > first && blankcell(vt[stop - 1])) --stop;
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
    while (len > 0 && blankcell(vp->text[len - 1])) --len;
    vp->cost = len + std::min(ncol - len, tceeol);
    std::uint16_t h = 0;
    for (int i = len - 1; i >= 0; --i) {
        const Cell &k = vp->text[i];
        h = static_cast<std::uint16_t>(h * 33 + static_cast<signed char>(k.bytes[0]));
        for (int b = 1; b < CELLBYTES && k.bytes[b] != '\0'; ++b)
            h = static_cast<std::uint16_t>(h * 33 + static_cast<signed char>(k.bytes[b]));
    }
    vp->hash = h;
    vp->flags &= ~ROW_REHASH;
}
