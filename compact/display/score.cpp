// Line scoring: the dynamic programme that finds the cheapest mix of line deletions,
// line insertions and row rewrites turning a band of old rows into its new rows,
// and the traceback that sends that mix to the terminal.
//
// Inside a band, row i (from 1) of the old layout is the physical row offs + i - 1 and
// row j of the new layout the virtual row offs + j - 1. An insertion pushes the band's
// last row out and a deletion leaves blank rows at its bottom, so an old row left over
// once every new row is placed costs nothing to delete, and a new row placed once
// every old row is used lands on a blank row and costs only its drawing.
#include "display/display.h"

#include "kernel/kernel.h"

namespace {

// The cell (i, j) of the score matrix.
ScoreCell &cell(int i, int j) {
    return score[nrow * i + j];
}

// Stores cost and trace in cell (i, j).
void setcell(int i, int j, int cost, int ti, int tj) {
    ScoreCell &sp = cell(i, j);
    sp.cost = cost;
    sp.itrace = ti;
    sp.jtrace = tj;
}

} // namespace

void setscores(int offs, int size) {
    setcell(0, 0, 0, 0, 0);
    for (int j = 1; j <= size; ++j)
        setcell(0, j, cell(0, j - 1).cost + tcinsl + vscreen[offs + j - 1]->cost, 0, j - 1);
    for (int i = 1; i <= size; ++i) setcell(i, 0, i * tcdell, i - 1, 0);
    for (int i = 1; i <= size; ++i) {
        const VideoRow *oldrow = pscreen[offs + i - 1];
        for (int j = 1; j <= size; ++j) {
            const VideoRow *newrow = vscreen[offs + j - 1];
            int best = cell(i - 1, j).cost + (j == size ? 0 : tcdell);
            int ti = i - 1;
            int tj = j;
            const int ins = cell(i, j - 1).cost + newrow->cost + (i == size ? 0 : tcinsl);
            if (ins < best) {
                best = ins;
                ti = i;
                tj = j - 1;
            }
            int upd = cell(i - 1, j - 1).cost;
            if (oldrow->colour != newrow->colour || oldrow->hash != newrow->hash)
                upd += newrow->cost;
            if (upd < best) {
                best = upd;
                ti = i - 1;
                tj = j - 1;
            }
            setcell(i, j, best, ti, tj);
        }
    }
}

void traceback(int offs, int size, int i, int j) {
    if (i == 0 && j == 0) return;
    int ti = cell(i, j).itrace;
    int tj = cell(i, j).jtrace;
    const int bottom = offs + size - 1;
    if (ti == i) {
        // A run of insertions in this column of old rows.
        int ninsl = i == size ? 0 : 1;
        int ndraw = 1;
        while ((ti != 0 || tj != 0) && cell(ti, tj).itrace == ti) {
            tj = cell(ti, tj).jtrace;
            if (i != size) ++ninsl;
            ++ndraw;
        }
        traceback(offs, size, ti, tj);
        if (ninsl != 0) {
            ttcolor(COLOUR_TEXT);
            ttinsl(offs + j - ninsl, bottom, ninsl);
        }
        for (int r = offs + j - ndraw; r < offs + j; ++r) uline(r, vscreen[r], &blanks);
    } else if (tj == j) {
        // A run of deletions in this row of new rows; sent before the rows above.
        int ndell = j == size ? 0 : 1;
        while ((ti != 0 || tj != 0) && cell(ti, tj).jtrace == tj) {
            ti = cell(ti, tj).itrace;
            if (j != size) ++ndell;
        }
        if (ndell != 0) {
            ttcolor(COLOUR_TEXT);
            ttdell(offs + i - ndell, bottom, ndell);
        }
        traceback(offs, size, ti, tj);
    } else {
        traceback(offs, size, ti, tj);
        uline(offs + j - 1, vscreen[offs + j - 1], pscreen[offs + i - 1]);
    }
}
