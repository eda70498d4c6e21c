// The workers that move a whole buffer: readin replaces a buffer's text by a file,
// readinto inserts a file above dot, writeout writes a buffer to a file.
#include "files/files.h"

#include <cerrno>
#include <cstring>

#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

// Reads the lines of the open file, linking each one after the one before, the first
// after `after`; counts them in *count and leaves in *status what ended the reading
// (IO_EOF, IO_ERROR or IO_NOMEM). Returns the last line linked (`after` when none). When every line
// end of the file was CR LF, the CRs are taken off the lines that had one.
Line *readlines(Line *after, int *count, int *status) {
    Line *lp = after;
    *count = 0;
    while ((*status = ffgetline()) == IO_OK) {
        Line *nl = lcarve(linelen);
        if (nl == nullptr) {
            *status = IO_NOMEM;
            break;
        }
        std::memcpy(nl->text(), linebuf, static_cast<size_t>(linelen));
        llink(nl, lp->next);
        lp = nl;
        ++*count;
    }
    if (ffallcrlf()) {
        // The final line lacks a line end when the file ended without one.
        const Line *stop = lastline && *status == IO_EOF ? lp : lp->next;
        for (Line *cp = after->next; cp != stop; cp = cp->next) --cp->used;
    }
    return lp;
}

// Writes the summary of a read: "[Read 3 lines]", "[I/O ERROR, Inserted 1 line]".
void summary(int status, const char *verb, int count) {
    eprintf("[%s%s%s %d line%s]", status == IO_ERROR ? "I/O ERROR, " : "",
            status == IO_NOMEM ? "OUT OF MEMORY, " : "", verb, count, count > 1 ? "s" : "");
}

} // namespace

int readin(const char *fname, int) {
    if (!fnamecheck(fname)) return FALSE;
    int status = cryptprep();
    if (status != TRUE) return status;
    status = bclear(curbp);
    if (status != TRUE) return status;
    curbp->flags &= ~(BUF_INVISIBLE | BUF_CHANGED | BUF_PARTIAL);
    curbp->crlf = false;
    // fname may be the buffer's own file_name.
    std::memmove(curbp->file_name, fname, std::strlen(fname) + 1);
    execute(HOOK_READ, FALSE, 1);
    status = ffropen(fname);
    if (status == IO_NOTFOUND && errno != ENOENT && errno != ENOTDIR) {
        // A file that exists but cannot be read is not a new file to be saved over.
        eprintf("Cannot read %s: %s", fname, std::strerror(errno));
        status = IO_ERROR;
    } else if (status == IO_NOTFOUND) {
        if (!saveexists(fname)) eprintf("[New file]");
    } else {
        eprintf("[Reading file]");
        int count;
        readlines(curbp->header->prev, &count, &status);
        lcounted(curbp, count);
        curbp->crlf = ffallcrlf();
        ffclose();
        if (!saveexists(fname)) summary(status, "Read", count);
    }
    takestamp(curbp);
    // Saving part of a file over the whole of it would lose the rest.
    if (status == IO_ERROR || status == IO_NOMEM) {
        curbp->modes |= VIEW;
        curbp->flags |= BUF_PARTIAL;
    }
    terminal.key_open();
    btop(curbp);
    return status == IO_ERROR || status == IO_NOTFOUND ? FALSE : TRUE;
}

int readinto(const char *fname) {
    if (!fnamecheck(fname)) return FALSE;
    // Every window showing the buffer is to be redrawn, not only the current one.
    lchange(WIN_HARD);
    curbp->flags &= ~BUF_INVISIBLE;
    if (ffropen(fname) == IO_NOTFOUND) {
        eprintf("[No such file]");
        return FALSE;
    }
    eprintf("[Inserting file]");
    int status = cryptprep();
    if (status != TRUE) {
        ffclose();
        return status;
    }
    curwp->dot_line = curwp->dot_line->prev;
    curwp->dot_offset = 0;
    curwp->mark_line = curwp->dot_line;
    curwp->mark_offset = 0;
    int count;
    curwp->dot_line = readlines(curwp->dot_line, &count, &status);
    if (count > 0) llinked(curwp->mark_line->next, curwp->dot_line);
    ffclose();
    curwp->mark_line = curwp->mark_line->next;
    summary(status, "Inserted", count);
    curwp->dot_line = curwp->dot_line->next;
    curwp->dot_offset = 0;
    curwp->flags |= WIN_HARD | WIN_MODE;
    // A window that showed the empty buffer starts at its end; with dot there too it
    // would never be reframed and the inserted text would stay out of sight.
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next)
        if (wp->buffer == curbp && wp->top_line == curbp->header)
            wp->top_line = curbp->header->next;
    copydot(curbp, curwp);
    return status == IO_ERROR ? FALSE : TRUE;
}

int writeout(const char *fname) {
    if (!fnamecheck(fname)) return FALSE;
    int status = cryptprep();
    if (status != TRUE) return status;
    ffcrlf = curbp->crlf;
    off_t size = 0;
    for (const Line *lp = curbp->header->next; lp != curbp->header; lp = lp->next)
        size += lp->used + (ffcrlf ? 2 : 1);
    if (ffwopen(fname, size) != IO_OK) {
        terminal.key_open();
        return FALSE;
    }
    eprintf("[Writing...]");
    int count = 0;
    status = IO_OK;
    for (Line *lp = curbp->header->next; lp != curbp->header; lp = lp->next) {
        status = ffputline(lp->text(), lp->used);
        if (status != IO_OK) break;
        ++count;
    }
    if (status == IO_OK) {
        status = ffclose();
        if (status == IO_OK) {
            if (count == 1)
                eprintf("[Wrote 1 line]");
            else
                eprintf("[Wrote %d lines]", count);
        }
    } else {
        ffclose();
    }
    terminal.key_open();
    return status == IO_OK ? TRUE : FALSE;
}
