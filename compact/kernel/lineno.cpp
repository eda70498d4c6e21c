// Lines by number. The line count of one buffer and one line whose number is
// known are remembered while the rings stay as they were: every line made,
// linked or freed makes them unknown (lstale), except where the primitive that
// did it knows the change (lkeep) or the file reader knows the count
// (lcounted). A line is then found by number from whichever is nearest: the
// first line, the header (counting back), a known line.
#include "kernel/kernel.h"

#include <climits>

namespace {

long serial = 1; // changes whenever lines are made, linked or freed

// What is known of one buffer's lines, valid while `at` equals serial.
struct Numbering {
    const Buffer *bp = nullptr;
    long at = 0;
    long count = -1;      // bp's lines; -1: not known
    Line *line = nullptr; // a line of bp whose number is known; null: none
    long lineno = 0;      // its number
} known;

bool valid(const Buffer *bp) {
    return known.bp == bp && known.at == serial;
}

// Makes known describe bp from now on, keeping what it knew of bp if still
// valid.
void own(const Buffer *bp) {
    if (valid(bp)) return;
    known = Numbering();
    known.bp = bp;
    known.at = serial;
}

} // namespace

void lstale() {
    ++serial;
}

long lserial() {
    return serial;
}

void lkeep(const Buffer *bp, long before, int delta) {
    const bool kept = known.bp == bp && known.at == before && known.count >= 0;
    const long count = known.count + delta;
    ++serial;
    if (!kept) return;
    own(bp);
    known.count = count;
}

void lcounted(const Buffer *bp, long count) {
    own(bp);
    known.count = count;
}

long lcount(Buffer *bp) {
    if (!valid(bp) || known.count < 0) lfind(bp, LONG_MAX);
    return known.count;
}

Line *lfind(Buffer *bp, long n, Line *near, long nearno) {
    own(bp);
    Line *const header = bp->header;
    const long want = n < 0 ? 0 : n;
    if (known.count >= 0 && want >= known.count) return header;
    Line *lp = header->next;
    long at = 0;
    auto consider = [&](Line *from, long fromno) {
        const long d = fromno > want ? fromno - want : want - fromno;
        const long cur = at > want ? at - want : want - at;
        if (from != nullptr && fromno >= 0 && d < cur) {
            lp = from;
            at = fromno;
        }
    };
    if (known.count >= 0) consider(header, known.count);
    consider(known.line, known.lineno);
    consider(near, nearno);
    while (at > want) {
        lp = lp->prev;
        --at;
    }
    while (at < want && lp != header) {
        lp = lp->next;
        ++at;
    }
    if (lp == header) {
        known.count = at;
    } else {
        known.line = lp;
        known.lineno = at;
    }
    return lp;
}
