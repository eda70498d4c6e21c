// The list buffer machinery: listings (such as the chart of bindings) are built as
// lines of the list buffer and popped up in a window other than the current one.
#include "kernel/kernel.h"

#include <cstring>

int addline(const char *text) {
    int n = static_cast<int>(std::strlen(text));
    Line *lp = lalloc(n);
    if (lp == nullptr) return FALSE;
    std::memcpy(lp->text(), text, static_cast<size_t>(n));
    Line *header = blistp->header;
    lp->prev = header->prev;
    lp->next = header;
    header->prev->next = lp;
    header->prev = lp;
    if (blistp->dot_line == header) blistp->dot_line = lp;
    return TRUE;
}

Window *wpopup() {
    if (wheadp->next == nullptr && wsplit() == nullptr) return nullptr;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next)
        if (wp != curwp) return wp;
    return nullptr;
}

int popblist() {
    if (blistp->windows == 0) {
        Window *wp = wpopup();
        if (wp == nullptr) return FALSE;
        wswitch(wp, blistp);
    }
    wrewind(blistp);
    return TRUE;
}
