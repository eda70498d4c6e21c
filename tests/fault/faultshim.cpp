// A fault-injection library for LD_PRELOAD: it counts the file system calls a program
// makes on files under FAULT_DIR while armed, and makes the FAULT_N-th call of
// FAULT_CALL (or each of a list "5,6") fail as FAULT_MODE says: "enospc" or "eio" (the call is not
// made and sets that errno), "short" (a write moves half its bytes) or "kill" (the process dies by
// SIGKILL before the call). At exit the counts of every call seen go to FAULT_COUNTS
// as "name count" lines, so that a sweep knows how many calls a run makes.
//
// The program arms it through fault_arm(1), found with dlsym, around the operation
// under test; without arming nothing is counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char *const NAMES[] = {"open",    "write",  "pwrite",    "fsync",     "close",
                             "rename",  "fchmod", "fallocate", "ftruncate", "fsetxattr",
                             "mkstemp", "pread",  "fchown",    "futimens",  "unlink"};
constexpr int NCALLS = sizeof NAMES / sizeof NAMES[0];

int counts[NCALLS];
bool armed = false;

int indexof(const char *name) {
    for (int i = 0; i < NCALLS; ++i)
        if (std::strcmp(NAMES[i], name) == 0) return i;
    return -1;
}

bool under(const char *path) {
    const char *dir = std::getenv("FAULT_DIR");
    if (dir == nullptr || path == nullptr) return false;
    char real[4096];
    // A relative path is taken from the current directory.
    if (path[0] != '/') {
        if (getcwd(real, sizeof real) == nullptr) return false;
        std::strncat(real, "/", sizeof real - std::strlen(real) - 1);
        std::strncat(real, path, sizeof real - std::strlen(real) - 1);
        path = real;
    }
    return std::strncmp(path, dir, std::strlen(dir)) == 0;
}

bool fdunder(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    return under(target);
}

// What the call is to do: 0 go ahead, 1 fail with errno set, 2 move half the bytes.
int decide(const char *name, bool counted) {
    if (!armed || !counted) return 0;
    const int i = indexof(name);
    const int n = ++counts[i];
    const char *call = std::getenv("FAULT_CALL"), *nth = std::getenv("FAULT_N");
    const char *mode = std::getenv("FAULT_MODE");
    if (call == nullptr || nth == nullptr || mode == nullptr || std::strcmp(call, name) != 0)
        return 0;
    // FAULT_N may list several calls, "5,6": a fault while a fault is being undone.
    bool hit = false;
    for (const char *p = nth; *p != '\0';
         p = std::strchr(p, ',') != nullptr ? std::strchr(p, ',') + 1 : "")
        if (std::atoi(p) == n) hit = true;
    if (!hit) return 0;
    if (std::strcmp(mode, "kill") == 0) raise(SIGKILL);
    if (std::strcmp(mode, "short") == 0) return 2;
    errno = std::strcmp(mode, "eio") == 0 ? EIO : ENOSPC;
    return 1;
}

template <class F> F next(const char *name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct Report {
    ~Report() {
        const char *out = std::getenv("FAULT_COUNTS");
        if (out == nullptr) return;
        FILE *f = std::fopen(out, "w");
        if (f == nullptr) return;
        for (int i = 0; i < NCALLS; ++i) std::fprintf(f, "%s %d\n", NAMES[i], counts[i]);
        std::fclose(f);
    }
} report;

} // namespace

extern "C" {

void fault_arm(int on) {
    armed = on != 0;
}

int open(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
    if (decide("open", under(path))) return -1;
    return next<int (*)(const char *, int, ...)>("open")(path, flags, mode);
}

int open64(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
    if (decide("open", under(path))) return -1;
    return next<int (*)(const char *, int, ...)>("open64")(path, flags, mode);
}

int mkstemp(char *templ) {
    if (decide("mkstemp", under(templ))) return -1;
    return next<int (*)(char *)>("mkstemp")(templ);
}

int mkstemp64(char *templ) {
    if (decide("mkstemp", under(templ))) return -1;
    return next<int (*)(char *)>("mkstemp64")(templ);
}

ssize_t write(int fd, const void *buf, size_t n) {
    const int d = decide("write", fdunder(fd));
    if (d == 1) return -1;
    return next<ssize_t (*)(int, const void *, size_t)>("write")(fd, buf,
                                                                 d == 2 && n > 1 ? n / 2 : n);
}

ssize_t pwrite(int fd, const void *buf, size_t n, off_t at) {
    const int d = decide("pwrite", fdunder(fd));
    if (d == 1) return -1;
    return next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite")(
        fd, buf, d == 2 && n > 1 ? n / 2 : n, at);
}

ssize_t pread(int fd, void *buf, size_t n, off_t at) {
    const int d = decide("pread", fdunder(fd));
    if (d == 1) return -1;
    return next<ssize_t (*)(int, void *, size_t, off_t)>("pread")(fd, buf,
                                                                  d == 2 && n > 1 ? n / 2 : n, at);
}

ssize_t pread64(int fd, void *buf, size_t n, off_t at) {
    return pread(fd, buf, n, at);
}

int fsync(int fd) {
    if (decide("fsync", fdunder(fd))) return -1;
    return next<int (*)(int)>("fsync")(fd);
}

int close(int fd) {
    // The file is closed even when the call reports a failure, as Linux does.
    const int d = decide("close", fdunder(fd));
    const int r = next<int (*)(int)>("close")(fd);
    if (d == 1) {
        errno = errno == 0 ? EIO : errno;
        return -1;
    }
    return r;
}

int rename(const char *from, const char *to) {
    if (decide("rename", under(to))) return -1;
    return next<int (*)(const char *, const char *)>("rename")(from, to);
}

int unlink(const char *path) {
    if (decide("unlink", under(path))) return -1;
    return next<int (*)(const char *)>("unlink")(path);
}

int fchmod(int fd, mode_t mode) {
    if (decide("fchmod", fdunder(fd))) return -1;
    return next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int fchown(int fd, uid_t uid, gid_t gid) {
    if (decide("fchown", fdunder(fd))) return -1;
    return next<int (*)(int, uid_t, gid_t)>("fchown")(fd, uid, gid);
}

int fallocate(int fd, int mode, off_t at, off_t len) {
    if (decide("fallocate", fdunder(fd))) return -1;
    return next<int (*)(int, int, off_t, off_t)>("fallocate")(fd, mode, at, len);
}

int fallocate64(int fd, int mode, off_t at, off_t len) {
    return fallocate(fd, mode, at, len);
}

int ftruncate(int fd, off_t len) {
    if (decide("ftruncate", fdunder(fd))) return -1;
    return next<int (*)(int, off_t)>("ftruncate")(fd, len);
}

int ftruncate64(int fd, off_t len) {
    return ftruncate(fd, len);
}

int fsetxattr(int fd, const char *name, const void *value, size_t size, int flags) {
    if (decide("fsetxattr", fdunder(fd))) return -1;
    return next<int (*)(int, const char *, const void *, size_t, int)>("fsetxattr")(fd, name, value,
                                                                                    size, flags);
}

int futimens(int fd, const struct timespec times[2]) {
    if (decide("futimens", fdunder(fd))) return -1;
    return next<int (*)(int, const struct timespec *)>("futimens")(fd, times);
}

} // extern "C"
