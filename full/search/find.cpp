// The case rule of one scan as a table, and the finders that look for the next (or the
// previous) byte of a line that may begin a match, through memchr and memrchr, for
// both cases of a letter when case folds.
#include "search/search.h"

#include "text/text.h"

#include <cstring>

void makefold(FoldTable *ft) {
    for (int c = 0; c < 256; ++c) ft->map[c] = ft->other[c] = static_cast<unsigned char>(c);
    if (curwp->buffer->modes & EXACT) return;
    for (int c = 'a'; c <= 'z'; ++c) {
        ft->map[c] = static_cast<unsigned char>(c & ~0x20);
        ft->other[c] = static_cast<unsigned char>(c & ~0x20);
        ft->other[c & ~0x20] = static_cast<unsigned char>(c);
    }
}

void findstart(Finder *fi, const FoldTable *ft, int c, const Line *lp, int len, int direction) {
    fi->text = lp->text();
    fi->len = len;
    fi->bytes[0] = c;
    fi->bytes[1] = ft->other[c];
    fi->count = fi->bytes[1] != c ? 2 : 1;
    // Not looked for yet: before any offset forward, after every one backward.
    fi->at[0] = fi->at[1] = direction == FORWARD ? -1 : len;
}

int findnext(Finder *fi, int from) {
    int best = fi->len;
    for (int k = 0; k < fi->count; ++k) {
        if (fi->at[k] < from) {
            const void *p =
                std::memchr(fi->text + from, fi->bytes[k], static_cast<size_t>(fi->len - from));
            fi->at[k] = p == nullptr
                            ? fi->len
                            : static_cast<int>(static_cast<const unsigned char *>(p) - fi->text);
        }
        if (fi->at[k] < best) best = fi->at[k];
    }
    return best;
}

int findprev(Finder *fi, int before) {
    int best = -1;
    for (int k = 0; k < fi->count; ++k) {
        if (fi->at[k] >= before) {
            const void *p =
                before > 0 ? memrchr(fi->text, fi->bytes[k], static_cast<size_t>(before)) : nullptr;
            fi->at[k] = p == nullptr
                            ? -1
                            : static_cast<int>(static_cast<const unsigned char *>(p) - fi->text);
        }
        if (fi->at[k] > best) best = fi->at[k];
    }
    return best;
}
