// Reading a file into the current buffer and writing the buffer out, line by line
// through the file layer. A file whose every line end is CR LF is held without the
// CRs and remembered as such, so it is written back with them; in any other file a CR
// is an ordinary character.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <cerrno>
#include <cstring>

namespace {

// Appends the lines of the open file to the current buffer; the count read goes to
// *nline. FIO_EOF when the whole file was read, else FIO_ERROR (with the message).
int readlines(int *nline) {
    Line *header = curbp->header;
    const char *text = nullptr;
    int len = 0;
    int s;
    while ((s = ffgetline(&text, &len)) == FIO_OK) {
        Line *lp = lcarve(len);
        if (lp == nullptr) {
            s = FIO_ERROR;
            break;
        }
        std::memcpy(lp->text(), text, static_cast<size_t>(len));
        lp->prev = header->prev;
        lp->next = header;
        header->prev->next = lp;
        header->prev = lp;
        ++*nline;
    }
    return s;
}

// Takes the CR of each CR LF line end off the lines read: every line has one, except
// a last line of the file without a line end.
void dropcrs(bool lastunended) {
    Line *header = curbp->header;
    for (Line *lp = lforw(header); lp != header; lp = lforw(lp)) {
        if (lastunended && lforw(lp) == header) break;
        --lp->used;
    }
}

} // namespace

bool fnamefits(const char *fname) {
    if (std::strlen(fname) < static_cast<size_t>(NFILEN)) return true;
    eprintf("File name too long");
    return false;
}

int readin(const char *fname) {
    if (!fnamefits(fname)) return FALSE;
    int s = bclear(curbp);
    if (s != TRUE) return s;
    curbp->flags &= ~(BUF_CHANGED | BUF_CRLF | BUF_PARTIAL);
    std::memmove(curbp->file_name, fname, std::strlen(fname) + 1);
    s = FIO_EOF;
    const int opened = ffropen(fname);
    if (opened == FIO_NOT_FOUND && errno != ENOENT && errno != ENOTDIR) {
        // A file that exists but cannot be read is not a new file to be saved over.
        eprintf("Cannot read %s: %s", fname, std::strerror(errno));
        s = FIO_ERROR;
    } else if (opened == FIO_NOT_FOUND) {
        if (kbdmop == nullptr && !saveexists(fname)) eprintf("[New file]");
    } else {
        int nline = 0;
        s = readlines(&nline);
        lcounted(curbp, nline);
        const bool crlf = ffallcrlf();
        const bool unended = s == FIO_EOF && ffunended();
        ffclose();
        if (crlf) {
            dropcrs(unended);
            curbp->flags |= BUF_CRLF;
        }
        if (s == FIO_EOF && kbdmop == nullptr && !saveexists(fname))
            eprintf(nline == 1 ? "[Read 1 line]" : "[Read %d lines]", nline);
    }
    takestamp(curbp);
    wrewind(curbp);
    if (s == FIO_ERROR) {
        // What was read stays, unchanged, but must not be saved over the whole file.
        curbp->flags |= BUF_PARTIAL;
        return FALSE;
    }
    return TRUE;
}

int writeout(const char *fname) {
    const bool crlf = (curbp->flags & BUF_CRLF) != 0;
    Line *header = curbp->header;
    off_t size = 0;
    for (Line *lp = lforw(header); lp != header; lp = lforw(lp))
        size += llength(lp) + (crlf ? 2 : 1);
    if (ffwopen(fname, crlf, size) != FIO_OK) return FALSE;
    int nline = 0;
    int s = FIO_OK;
    for (Line *lp = lforw(header); lp != header && s == FIO_OK; lp = lforw(lp)) {
        s = ffputline(lp->text(), llength(lp));
        ++nline;
    }
    if (ffclose() != FIO_OK || s != FIO_OK) return FALSE;
    if (kbdmop == nullptr) eprintf(nline == 1 ? "[Wrote 1 line]" : "[Wrote %d lines]", nline);
    return TRUE;
}
