// Buffers: finding and creating them in the name-ordered list, emptying them, adding
// lines at their end, placing and hinting the windows that show them, and the test for
// changed buffers.
#include "text/text.h"

#include <cstring>
#include <new>

#include "command/command.h"
#include "edit/edit.h"

// Buffers hang on one singly linked list from bheadp, in strcmp order of their names, and each
// keeps its text as a ring of lines closed by a header record. bfind makes a buffer with an empty
// ring and threads it in through blink; bclear and bappend then change the ring, and bhint and
// btop pass over the window list to update the views. Renaming a listed buffer takes a bunlink and
// a blink, since blink relies on the order it finds.
void blink(Buffer *bp) {
    // strcmp compares bytes as unsigned char, which is the order of the list.
    if (bheadp == nullptr || std::strcmp(bheadp->name, bp->name) > 0) {
        bp->next = bheadp;
        bheadp = bp;
        return;
    }
    Buffer *prev = bheadp;
    while (prev->next != nullptr && std::strcmp(prev->next->name, bp->name) <= 0) prev = prev->next;
    bp->next = prev->next;
    prev->next = bp;
}

void bunlink(Buffer *bp) {
    // Holds the address of the pointer leading to bp, so the head needs no special case. The match
    // is by address and works even after the name has changed.
    Buffer **link = &bheadp;
    while (*link != nullptr && *link != bp) link = &(*link)->next;
    if (*link != nullptr) *link = bp->next;
    bp->next = nullptr;
}

// An existing buffer is returned as it is; flags count only for a new one.
Buffer *bfind(const char *name, bool create, int flags) {
    // Names are kept to their first NBUFN - 1 characters, in lookup as in creation.
    char key[NBUFN];
    std::strncpy(key, name, NBUFN - 1);
    key[NBUFN - 1] = '\0';
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next)
        if (std::strcmp(bp->name, key) == 0) return bp;
    if (!create) return nullptr;
    Buffer *bp = new (std::nothrow) Buffer();
    if (bp == nullptr) return nullptr;
    Line *header = lalloc(0);
    if (header == nullptr) {
        delete bp;
        return nullptr;
    }
    // A header linked to itself is the empty ring.
    header->next = header->prev = header;
    bp->header = header;
    bp->active = true;
    bp->windows = 0;
    bp->flags = flags;
    bp->modes = gmode;
    bp->dot_line = header;
    bp->dot_offset = 0;
    bp->mark_line = nullptr;
    bp->mark_offset = 0;
    bp->file_name[0] = '\0';
    std::strcpy(bp->name, key);
    bp->crypt_key[0] = '\0';
    blink(bp);
    return bp;
}

int bclear(Buffer *bp) {
    if ((bp->flags & (BUF_INVISIBLE | BUF_CHANGED)) == BUF_CHANGED) {
        const int answer = eyesno("Discard changes");
        if (answer != TRUE) return answer;
    }
    bp->flags &= ~BUF_CHANGED;
    undoreset(bp);
    while (bp->header->next != bp->header) lfree(bp->header->next);
    // Lines may be linked into the empty ring directly, by whoever emptied it.
    lstale();
    bp->dot_line = bp->header;
    bp->dot_offset = 0;
    bp->mark_line = nullptr;
    bp->mark_offset = 0;
    return TRUE;
}

int bappend(Buffer *bp, const char *text) {
    const int n = static_cast<int>(std::strlen(text));
    Line *lp = lalloc(n);
    if (lp == nullptr) return FALSE;
    std::memcpy(lp->text(), text, static_cast<size_t>(n));
    llink(lp, bp->header);
    // The header's number changed; the first line's is known.
    hplace(bp, bp->header->next, 0);
    return TRUE;
}

void bhint(const Buffer *bp, int hint) {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next)
        if (wp->buffer == bp) wp->flags |= hint;
}

void btop(Buffer *bp) {
    // In an empty buffer this is the header itself.
    Line *first = bp->header->next;
    bp->dot_line = first;
    bp->dot_offset = 0;
    bp->mark_line = nullptr;
    bp->mark_offset = 0;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->buffer != bp) continue;
        wp->top_line = wp->dot_line = first;
        wp->dot_offset = 0;
        wp->mark_line = nullptr;
        wp->mark_offset = 0;
        wp->flags |= WIN_MODE | WIN_HARD;
    }
}

int anycb() {
    for (const Buffer *bp = bheadp; bp != nullptr; bp = bp->next)
        if ((bp->flags & (BUF_INVISIBLE | BUF_CHANGED)) == BUF_CHANGED) return TRUE;
    return FALSE;
}
