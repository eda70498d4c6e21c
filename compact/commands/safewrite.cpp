// Safe replacement of a file: the new text goes to a temporary file in the target's
// directory, which takes the old file's permissions and is renamed over it only once
// it is on disk, so a failure at any point leaves the old file as it was. Symbolic
// links are followed, so a link stays a link and its target gets the text. A file
// with several hard links, a device or FIFO, or a target in a directory where no new
// file may be made is written in place instead.
#include "commands/commands.h"

#include "kernel/kernel.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MAXLINKS = 40; // symbolic links followed before giving up with ELOOP

std::string target;   // the file the new text is for, symbolic links followed
std::string temppath; // the temporary file holding the new text; empty when in place

// Follows the symbolic links from name to the file they lead to, which need not
// exist. A relative link is taken from the link's directory. False with errno set.
bool followlinks(const char *name, std::string &path) {
    path = name;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == MAXLINKS) {
            errno = ELOOP;
            return false;
        }
        std::string link(static_cast<size_t>(NFILEN), '\0');
        const ssize_t len = readlink(path.c_str(), &link[0], link.size());
        if (len < 0) return false;
        if (static_cast<size_t>(len) == link.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<size_t>(len));
        if (link[0] != '/') {
            const size_t slash = path.rfind('/');
            if (slash != std::string::npos) link = path.substr(0, slash + 1) + link;
        }
        path = link;
    }
}

// The directory part of a path.
std::string dirpart(const std::string &path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the temporary file beside the target, with the old file's permission bits
// (owner and group too where the process may set them) or those a new file gets.
// The descriptor, or -1 with errno set.
int maketemp(const struct stat *old) {
    temppath = dirpart(target) + "/.morvane30-XXXXXX";
    const int fd = mkstemp(&temppath[0]);
    if (fd < 0) {
        temppath.clear();
        return -1;
    }
    if (old != nullptr) {
        // Changing the owner may clear set-id bits, so the mode comes after it.
        if (fchown(fd, old->st_uid, old->st_gid) != 0 &&
            fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
            // The process's own owner and group stay; the text is safe all the same.
        }
        fchmod(fd, old->st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    return fd;
}

// Makes the rename durable. The new text is in place already, so a failure here is
// not one of the write.
void syncdir() {
    const int fd = open(dirpart(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

int replaceopen(const char *fname) {
    temppath.clear();
    if (!followlinks(fname, target)) return -1;
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return -1;
    if (exists && access(target.c_str(), W_OK) != 0) return -1;
    if (!exists || (S_ISREG(st.st_mode) && st.st_nlink == 1)) {
        const int fd = maketemp(exists ? &st : nullptr);
        if (fd >= 0) return fd;
        // Only a directory that refuses new files sends the text in place: any other
        // failure (a full or read-only file system) would fail there too, after the
        // old text was truncated.
        if (errno != EACCES && errno != EPERM) return -1;
    }
    // A FIFO without a reader is refused at once instead of hanging the editor.
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0666);
    if (fd < 0) return -1;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int replacecommit(int fd) {
    // Devices, FIFOs and terminals written in place cannot be synced; that is no error.
    if (fsync(fd) != 0 &&
        !(temppath.empty() && (errno == EINVAL || errno == EROFS || errno == ENOTSUP))) {
        const int err = errno;
        replacediscard(fd);
        return err;
    }
    int err = close(fd) == 0 ? 0 : errno;
    if (err == 0 && !temppath.empty() && rename(temppath.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        if (!temppath.empty()) unlink(temppath.c_str());
        temppath.clear();
        return err;
    }
    if (!temppath.empty()) syncdir();
    temppath.clear();
    return 0;
}

void replacediscard(int fd) {
    close(fd);
    if (!temppath.empty()) unlink(temppath.c_str());
    temppath.clear();
}
