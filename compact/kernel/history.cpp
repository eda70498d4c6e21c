// The undo history of a buffer: the changes of the line primitives, grouped into steps,
// each change a run of inserted, deleted or overwritten bytes at a line number and an
// offset. Line numbers are found from a remembered line near the last change, so that
// recording costs no count from the top of the buffer. The history is bounded in
// memory and in steps; the oldest steps go first.
#include "kernel/kernel.h"

#include <cstring>
#include <new>
#include <string>

bool undoing = false;

namespace {

long undoseq = 0;           // the number of the current step boundary
bool undotyping = false;    // the current step is a run of self-inserted characters
Buffer *startbuf = nullptr; // the current buffer at the boundary
Line *startline = nullptr;  // dot at the boundary; null once no longer to be trusted
int startoff = 0;

// Memory a step holds.
long stepbytes(const UndoStep &st) {
    return static_cast<long>(sizeof(UndoStep) + st.text.size() +
                             st.edits.size() * sizeof(UndoEdit));
}

History *history(Buffer *bp) {
    if (bp->history == nullptr) {
        bp->history = new (std::nothrow) History();
        if (bp->history != nullptr) bp->history->cacheline = bp->header->next;
    }
    return bp->history;
}

// Turns each deletion followed by an insertion of as many bytes at the same place on
// one line (what replacing a word makes) into one overwrite: less memory, and undone
// without moving text.
void compactstep(History *h, UndoStep &st) {
    const long before = stepbytes(st);
    std::vector<UndoEdit> edits;
    std::string text;
    size_t at = 0;
    bool changed = false;
    for (size_t i = 0; i < st.edits.size(); ++i) {
        const UndoEdit &e = st.edits[i];
        const size_t len = e.bytes();
        if (e.kind == EDIT_DELETE && i + 1 < st.edits.size()) {
            const UndoEdit &n = st.edits[i + 1];
            if (n.kind == EDIT_INSERT && n.line == e.line && n.off == e.off && n.len == e.len &&
                std::memchr(st.text.data() + at, '\n', 2 * len) == nullptr) {
                if (!changed) {
                    edits.assign(st.edits.begin(), st.edits.begin() + static_cast<long>(i));
                    text.assign(st.text, 0, at);
                    changed = true;
                }
                edits.push_back({e.line, e.off, e.len, EDIT_CHANGE});
                for (size_t k = 0; k < len; ++k) {
                    text += st.text[at + k];
                    text += st.text[at + len + k];
                }
                at += 2 * len;
                ++i;
                continue;
            }
        }
        if (changed) {
            edits.push_back(e);
            text.append(st.text, at, len);
        }
        at += len;
    }
    if (!changed) return;
    st.edits = std::move(edits);
    st.text = std::move(text);
    h->bytes += stepbytes(st) - before;
}

// Drops the steps that could be redone.
void dropredo(History *h) {
    while (h->steps.size() > h->applied) {
        h->bytes -= stepbytes(h->steps.back());
        h->steps.pop_back();
    }
    if (h->saved > static_cast<long>(h->applied)) h->saved = -1;
}

void dropoldest(History *h) {
    h->bytes -= stepbytes(h->steps.front());
    h->steps.pop_front();
    --h->applied;
    if (h->saved >= 0) --h->saved;
}

// Forgets every step: the change being recorded does not fit in the history at all.
void loseall(History *h) {
    h->steps.clear();
    h->applied = 0;
    h->bytes = 0;
    h->saved = -1;
    h->lostseq = undoseq;
}

// The step that the change of bp at line `line`, offset off goes into: the open one,
// or a new one after the undone steps are dropped.
UndoStep *openstep(Buffer *bp, History *h, int line, int off) {
    if (h->seq == undoseq && !h->steps.empty() && h->applied == h->steps.size()) {
        // A change to the text as saved, made inside the step that reached it.
        if (h->saved == static_cast<long>(h->applied)) h->saved = -1;
        return &h->steps.back();
    }
    dropredo(h);
    if (!h->steps.empty()) {
        UndoStep &last = h->steps.back();
        compactstep(h, last);
        h->bytes -= stepbytes(last);
        last.text.shrink_to_fit();
        last.edits.shrink_to_fit();
        h->bytes += stepbytes(last);
    }
    UndoStep st;
    st.dotline = line;
    st.dotoff = off;
    if (startbuf == bp && startline != nullptr) {
        st.dotline = hlineno(bp, startline);
        st.dotoff = startoff;
    }
    h->steps.push_back(std::move(st));
    ++h->applied;
    h->seq = undoseq;
    h->bytes += static_cast<long>(sizeof(UndoStep));
    return &h->steps.back();
}

// Moves (line, off) over the bytes p[0..n), or n copies of fill when p is null.
void advance(int &line, int &off, const unsigned char *p, long n, int fill) {
    if (p == nullptr) {
        if (fill == '\n') {
            line += static_cast<int>(n);
            off = 0;
        } else {
            off += static_cast<int>(n);
        }
        return;
    }
    for (const unsigned char *nl; (nl = static_cast<const unsigned char *>(
                                       std::memchr(p, '\n', static_cast<size_t>(n)))) != nullptr;) {
        ++line;
        off = 0;
        n -= nl + 1 - p;
        p = nl + 1;
    }
    off += static_cast<int>(n);
}

void appendtext(UndoStep *st, const unsigned char *p, long n, int fill) {
    if (p == nullptr)
        st->text.append(static_cast<size_t>(n), static_cast<char>(fill));
    else
        st->text.append(reinterpret_cast<const char *>(p), static_cast<size_t>(n));
}

// Adds the change to st, extending its last edit where the change continues it:
// insertion where the last one ended, deletion forward from the same place or just
// before it on the same line, overwriting right after the last overwritten byte.
void addedit(History *h, UndoStep *st, EditKind kind, int line, int off, const unsigned char *p,
             long n, int fill) {
    UndoEdit *last = st->edits.empty() ? nullptr : &st->edits.back();
    const long bytes = kind == EDIT_CHANGE ? 2 * n : n;
    bool merged = false;
    if (last != nullptr && last->kind == kind) {
        if (kind == EDIT_INSERT && line == h->endline && off == h->endoff) {
            appendtext(st, p, n, fill);
            merged = true;
        } else if (kind == EDIT_DELETE && line == last->line && off == last->off) {
            appendtext(st, p, n, fill);
            merged = true;
        } else if (kind == EDIT_DELETE && line == last->line && off + n == last->off &&
                   p != nullptr && std::memchr(p, '\n', static_cast<size_t>(n)) == nullptr) {
            st->text.insert(st->text.size() - static_cast<size_t>(last->len),
                            reinterpret_cast<const char *>(p), static_cast<size_t>(n));
            last->off = off;
            merged = true;
        } else if (kind == EDIT_CHANGE && line == last->line && off == last->off + last->len) {
            appendtext(st, p, bytes, fill);
            merged = true;
        }
    }
    if (merged) {
        last->len += static_cast<int>(n);
    } else {
        st->edits.push_back({line, off, static_cast<int>(n), kind});
        appendtext(st, p, bytes, fill);
        h->bytes += static_cast<long>(sizeof(UndoEdit));
        h->endline = line;
        h->endoff = off;
    }
    h->bytes += bytes;
    if (kind == EDIT_INSERT) advance(h->endline, h->endoff, p, n, fill);
}

} // namespace

int hlineno(Buffer *bp, const Line *lp) {
    History *h = bp->history;
    if (h->cacheline == nullptr) {
        h->cacheline = bp->header->next;
        h->cacheno = 0;
    }
    // Outwards from the remembered line in both directions at once.
    Line *fwd = h->cacheline, *back = h->cacheline;
    int fno = h->cacheno, bno = h->cacheno;
    const Line *first = bp->header->next;
    for (;;) {
        if (fwd == lp || back == lp) {
            h->cacheline = fwd == lp ? fwd : back;
            h->cacheno = fwd == lp ? fno : bno;
            return h->cacheno;
        }
        const bool more = fwd != bp->header || back != first;
        if (!more) return h->cacheno; // not a line of bp: nothing sensible to say
        if (fwd != bp->header) {
            fwd = fwd->next;
            ++fno;
        }
        if (back != first) {
            back = back->prev;
            --bno;
        }
    }
}

Line *hline(Buffer *bp, int n) {
    History *h = history(bp);
    Line *lp = h != nullptr ? lfind(bp, n, h->cacheline, h->cacheno) : lfind(bp, n);
    if (h != nullptr) {
        h->cacheline = lp;
        h->cacheno = lp == bp->header ? static_cast<int>(lcount(bp)) : n;
    }
    return lp;
}

void hplace(Buffer *bp, Line *lp, int at) {
    if (bp->history == nullptr) return;
    bp->history->cacheline = lp;
    bp->history->cacheno = at;
}

int hrecord(EditKind kind, const Line *lp, int off, const unsigned char *bytes, long n, int fill) {
    Buffer *bp = curbp;
    History *h = history(bp);
    if (h == nullptr) return 0;
    const int line = hlineno(bp, lp);
    if (undoing || n <= 0 || h->lostseq == undoseq) return line;
    UndoStep *st = openstep(bp, h, line, off);
    // A step too big even alone: older steps cannot be undone past it either.
    if (stepbytes(*st) + (kind == EDIT_CHANGE ? 2 * n : n) + static_cast<long>(sizeof(UndoEdit)) >
        UNDO_MAXBYTES) {
        loseall(h);
        return line;
    }
    addedit(h, st, kind, line, off, bytes, n, fill);
    while (h->steps.size() > 1 &&
           (h->bytes > UNDO_MAXBYTES || h->steps.size() > static_cast<size_t>(UNDO_MAXSTEPS)))
        dropoldest(h);
    return line;
}

void hreserve(long n) {
    History *h = curbp->history;
    if (h == nullptr || undoing || h->seq != undoseq || h->steps.empty() ||
        h->applied != h->steps.size() || n > UNDO_MAXBYTES)
        return;
    std::string &text = h->steps.back().text;
    // A few bytes over the text: the line ends a text at the end of the buffer adds.
    const size_t room = static_cast<size_t>(n) + 16;
    if (text.capacity() - text.size() < room) text.reserve(text.size() + room);
}

void undoclose(Buffer *bp) {
    History *h = bp->history;
    if (h != nullptr && !h->steps.empty() && h->applied == h->steps.size())
        compactstep(h, h->steps.back());
}

void undostep(bool typing) {
    if (typing && undotyping && curbp == startbuf && curbp->history != nullptr) {
        History *h = curbp->history;
        if (h->seq == undoseq && h->applied == h->steps.size() && !h->steps.empty() &&
            !h->steps.back().edits.empty() && h->steps.back().edits.back().kind == EDIT_INSERT &&
            curwp->dot_offset == h->endoff && hlineno(curbp, curwp->dot_line) == h->endline)
            return;
    }
    ++undoseq;
    undotyping = typing;
    startbuf = curbp;
    startline = curwp != nullptr ? curwp->dot_line : nullptr;
    startoff = curwp != nullptr ? curwp->dot_offset : 0;
}

void undoreset(Buffer *bp) {
    delete bp->history;
    bp->history = nullptr;
    if (startbuf == bp) startline = nullptr;
}

void undosaved(Buffer *bp) {
    if (History *h = bp->history) h->saved = static_cast<long>(h->applied);
}

std::string btext(const Buffer *bp) {
    std::string s;
    for (Line *lp = bp->header->next; lp != bp->header; lp = lp->next) {
        s.append(lp->text(), static_cast<size_t>(lp->used));
        s += '\n';
    }
    return s;
}

long undobytes(const Buffer *bp) {
    return bp->history != nullptr ? bp->history->bytes : 0;
}

int undosteps(const Buffer *bp) {
    return bp->history != nullptr ? static_cast<int>(bp->history->steps.size()) : 0;
}
