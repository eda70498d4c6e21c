// undo and redo: the steps of the current buffer's history replayed through the line
// primitives, so that windows, marks and update hints follow as they do for any edit.
#include "kernel/kernel.h"

namespace {

// Puts dot at line number `line`, offset off (within the line).
void gotopos(int line, int off) {
    Line *lp = hline(curbp, line);
    curwp->dot_line = lp;
    curwp->dot_offset = lp == curbp->header ? 0 : off < lp->used ? off : lp->used;
}

// Makes edit e (its bytes at p) again when forward, else takes it back.
int replay(const UndoEdit &e, const unsigned char *p, bool forward) {
    gotopos(e.line, e.off);
    if (e.kind == EDIT_CHANGE) {
        Line *lp = curwp->dot_line;
        for (int i = 0; i < e.len; ++i) lputc(lp, e.off + i, p[2 * i + (forward ? 1 : 0)]);
        lchange(WIN_HARD);
        return TRUE;
    }
    if ((e.kind == EDIT_INSERT) == forward)
        return linstext(reinterpret_cast<const char *>(p), e.len);
    return ldelete(e.len, FALSE);
}

// Replays every edit of st, in order when forward, else backwards.
int replaystep(const UndoStep &st, bool forward) {
    const auto *text = reinterpret_cast<const unsigned char *>(st.text.data());
    undoing = true;
    int s = TRUE;
    if (forward) {
        size_t at = 0;
        for (const UndoEdit &e : st.edits) {
            if (s == TRUE) s = replay(e, text + at, true);
            at += e.bytes();
        }
    } else {
        size_t at = st.text.size();
        for (auto e = st.edits.rbegin(); e != st.edits.rend() && s == TRUE; ++e) {
            at -= e->bytes();
            s = replay(*e, text + at, false);
        }
    }
    undoing = false;
    return s;
}

// Moves the history of curbp n steps back (undo) or forward; message when there is
// none to move over.
int travel(int n, bool forward) {
    if (n < 0) return FALSE;
    History *h = curbp->history;
    const auto more = [h, forward] {
        return h != nullptr && (forward ? h->applied < h->steps.size() : h->applied > 0);
    };
    if (!more()) {
        eprintf(forward ? "[Nothing to redo]" : "[Nothing to undo]");
        return FALSE;
    }
    undoclose(curbp);
    while (n-- > 0 && more()) {
        const UndoStep &st = h->steps[forward ? h->applied : h->applied - 1];
        if (replaystep(st, forward) != TRUE) {
            // Part of the step is in place: the history no longer matches the text.
            undoreset(curbp);
            return FALSE;
        }
        if (forward) {
            ++h->applied;
        } else {
            --h->applied;
            gotopos(st.dotline, st.dotoff);
        }
    }
    // A redone change of a character's last bytes leaves dot where they start: back to
    // the start of that character.
    if (forward) curwp->dot_offset = unitstart(curwp->dot_line, curwp->dot_offset);
    // The next change starts a step of its own, whatever boundary it comes in.
    h->seq = -1;
    if (h->saved == static_cast<long>(h->applied))
        curbp->flags &= ~BUF_CHANGED;
    else
        curbp->flags |= BUF_CHANGED;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next)
        if (wp->buffer == curbp) wp->flags |= WIN_MODE | WIN_MOVE;
    return TRUE;
}

} // namespace

int undo(int, int n, int) {
    return travel(n, false);
}

int redo(int, int n, int) {
    return travel(n, true);
}
