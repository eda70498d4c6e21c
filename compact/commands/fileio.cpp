// The file layer: one file open at a time, read or written line by line through one
// block of bytes. A line being read collects in a line area that doubles when full,
// so reading is linear in the file's size however long its lines are. Written text
// goes to the file that replaceopen chooses and becomes the file's text only when
// ffclose commits it.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t IOBLOCK = 65536;    // bytes moved by one read or write call
constexpr size_t LINESTART = 256;    // first size of the line area
constexpr size_t LINEKEEP = 1 << 20; // a larger line area is given back at close

int filefd = -1;          // the open file, -1 when none
bool writing = false;     // it is being written
char iobuf[IOBLOCK];      // read: bytes not yet delivered; write: bytes not yet written
size_t iopos = 0;         // read: first byte of iobuf not yet delivered
size_t iolen = 0;         // bytes held in iobuf
bool ateof = false;       // read: the end of the file was reached
char *linearea = nullptr; // read: the line being delivered
size_t linesize = 0;      // bytes allocated for linearea
long long lineends = 0;   // read: line ends seen
long long crlfends = 0;   // read: of them, those with a CR before the LF
bool lastunended = false; // read: the last line delivered had no line end
bool crlfout = false;     // write: lines end with CR LF
bool writefailed = false; // write: a write failed; the text must not replace the file
int failerrno = 0;        // write: the reason of the failed write
off_t written = 0;        // write: bytes written to the file so far

// Makes the line area hold need bytes; false (with the message) when memory runs out.
bool growline(size_t need) {
    if (need <= linesize) return true;
    if (need > static_cast<size_t>(INT_MAX) - 16) {
        eprintf("Cannot allocate %d bytes", INT_MAX);
        return false;
    }
    size_t size = linesize < LINESTART ? LINESTART : linesize;
    while (size < need) size *= 2;
    if (size > static_cast<size_t>(INT_MAX)) size = static_cast<size_t>(INT_MAX);
    char *grown = static_cast<char *>(std::realloc(linearea, size));
    if (grown == nullptr) {
        eprintf("Cannot allocate %d bytes", static_cast<int>(size));
        return false;
    }
    linearea = grown;
    linesize = size;
    return true;
}

// Reads the next block; false on a read error.
bool fillblock() {
    iopos = 0;
    iolen = 0;
    for (;;) {
        const ssize_t got = read(filefd, iobuf, IOBLOCK);
        if (got > 0) {
            iolen = static_cast<size_t>(got);
            return true;
        }
        if (got == 0) {
            ateof = true;
            return true;
        }
        if (errno != EINTR) return false;
    }
}

// Writes the bytes held in iobuf; false with errno set on failure.
bool flushblock() {
    size_t done = 0;
    while (done < iolen) {
        const ssize_t put = write(filefd, iobuf + done, iolen - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    iolen = 0;
    written += static_cast<off_t>(done);
    return true;
}

// Appends bytes to the output; false with errno set on failure.
bool putbytes(const char *bytes, size_t n) {
    while (n > 0) {
        if (iolen == IOBLOCK && !flushblock()) return false;
        const size_t part = n < IOBLOCK - iolen ? n : IOBLOCK - iolen;
        std::memcpy(iobuf + iolen, bytes, part);
        iolen += part;
        bytes += part;
        n -= part;
    }
    return true;
}

// Reports a failure to write the new text; when the old content could not be put
// back, names the copy that holds it.
int writeerror(int err) {
    const char *kept = replacekept();
    if (kept != nullptr)
        eprintf("Old text kept in %s (Write I/O error: %s)", kept, std::strerror(err));
    else
        eprintf("Write I/O error: %s", std::strerror(err));
    return FIO_ERROR;
}

} // namespace

int ffropen(const char *fname) {
    // A FIFO without a writer must not hang the editor; reading itself then blocks.
    const int fd = open(fname, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return FIO_NOT_FOUND;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    filefd = fd;
    writing = false;
    iopos = iolen = 0;
    ateof = false;
    lineends = crlfends = 0;
    lastunended = false;
    return FIO_OK;
}

int ffgetline(const char **text, int *len) {
    size_t n = 0;
    for (;;) {
        if (iopos == iolen) {
            if (ateof) break;
            if (!fillblock()) {
                eprintf("File read error");
                return FIO_ERROR;
            }
            continue;
        }
        const char *start = iobuf + iopos;
        const size_t avail = iolen - iopos;
        const char *nl = static_cast<const char *>(std::memchr(start, '\n', avail));
        const size_t part = nl != nullptr ? static_cast<size_t>(nl - start) : avail;
        // One byte more than the text, so that even an empty line has an area.
        if (!growline(n + part + 1)) return FIO_ERROR;
        std::memcpy(linearea + n, start, part);
        n += part;
        iopos += part;
        if (nl != nullptr) {
            ++iopos;
            ++lineends;
            if (n > 0 && linearea[n - 1] == '\r') ++crlfends;
            *text = linearea;
            *len = static_cast<int>(n);
            return FIO_OK;
        }
    }
    if (n == 0) return FIO_EOF;
    lastunended = true;
    *text = linearea;
    *len = static_cast<int>(n);
    return FIO_OK;
}

bool ffallcrlf() {
    return lineends > 0 && crlfends == lineends;
}

bool ffunended() {
    return lastunended;
}

int ffwopen(const char *fname, bool crlf, off_t size) {
    // A file-size limit is then an ordinary write error, not the end of the editor.
    std::signal(SIGXFSZ, SIG_IGN);
    const int fd = replaceopen(fname, size);
    if (fd < 0) {
        eprintf("Cannot open file for writing: %s", std::strerror(errno));
        return FIO_ERROR;
    }
    filefd = fd;
    writing = true;
    writefailed = false;
    crlfout = crlf;
    iolen = 0;
    written = 0;
    return FIO_OK;
}

int ffputline(const char *text, int len) {
    if (!putbytes(text, static_cast<size_t>(len)) ||
        !putbytes(crlfout ? "\r\n" : "\n", crlfout ? 2 : 1)) {
        writefailed = true;
        failerrno = errno;
        return writeerror(errno);
    }
    return FIO_OK;
}

int ffclose() {
    if (linesize > LINEKEEP) {
        std::free(linearea);
        linearea = nullptr;
        linesize = 0;
    }
    const int fd = filefd;
    if (fd < 0) return FIO_OK;
    if (!writing) {
        filefd = -1;
        close(fd);
        return FIO_OK;
    }
    int err = writefailed ? failerrno : 0;
    if (err == 0 && !flushblock()) err = errno;
    filefd = -1;
    writing = false;
    if (err != 0) {
        replacediscard(fd);
        // The message of a failed line stands, unless the old text could not be put back.
        return writefailed && replacekept() == nullptr ? FIO_ERROR : writeerror(err);
    }
    err = replacecommit(fd, written);
    return err == 0 ? FIO_OK : writeerror(err);
}
