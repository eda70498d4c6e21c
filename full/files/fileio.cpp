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
#include <string>
#include <sys/stat.h>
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

int filefd = -1;      // the open file; -1 when none
bool writing = false; // the open file is being written
// read: bytes not yet delivered (a line delivered from here has its NUL written over
// its line end); write: bytes not yet written.
unsigned char iobuf[IOBLOCK];
unsigned char *ownbuf = nullptr; // read: the line buffer for lines that span blocks
size_t ownsize = 0;              // bytes allocated for ownbuf
size_t iopos = 0;                // read: first undelivered byte of iobuf
size_t iolen = 0;                // bytes held in iobuf
bool ateof = false;              // read: the end of the file was reached
long lineends = 0;               // read: line ends seen
long crlfends = 0;               // read: of them, those preceded by CR
bool writefailed = false;        // write: a write failed; the file must not replace the old one
off_t written = 0;               // write: bytes written to the file so far
off_t handedon = 0;              // write: of them, those whose writeback has been started
std::string target;              // write: the file the text is for (symbolic links followed)
std::string temppath;            // write: the temporary file; empty when writing in place

// Makes ownbuf hold need bytes and the NUL after them; false when memory runs out.
bool growline(size_t need) {
    if (need + 1 <= ownsize) return true;
    if (need >= static_cast<size_t>(INT_MAX)) return false;
    size_t size = ownsize < LINEBUF_START ? LINEBUF_START : ownsize;
    while (size < need + 1) size *= 2;
    auto *grown = static_cast<unsigned char *>(std::realloc(ownbuf, size));
    if (grown == nullptr) return false;
    ownbuf = grown;
    ownsize = size;
    return true;
}

void freelinebuf() {
    std::free(ownbuf);
    ownbuf = linebuf = nullptr;
    ownsize = 0;
}

// Fills iobuf from the file; false with errno set on a read error.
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
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    iolen = 0;
    written += static_cast<off_t>(done);
    if (written - handedon >= WRITEBACK_STEP) {
        // Only a head start for the sync at the close, which alone makes the text
        // safe: files that cannot be handed on so refuse, and that is no error.
        sync_file_range(filefd, handedon, written - handedon, SYNC_FILE_RANGE_WRITE);
        handedon = written;
    }
    return true;
}

// Appends bytes to the output, enciphering the copy in CRYPT mode.
bool putbytes(const unsigned char *bytes, size_t n, bool encipher) {
    while (n > 0) {
        if (iolen == IOBLOCK && !flushblock()) return false;
        const size_t part = n < IOBLOCK - iolen ? n : IOBLOCK - iolen;
        std::memcpy(iobuf + iolen, bytes, part);
        if (encipher) cryptbuf(iobuf + iolen, static_cast<int>(part));
        iolen += part;
        bytes += part;
        n -= part;
    }
    return true;
}

// Follows symbolic links from name to the file they lead to, which need not exist.
// Relative link texts are taken from the link's directory. False with errno set when
// the chain is too long or a link cannot be read.
bool followlinks(const char *name, std::string &path) {
    path = name;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == 40) {
            errno = ELOOP;
            return false;
        }
        std::string link(NFILEN, '\0');
        const ssize_t len = readlink(path.c_str(), &link[0], link.size());
        if (len < 0) return false;
        if (static_cast<size_t>(len) == link.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<size_t>(len));
        if (link.empty() || link[0] != '/') {
            const size_t slash = path.rfind('/');
            link = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
        }
        path = link;
    }
}

std::string dirof(const std::string &path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The permission bits a newly created file gets from the process's umask.
mode_t newfilemode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Creates the temporary file beside the target and gives it the target's permission
// bits (and owner and group where the process may set them). -1 with errno set when
// no file can be created there.
int maketemp(const struct stat *old) {
    temppath = dirof(target) + "/.morvane-XXXXXX";
    const int fd = mkstemp(&temppath[0]);
    if (fd < 0) {
        temppath.clear();
        return -1;
    }
    if (old != nullptr) {
        // Owner and group where the process may set them, else the group alone, else
        // the process's own. Changing the owner may clear the set-id bits, so the mode
        // comes after it.
        if (fchown(fd, old->st_uid, old->st_gid) != 0 &&
            fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0)
            errno = 0;
        fchmod(fd, old->st_mode & 07777);
    } else {
        fchmod(fd, newfilemode());
    }
    return fd;
}

int openerror(int err) {
    eprintf("Cannot open file for writing: %s", std::strerror(err));
    target.clear();
    return IO_ERROR;
}

// Ends a write that failed: the temporary file goes, the old file stays untouched.
void discardwrite() {
    if (filefd >= 0) close(filefd);
    filefd = -1;
    if (!temppath.empty()) unlink(temppath.c_str());
    temppath.clear();
    target.clear();
    iolen = 0;
}

int closeerror(int err) {
    discardwrite();
    eprintf("Error closing file: %s", std::strerror(err));
    return IO_ERROR;
}

// Makes a rename in dir durable. A failure here cannot be undone, and the new text is
// in place already, so it is not reported.
void syncdir(const std::string &dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

int closewrite() {
    if (writefailed) {
        discardwrite();
        return IO_ERROR;
    }
    if (!flushblock()) return closeerror(errno);
    // Devices, FIFOs and terminals written in place cannot be synced; that is no error.
    if (fsync(filefd) != 0 &&
        !(temppath.empty() && (errno == EINVAL || errno == EROFS || errno == ENOTSUP)))
        return closeerror(errno);
    const int fd = filefd;
    filefd = -1;
    if (close(fd) != 0) return closeerror(errno);
    if (!temppath.empty()) {
        if (rename(temppath.c_str(), target.c_str()) != 0) return closeerror(errno);
        syncdir(dirof(target));
    }
    temppath.clear();
    target.clear();
    return IO_OK;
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
    filefd = fd;
    writing = false;
    iopos = iolen = 0;
    ateof = false;
    lastline = false;
    lineends = crlfends = 0;
    return IO_OK;
}

int ffwopen(const char *fname) {
    // A file-size limit then shows as an ordinary write error instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!followlinks(fname, target)) return openerror(errno);
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return openerror(errno);
    if (exists && access(target.c_str(), W_OK) != 0) return openerror(errno);
    int fd = -1;
    if (!exists || (S_ISREG(st.st_mode) && st.st_nlink == 1)) {
        fd = maketemp(exists ? &st : nullptr);
        // Only a directory that refuses new files sends the text in place; any other
        // failure (a full or read-only file system) would fail there too, after
        // truncating the old file.
        if (fd < 0 && errno != EACCES && errno != EPERM) return openerror(errno);
    }
    if (fd < 0) {
        fd = openfile(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        if (fd < 0) return openerror(errno);
    }
    filefd = fd;
    writing = true;
    writefailed = false;
    iolen = 0;
    written = handedon = 0;
    return IO_OK;
}

int ffclose() {
    freelinebuf();
    if (filefd < 0) return IO_OK;
    if (writing) return closewrite();
    const int fd = filefd;
    filefd = -1;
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
        writefailed = true;
        eprintf("Write I/O error: %s", std::strerror(errno));
        return IO_ERROR;
    }
    return IO_OK;
}

int ffgetline() {
    if (lastline) return IO_EOF;
    if (ownsize > LINEBUF_KEEP) freelinebuf();
    size_t len = 0;
    bool ended = false;
    while (!ended) {
        if (iopos == iolen) {
            if (ateof) break;
            if (!fillblock()) {
                eprintf("File read error: %s", std::strerror(errno));
                return IO_ERROR;
            }
            continue;
        }
        unsigned char *start = iobuf + iopos;
        const size_t avail = iolen - iopos;
        auto *nl = static_cast<unsigned char *>(std::memchr(start, '\n', avail));
        if (nl != nullptr && len == 0) {
            // The whole line lies in the block: it is delivered from there.
            linebuf = start;
            len = static_cast<size_t>(nl - start);
            iopos += len + 1;
            ended = true;
            continue;
        }
        const size_t part = nl != nullptr ? static_cast<size_t>(nl - start) : avail;
        if (!growline(len + part)) return IO_NOMEM;
        linebuf = ownbuf;
        std::memcpy(ownbuf + len, start, part);
        len += part;
        iopos += part;
        if (nl != nullptr) {
            ++iopos;
            ended = true;
        }
    }
    if (!ended) {
        if (len == 0) return IO_EOF;
        lastline = true;
    } else {
        ++lineends;
        if (len > 0 && linebuf[len - 1] == '\r') ++crlfends;
    }
    linebuf[len] = '\0';
    linelen = static_cast<int>(len);
    if (cryptactive) cryptbuf(linebuf, linelen);
    return IO_OK;
}

bool ffallcrlf() {
    return lineends > 0 && crlfends == lineends;
}
