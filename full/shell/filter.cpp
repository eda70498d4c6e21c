// filter-buffer: the current buffer goes to a command through a temporary input file,
// and the command's output, caught in a temporary output file, replaces the text. The
// old text is kept aside while the output is read in, so that a read that fails or is
// cut short gives the buffer back exactly as it was.
#include "shell/shell.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

// Where a window showing the buffer stood.
struct Place {
    Window *wp;
    Line *top_line;
    Line *dot_line;
    int dot_offset;
    Line *mark_line;
    int mark_offset;
};

// The lines of a buffer taken out of its ring, with the flags, modes, line-end form
// and window places that belong to them. While they are aside the buffer is empty and
// every window showing it rests on its header.
class AsideText {
  public:
    explicit AsideText(Buffer *bp);
    ~AsideText();
    AsideText(const AsideText &) = delete;
    AsideText &operator=(const AsideText &) = delete;

    // FALSE when there was no memory to note the windows ("[OUT OF MEMORY]"); nothing
    // was then taken out.
    bool ok() const { return places_ != nullptr; }
    // Frees the text the buffer holds now and puts the old text and its state back.
    void restore();

  private:
    Buffer *bp_;
    Line *first_; // the first line taken out; null when the buffer was empty
    Line *last_;
    Place *places_;
    int nplaces_;
    int flags_;
    int modes_;
    bool crlf_;
};

AsideText::AsideText(Buffer *bp)
    : bp_(bp), first_(nullptr), last_(nullptr), places_(nullptr), nplaces_(0), flags_(bp->flags),
      modes_(bp->modes), crlf_(bp->crlf) {
    int n = 0;
    for (const Window *wp = wheadp; wp != nullptr; wp = wp->next) n += wp->buffer == bp;
    places_ = new (std::nothrow) Place[n > 0 ? n : 1];
    if (places_ == nullptr) {
        eprintf("[OUT OF MEMORY]");
        return;
    }
    Line *hp = bp->header;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->buffer != bp) continue;
        places_[nplaces_++] = {
            wp, wp->top_line, wp->dot_line, wp->dot_offset, wp->mark_line, wp->mark_offset};
        wp->top_line = wp->dot_line = hp;
        wp->dot_offset = 0;
        wp->mark_line = nullptr;
        wp->mark_offset = 0;
    }
    if (hp->next != hp) {
        first_ = hp->next;
        last_ = hp->prev;
        hp->next = hp->prev = hp;
    }
}

AsideText::~AsideText() {
    for (Line *lp = first_; lp != nullptr;) {
        Line *next = lp == last_ ? nullptr : lp->next;
        lrelease(lp);
        lp = next;
    }
    delete[] places_;
}

void AsideText::restore() {
    bp_->flags &= ~BUF_CHANGED;
    bclear(bp_);
    Line *hp = bp_->header;
    if (first_ != nullptr) {
        hp->next = first_;
        hp->prev = last_;
        first_->prev = hp;
        last_->next = hp;
    }
    first_ = last_ = nullptr;
    bp_->flags = flags_;
    bp_->modes = modes_;
    bp_->crlf = crlf_;
    for (int i = 0; i < nplaces_; ++i) {
        const Place &p = places_[i];
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            if (wp != p.wp || wp->buffer != bp_) continue;
            wp->top_line = p.top_line;
            wp->dot_line = p.dot_line;
            wp->dot_offset = p.dot_offset;
            wp->mark_line = p.mark_line;
            wp->mark_offset = p.mark_offset;
            wp->flags |= WIN_HARD | WIN_MODE;
        }
    }
}

// Replaces curbp's text by the file path (readin); TRUE when all of it came in. When
// the read is refused, fails or is cut short (which leaves VIEW set on a buffer the
// filter took without it), the old text comes back and the result is FALSE.
bool readback(const char *path) {
    Buffer *bp = curbp;
    // The read starts a fresh history; the old one is kept to undo the filter with.
    const std::string old = btext(bp);
    History *kept = undotake(bp);
    AsideText aside(bp);
    if (aside.ok() && readin(path, FALSE) == TRUE && (bp->modes & VIEW) == 0) {
        undokeep(bp, kept, &old);
        return true;
    }
    if (aside.ok()) aside.restore();
    undokeep(bp, kept, nullptr);
    return false;
}

} // namespace

int filterbuf(int, int) {
    char line[NCMDLEN];
    const int status = guardedreply("#", line, NCMDLEN, true);
    if (status != TRUE) return status;
    Buffer *bp = curbp;
    char fname[NFILEN];
    std::memcpy(fname, bp->file_name, sizeof fname);
    // The stamp of the buffer's own file, which the reading of the output replaces.
    const DiskStamp disk = bp->disk;
    // The text goes to the input file while the buffer keeps its own file name, so
    // that an emergency save meanwhile goes beside the buffer's file; the reading of
    // the output takes that file's name, and the buffer gets its own back after it.
    TempFile in("fltinp");
    if (!in.ok() || writeout(in.path()) != TRUE) {
        eprintf("[Cannot write filter file]");
        return FALSE;
    }
    TempFile out("fltout");
    // writeout replaced the file, so it is opened again by its name.
    const int infd = open(in.path(), O_RDONLY | O_CLOEXEC);
    bool ran = false;
    if (out.ok() && infd >= 0) {
        cursorto(terminal.screen_rows - 1, 0);
        yieldterminal(false);
        // A command that fails gives no output to trust: the text stays.
        runshell(line, infd, out.fd(), &ran);
        reclaimkeys();
        sgarbf = TRUE;
    }
    if (infd >= 0) close(infd);
    out.close();
    const bool done = ran && readback(out.path());
    std::memcpy(bp->file_name, fname, sizeof fname);
    bp->disk = disk;
    if (!done) {
        eprintf("[Execution failed]");
        return FALSE;
    }
    bp->flags |= BUF_CHANGED;
    return TRUE;
}
