// Safe replacement of a file, beneath the file layer's writing. The new text goes to a
// temporary file beside the target, which takes the old file's permission bits, owner
// and extended attributes (its ACL among them) and is renamed over the name once it is
// on disk. Where renaming cannot work (several hard links, a device or FIFO, a
// directory that takes no new files) the file is written in place: its new length is
// reserved first, a copy of its old content is kept, the text is written over the old
// without truncating and the file is cut to the new length at the end; on any failure
// the copy is put back, and only when even that fails is the copy kept.
#include "files/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "text/text.h"

namespace {

constexpr int MAXHOPS = 40;         // symbolic links followed before giving up (ELOOP)
constexpr size_t COPYBLOCK = 65536; // bytes moved per call while copying old content
const char PROGRAM[] = "morvane";   // names the temporary files so that a person knows them

// The one replacement under way.
struct Replacement {
    std::string target;               // the file the text is for, symbolic links followed
    std::string temppath;             // rename path: the temporary file; empty when in place
    std::string copypath;             // in place: the copy of the old content; empty when none
    int copyfd = -1;                  // in place: the copy, open for reading back
    off_t oldsize = 0;                // in place: bytes of the old content
    struct timespec oldtimes[2] = {}; // in place: its access and modification times
    bool regular = false; // in place: the target is a regular file (a device is not cut)
    bool kept = false;    // the copy could not be put back and stays where copypath says
};

Replacement rp;

// Follows symbolic links from name to the file they lead to, which need not exist.
// Relative link texts are taken from the link's directory. False with errno set when
// the chain is too long or a link cannot be read.
bool followlinks(const char *name, std::string &path) {
    path = name;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == MAXHOPS) {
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

// The template of a temporary file in dir for the target: ".<name>.morvane-XXXXXX",
// with the name cut so that the whole stays within one file name component.
std::string tempname(const std::string &dir) {
    const size_t slash = rp.target.rfind('/');
    std::string base = slash == std::string::npos ? rp.target : rp.target.substr(slash + 1);
    const size_t extra = 2 + sizeof PROGRAM - 1 + 7; // ".", ".", the program, "-XXXXXX"
    if (base.size() + extra > NAME_MAX) base.resize(NAME_MAX - extra);
    return dir + "/." + base + "." + PROGRAM + "-XXXXXX";
}

// The temporary directory: TMPDIR, else TMP, else /tmp.
std::string tempdir() {
    for (const char *name : {"TMPDIR", "TMP"}) {
        const char *dir = std::getenv(name);
        if (dir != nullptr && dir[0] != '\0') return dir;
    }
    return "/tmp";
}

// The permission bits a newly created file gets from the process's umask.
mode_t newfilemode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Gives fd every extended attribute of the file at from; false with errno set when
// one cannot be set. Attributes the new file has already with the same value (a
// security label given by the system) are left alone.
bool copyattrs(const char *from, int fd) {
    ssize_t len = listxattr(from, nullptr, 0);
    if (len < 0) return errno == ENOTSUP;
    std::string names(static_cast<size_t>(len), '\0');
    len = listxattr(from, &names[0], names.size());
    if (len < 0) return false;
    names.resize(static_cast<size_t>(len));
    std::string value, have;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char *name = names.c_str() + at;
        const ssize_t size = getxattr(from, name, nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA) continue; // removed meanwhile
            return false;
        }
        value.assign(static_cast<size_t>(size), '\0');
        const ssize_t got = getxattr(from, name, &value[0], value.size());
        if (got < 0) return false;
        value.resize(static_cast<size_t>(got));
        have.assign(value.size() + 1, '\0');
        const ssize_t own = fgetxattr(fd, name, &have[0], have.size());
        if (own == got && have.compare(0, value.size(), value) == 0) continue;
        if (fsetxattr(fd, name, value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

// Gives the temporary file the old file's owner and group where the process may set
// them, its permission bits and its extended attributes, or the bits of a new file.
// False with errno set when the bits or the attributes cannot be set.
bool dresstemp(int fd, const struct stat *old) {
    if (old == nullptr) return fchmod(fd, newfilemode()) == 0;
    // Owner and group where the process may set them, else the group alone, else the
    // process's own. Changing the owner may clear the set-id bits, so the mode and the
    // attributes come after it.
    if (fchown(fd, old->st_uid, old->st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0)
        errno = 0;
    return fchmod(fd, old->st_mode & 07777) == 0 && copyattrs(rp.target.c_str(), fd);
}

// Writes all of n bytes at p to fd; false with errno set.
bool writeall(int fd, const char *p, size_t n) {
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        p += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

// Copies the first size bytes of from to the start of to; false with errno set.
bool copybytes(int from, int to, off_t size) {
    static char block[COPYBLOCK];
    off_t at = 0;
    while (at < size) {
        const size_t want =
            size - at < static_cast<off_t>(COPYBLOCK) ? static_cast<size_t>(size - at) : COPYBLOCK;
        const ssize_t got = pread(from, block, want, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got == 0) errno = EIO; // the file shrank under us
            return false;
        }
        if (!writeall(to, block, static_cast<size_t>(got))) return false;
        at += got;
    }
    return true;
}

// Keeps a copy of the old content of fd (mode 0600), beside the target when its
// directory takes new files, else in the temporary directory. False with errno set.
bool keepcopy(int fd) {
    rp.copypath = tempname(dirof(rp.target));
    int cfd = mkstemp(&rp.copypath[0]);
    if (cfd < 0 && (errno == EACCES || errno == EPERM)) {
        rp.copypath = tempname(tempdir());
        cfd = mkstemp(&rp.copypath[0]);
    }
    if (cfd < 0) {
        rp.copypath.clear();
        return false;
    }
    if (!copybytes(fd, cfd, rp.oldsize) || fsync(cfd) != 0) {
        const int err = errno;
        close(cfd);
        unlink(rp.copypath.c_str());
        rp.copypath.clear();
        errno = err;
        return false;
    }
    rp.copyfd = cfd;
    return true;
}

// Drops the copy of the old content, which is no longer needed.
void dropcopy() {
    if (rp.copyfd >= 0) close(rp.copyfd);
    rp.copyfd = -1;
    if (!rp.copypath.empty()) unlink(rp.copypath.c_str());
    rp.copypath.clear();
}

// Opens the target for writing in place (created when missing; regular says it is or
// will be a regular file). A regular file gets
// its new length reserved and a copy of its old content kept, all before a byte of it
// changes. The descriptor, or -1 with errno set and the file untouched.
int openinplace(off_t size, bool regular) {
    // Read access is needed for the copy; a file the user may only write has content
    // the user cannot read, and it is written without one. A FIFO is opened for
    // writing only, so that without a reader it is refused instead of filling up.
    int fd = open(rp.target.c_str(), (regular ? O_RDWR : O_WRONLY) | O_CREAT | O_NONBLOCK, 0666);
    if (fd < 0 && errno == EACCES && regular) fd = open(rp.target.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    // Without waiting for the other end of a FIFO at the open; blocking for the transfer.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int err = errno;
        close(fd);
        errno = err;
        return -1;
    }
    rp.regular = S_ISREG(st.st_mode);
    if (!rp.regular) return fd;
    rp.oldsize = st.st_size;
    rp.oldtimes[0] = st.st_atim;
    rp.oldtimes[1] = st.st_mtim;
    // A full disk fails here, before anything is touched. A file system that cannot
    // reserve space fails, if at all, while writing, and the copy covers that.
    const bool reserved = size <= st.st_size || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0 ||
                          errno == EOPNOTSUPP || errno == ENOSYS;
    const bool readable = (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
    if (!reserved || (readable && rp.oldsize > 0 && !keepcopy(fd)) || lseek(fd, 0, SEEK_SET) != 0) {
        const int err = errno;
        close(fd);
        dropcopy();
        errno = err;
        return -1;
    }
    return fd;
}

// Puts the old content back into the target (fd, or a fresh descriptor when fd is
// -1), closing both. When that fails too the copy is kept and named by replacekept.
void restore(int fd) {
    if (fd < 0) fd = open(rp.target.c_str(), O_WRONLY);
    bool back = fd >= 0 && lseek(fd, 0, SEEK_SET) == 0;
    if (back && rp.copyfd >= 0) back = copybytes(rp.copyfd, fd, rp.oldsize);
    // Without a copy the old file was empty, or it could not be read to be copied.
    if (back && (rp.copyfd >= 0 || rp.oldsize == 0)) {
        back = ftruncate(fd, rp.oldsize) == 0;
        // The old times too where the user may set them, so that the file put back
        // does not look changed on disk.
        if (back) futimens(fd, rp.oldtimes);
        back = back && fsync(fd) == 0;
    }
    if (fd >= 0 && close(fd) != 0) back = false;
    if (back || rp.copypath.empty()) {
        dropcopy();
        return;
    }
    close(rp.copyfd);
    rp.copyfd = -1;
    rp.kept = true;
}

// Makes a rename durable. The new text is in place already, so a failure here is not
// one of the write.
void syncdir() {
    const int fd = open(dirof(rp.target).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

int replaceopen(const char *fname, off_t size) {
    rp = Replacement();
    if (!followlinks(fname, rp.target)) return -1;
    struct stat st;
    const bool exists = stat(rp.target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return -1;
    if (exists && access(rp.target.c_str(), W_OK) != 0) return -1;
    if (!exists || (S_ISREG(st.st_mode) && st.st_nlink == 1)) {
        rp.temppath = tempname(dirof(rp.target));
        const int fd = mkstemp(&rp.temppath[0]);
        if (fd >= 0) {
            if (dresstemp(fd, exists ? &st : nullptr)) return fd;
            const int err = errno;
            close(fd);
            unlink(rp.temppath.c_str());
            rp.temppath.clear();
            errno = err;
            return -1;
        }
        rp.temppath.clear();
        // Only a directory that refuses new files sends the text in place; any other
        // failure (a full or read-only file system) would fail there too.
        if (errno != EACCES && errno != EPERM) return -1;
    }
    return openinplace(size, !exists || S_ISREG(st.st_mode));
}

int replacecommit(int fd, off_t length) {
    if (!rp.temppath.empty()) {
        int err = fsync(fd) == 0 ? 0 : errno;
        if (close(fd) != 0 && err == 0) err = errno;
        if (err == 0 && rename(rp.temppath.c_str(), rp.target.c_str()) != 0) err = errno;
        if (err != 0) {
            unlink(rp.temppath.c_str());
            return err;
        }
        syncdir();
        return 0;
    }
    if (!rp.regular) {
        // Devices, FIFOs and terminals cannot be synced; that is no error.
        int err =
            fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP ? 0 : errno;
        if (close(fd) != 0 && err == 0) err = errno;
        return err;
    }
    int err = ftruncate(fd, length) == 0 && fsync(fd) == 0 ? 0 : errno;
    if (err != 0) {
        restore(fd);
        return err;
    }
    if (close(fd) != 0) {
        err = errno;
        restore(-1);
        return err;
    }
    dropcopy();
    return 0;
}

void replacediscard(int fd) {
    if (!rp.temppath.empty()) {
        close(fd);
        unlink(rp.temppath.c_str());
    } else if (rp.regular) {
        restore(fd);
    } else {
        close(fd);
    }
}

const char *replacekept() {
    return rp.kept ? rp.copypath.c_str() : nullptr;
}
