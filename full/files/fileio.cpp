// The file layer: one file at a time, line by line. Reading goes through a block
// buffer and a line buffer that grows geometrically, so a file is read in time linear
// in its size whatever its line lengths. Writing collects output in a block buffer,
// starts the disk writeback as it goes, and goes either to a temporary file beside the
// target that replaces it only once it is on disk, or, where that cannot work, into
// the target itself.
#include "files/files.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "screen/screen.h"
#include "text/text.h"

namespace {

constexpr size_t LINEBUF_START = 128;  // a fresh line buffer; it doubles when full
constexpr size_t LINEBUF_KEEP = 65536; // a larger one is given back after its line
constexpr size_t IOBLOCK = 65536;      // bytes moved per read or write call
// Written text is handed to the disk every this many bytes, so that the sync at the
// close finds little left to do.
constexpr off_t WRITEBACK_STEP = 2 << 20;

// The one open file: its descriptor and the state of the read or the write under way.
// ffropen and ffwopen set it afresh; ffclose ends it.
struct OpenFile {
    int fd = -1;          // the open file; -1 when none
    bool writing = false; // the open file is being written
    // read: bytes not yet delivered (a line delivered from here has its NUL written
    // over its line end); write: bytes not yet written.
    unsigned char block[IOBLOCK];
    unsigned char *ownbuf = nullptr; // read: the line buffer for lines that span blocks
    size_t ownsize = 0;              // bytes allocated for ownbuf
    size_t pos = 0;                  // read: first undelivered byte of block
    size_t len = 0;                  // bytes held in block
    bool ateof = false;              // read: the end of the file was reached
    long lineends = 0;               // read: line ends seen
    long crlfends = 0;               // read: of them, those preceded by CR
    bool failed = false;             // write: a write failed; the file must not replace the old one
    off_t written = 0;               // write: bytes written to the file so far
    off_t handedon = 0;              // write: of them, those whose writeback has been started
    int failerrno = 0;               // write: the reason of the failed write
};

OpenFile of;

// Makes of.ownbuf hold need bytes and the NUL after them; false when memory runs out.
bool growline(size_t need) {
    if (need + 1 <= of.ownsize) return true;
    if (need >= static_cast<size_t>(INT_MAX)) return false;
    size_t size = of.ownsize < LINEBUF_START ? LINEBUF_START : of.ownsize;
    while (size < need + 1) size *= 2;
    auto *grown = static_cast<unsigned char *>(std::realloc(of.ownbuf, size));
    if (grown == nullptr) return false;
    of.ownbuf = grown;
    of.ownsize = size;
    return true;
}

void freelinebuf() {
    std::free(of.ownbuf);
    of.ownbuf = linebuf = nullptr;
    of.ownsize = 0;
}

// Fills of.block from the file; false with errno set on a read error.
bool fillblock() {
    of.pos = 0;
    of.len = 0;
    for (;;) {
        const ssize_t got = read(of.fd, of.block, IOBLOCK);
        if (got > 0) {
            of.len = static_cast<size_t>(got);
            return true;
        }
        if (got == 0) {
            of.ateof = true;
            return true;
        }
        if (errno != EINTR) return false;
    }
}

// Writes the bytes held in of.block; false with errno set on failure.
bool flushblock() {
    size_t done = 0;
    while (done < of.len) {
        const ssize_t put = write(of.fd, of.block + done, of.len - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    of.len = 0;
    of.written += static_cast<off_t>(done);
    if (of.written - of.handedon >= WRITEBACK_STEP) {
        // Only a head start for the sync at the close, which alone makes the text
        // safe: files that cannot be handed on so refuse, and that is no error.
        sync_file_range(of.fd, of.handedon, of.written - of.handedon, SYNC_FILE_RANGE_WRITE);
        of.handedon = of.written;
    }
    return true;
}

// Appends bytes to the output, enciphering the copy in CRYPT mode.
bool putbytes(const unsigned char *bytes, size_t n, bool encipher) {
    while (n > 0) {
        if (of.len == IOBLOCK && !flushblock()) return false;
        const size_t part = n < IOBLOCK - of.len ? n : IOBLOCK - of.len;
        std::memcpy(of.block + of.len, bytes, part);
        if (encipher) cryptbuf(of.block + of.len, static_cast<int>(part));
        of.len += part;
        bytes += part;
        n -= part;
    }
    return true;
}

// Reports a failed write; when the old content could not be put back, names the
// copy that holds it.
int writeerror(const char *what, int err) {
    const char *kept = replacekept();
    if (kept != nullptr)
        eprintf("Old text kept in %s (%s: %s)", kept, what, std::strerror(err));
    else
        eprintf("%s: %s", what, std::strerror(err));
    return IO_ERROR;
}

// Ends a write: the temporary file goes, or the old content is put back.
void discardwrite() {
    if (of.fd >= 0) replacediscard(of.fd);
    of.fd = -1;
    of.len = 0;
}

int closewrite() {
    if (of.failed) {
        discardwrite();
        // The message of the failed write stands, unless the old text could not be
        // put back.
        if (replacekept() != nullptr) writeerror("Write I/O error", of.failerrno);
        return IO_ERROR;
    }
    if (!flushblock()) {
        const int err = errno;
        discardwrite();
        return writeerror("Error closing file", err);
    }
    const int fd = of.fd;
    of.fd = -1;
    const int err = replacecommit(fd, of.written);
    return err == 0 ? IO_OK : writeerror("Error closing file", err);
}

// Opens name without waiting for the other end of a FIFO (there is none when no
// program has it open), then makes the descriptor blocking for the transfer.
int openfile(const char *name, int flags) {
    const int fd = open(name, flags | O_NONBLOCK, 0666);
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

int ffropen(const char *fname) {
    const int fd = openfile(fname, O_RDONLY);
    if (fd < 0) return IO_NOTFOUND;
    of.fd = fd;
    of.writing = false;
    of.pos = of.len = 0;
    of.ateof = false;
    lastline = false;
    of.lineends = of.crlfends = 0;
    return IO_OK;
}

int ffwopen(const char *fname, off_t size) {
    // A file-size limit then shows as an ordinary write error instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const int fd = replaceopen(fname, size);
    if (fd < 0) {
        eprintf("Cannot open file for writing: %s", std::strerror(errno));
        return IO_ERROR;
    }
    of.fd = fd;
    of.writing = true;
    of.failed = false;
    of.len = 0;
    of.written = of.handedon = 0;
    return IO_OK;
}

int ffclose() {
    freelinebuf();
    if (of.fd < 0) return IO_OK;
    if (of.writing) return closewrite();
    const int fd = of.fd;
    of.fd = -1;
    if (close(fd) != 0) {
        eprintf("Error closing file: %s", std::strerror(errno));
        return IO_ERROR;
    }
    return IO_OK;
}

int ffputline(const unsigned char *text, int n) {
    static const unsigned char crlf[] = {'\r', '\n'};
    if (!putbytes(text, static_cast<size_t>(n), cryptactive) ||
        !putbytes(ffcrlf ? crlf : crlf + 1, ffcrlf ? 2 : 1, false)) {
        of.failed = true;
        of.failerrno = errno;
        eprintf("Write I/O error: %s", std::strerror(errno));
        return IO_ERROR;
    }
    return IO_OK;
}

int ffgetline() {
    if (lastline) return IO_EOF;
    if (of.ownsize > LINEBUF_KEEP) freelinebuf();
    size_t len = 0;
    bool ended = false;
    while (!ended) {
        if (of.pos == of.len) {
            if (of.ateof) break;
            if (!fillblock()) {
                eprintf("File read error: %s", std::strerror(errno));
                return IO_ERROR;
            }
            continue;
        }
        unsigned char *start = of.block + of.pos;
        const size_t avail = of.len - of.pos;
        auto *nl = static_cast<unsigned char *>(std::memchr(start, '\n', avail));
        if (nl != nullptr && len == 0) {
            // The whole line lies in the block: it is delivered from there.
            linebuf = start;
            len = static_cast<size_t>(nl - start);
            of.pos += len + 1;
            ended = true;
            continue;
        }
        const size_t part = nl != nullptr ? static_cast<size_t>(nl - start) : avail;
        if (!growline(len + part)) return IO_NOMEM;
        linebuf = of.ownbuf;
        std::memcpy(of.ownbuf + len, start, part);
        len += part;
        of.pos += part;
        if (nl != nullptr) {
            ++of.pos;
            ended = true;
        }
    }
    if (!ended) {
        if (len == 0) return IO_EOF;
        lastline = true;
    } else {
        ++of.lineends;
        if (len > 0 && linebuf[len - 1] == '\r') ++of.crlfends;
    }
    linebuf[len] = '\0';
    linelen = static_cast<int>(len);
    if (cryptactive) cryptbuf(linebuf, linelen);
    return IO_OK;
}

bool ffallcrlf() {
    return of.lineends > 0 && of.crlfends == of.lineends;
}
