// The case rule of one scan as a table, and the finders that look for the places of a
// line where a character may begin, through memchr and memrchr: each looks for one
// byte of the character (its last byte when it is a multi-byte one, as that varies
// more than a lead byte) in every case form that folds alike.
#include "search/search.h"

#include "text/text.h"

#include <cstring>

void makefold(FoldTable *ft) {
    for (int c = 0; c < 256; ++c) ft->map[c] = static_cast<unsigned char>(c);
    if (curwp->buffer->modes & EXACT) return;
    for (int c = 'a'; c <= 'z'; ++c) ft->map[c] = static_cast<unsigned char>(c & ~0x20);
}

// Adds byte b to those fi looks for; past FIND_BYTES of them every place is a candidate.
static void addbyte(Finder *fi, int b) {
    for (int k = 0; k < fi->count; ++k)
        if (fi->bytes[k] == b) return;
    if (fi->count == FIND_BYTES)
        fi->every = true;
    else
        fi->bytes[fi->count++] = b;
}

// Adds the byte of the character value w that fi looks for.
static void addform(Finder *fi, int w) {
    unsigned char form[4];
    const int n = encodechar(w, form);
    addbyte(fi, form[n - 1]);
}

// The finder set up last, kept because finding every form of a character with case may
// mean asking towupper about every character of its length, and a replace scans again
// after each match.
static struct {
    bool valid;    // the rest holds a finder
    int v;         // for this character value,
    bool exact;    // this case rule,
    bool utf8;     // and this encoding mode
    Finder finder; // its bytes, shift and every
} lastfinder;

// findchar without the cache.
static void formsof(Finder *fi, int v) {
    fi->count = 0;
    fi->every = false;
    fi->shift = 0;
    if (v >= CHAR_BYTE) {
        addbyte(fi, v - CHAR_BYTE);
        return;
    }
    unsigned char form[4];
    const int n = encodechar(v, form);
    fi->shift = n - 1;
    addform(fi, v);
    if (curwp->buffer->modes & EXACT) return;
    const int up = casecode(v, true);
    const int low = casecode(v, false);
    if (up == v && low == v) return; // a character without case: no other folds to it
    addform(fi, up);
    addform(fi, low);
    if (n == 1) return;
    // Any other character of as many bytes whose upper case is the same.
    static const int first[5] = {0, 0, 0x80, 0x800, 0x10000};
    static const int last[5] = {0, 0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
    for (int w = first[n]; w <= last[n] && !fi->every; ++w)
        if ((w < 0xD800 || w > 0xDFFF) && casecode(w, true) == up) addform(fi, w);
}

void findchar(Finder *fi, int v) {
    const bool exact = (curwp->buffer->modes & EXACT) != 0;
    if (!lastfinder.valid || lastfinder.v != v || lastfinder.exact != exact ||
        lastfinder.utf8 != utf8mode) {
        formsof(&lastfinder.finder, v);
        lastfinder.valid = true;
        lastfinder.v = v;
        lastfinder.exact = exact;
        lastfinder.utf8 = utf8mode;
    }
    *fi = lastfinder.finder;
}

void findline(Finder *fi, const Line *lp, int len, int direction) {
    fi->text = lp->text();
    fi->len = len;
    // Not looked for yet: before any place forward, after every one backward.
    for (int k = 0; k < fi->count; ++k) fi->at[k] = direction == FORWARD ? -1 : len;
}

int findnext(Finder *fi, int from) {
    if (fi->every || from >= fi->len) return from < fi->len ? from : fi->len;
    int best = fi->len;
    for (int k = 0; k < fi->count; ++k) {
        if (fi->at[k] < from) {
            const unsigned char *base = fi->text + fi->shift;
            const void *p =
                std::memchr(base + from, fi->bytes[k], static_cast<size_t>(fi->len - from));
            fi->at[k] = p == nullptr
                            ? fi->len
                            : static_cast<int>(static_cast<const unsigned char *>(p) - base);
        }
        if (fi->at[k] < best) best = fi->at[k];
    }
    return best;
}

int findprev(Finder *fi, int before) {
    if (before > fi->len) before = fi->len;
    if (fi->every || before <= 0) return before - 1;
    int best = -1;
    for (int k = 0; k < fi->count; ++k) {
        if (fi->at[k] >= before) {
            const unsigned char *base = fi->text + fi->shift;
            const void *p = memrchr(base, fi->bytes[k], static_cast<size_t>(before));
            fi->at[k] =
                p == nullptr ? -1 : static_cast<int>(static_cast<const unsigned char *>(p) - base);
        }
        if (fi->at[k] > best) best = fi->at[k];
    }
    return best;
}
