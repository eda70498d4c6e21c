// The buffer list: the invisible buffer "[List]" filled with one line per buffer, and
// list-buffers, which shows it in a pop-up window.
#include "text/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "edit/edit.h"
#include "window/window.h"

// Longest line of the list, in characters.
constexpr int LISTLINE = 127;
// Column where a buffer's file name starts (unless its name reaches past it).
constexpr int FILECOL = 32;

// Writes the NUMMODES letters of the set mode bits, "." for the others.
static void modeletters(char *out, int modes) {
    for (int i = 0; i < NUMMODES; ++i) out[i] = (modes & (1 << i)) ? modecode[i] : '.';
}

// Bytes of the buffer's text, every line end counting one.
static long buffersize(const Buffer *bp) {
    long size = 0;
    for (const Line *lp = bp->header->next; lp != bp->header; lp = lp->next) size += lp->used + 1;
    return size;
}

// Builds the list line of bp into line (LISTLINE + 1 bytes).
static void bufferline(char *line, const Buffer *bp) {
    line[0] = bp->active ? '@' : ' ';
    line[1] = (bp->flags & BUF_CHANGED) ? '*' : ' ';
    line[2] = ' ';
    modeletters(line + 3, bp->modes);
    int len = 12;
    len += std::snprintf(line + len, static_cast<size_t>(LISTLINE + 1 - len), " %7ld %s",
                         buffersize(bp), bp->name);
    if (bp->file_name[0] != '\0') {
        while (len < FILECOL) line[len++] = ' ';
        const size_t room = static_cast<size_t>(LISTLINE - len);
        const size_t n = std::min(std::strlen(bp->file_name), room);
        std::memcpy(line + len, bp->file_name, n);
        len += static_cast<int>(n);
    }
    line[len] = '\0';
}

int addline(const char *text) {
    if (bappend(blistp, text) != TRUE) return FALSE;
    Line *header = blistp->header;
    if (blistp->dot_line == header) blistp->dot_line = header->prev;
    return TRUE;
}

int makelist(bool all) {
    // A command file of the list buffer's name may have read itself into it and freed it.
    if (blistp == nullptr) blistp = bfind(LISTNAME, true, BUF_INVISIBLE);
    if (blistp == nullptr) return FALSE;
    blistp->flags &= ~BUF_CHANGED;
    bclear(blistp);
    blistp->file_name[0] = '\0';
    if (addline("AC MODES        Size Buffer        File") != TRUE ||
        addline("-- -----        ---- ------        ----") != TRUE)
        return FALSE;
    char line[LISTLINE + 1] = "   ";
    modeletters(line + 3, gmode);
    std::strcpy(line + 3 + NUMMODES, "         Global Modes");
    addline(line);
    for (const Buffer *bp = bheadp; bp != nullptr; bp = bp->next) {
        if ((bp->flags & BUF_INVISIBLE) && !all) continue;
        bufferline(line, bp);
        if (addline(line) != TRUE) return FALSE;
    }
    return TRUE;
}

int listbuffers(int f, int) {
    const int status = makelist(f);
    if (status != TRUE) return status;
    if (blistp->windows == 0) {
        Window *wp = wpopup();
        if (wp == nullptr) return FALSE;
        brelease(wp);
        wp->buffer = blistp;
        ++blistp->windows;
    }
    btop(blistp);
    return TRUE;
}
