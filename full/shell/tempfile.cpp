// The temporary files of the pipe and filter commands: made with mkstemp in the
// temporary directory under a name that says what they hold, removed when done, and
// noted for removal meanwhile, so that no way out of the program leaves them behind.
#include "shell/shell.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "screen/screen.h"
#include "text/text.h"

const char *tempdir() {
    for (const char *name : {"TMPDIR", "TMP"}) {
        const char *dir = std::getenv(name);
        if (dir != nullptr && *dir != '\0') return dir;
    }
    return "/tmp";
}

TempFile::TempFile(const char *prefix) : fd_(-1), made_(false) {
    path_ = tempdir();
    if (path_.back() != '/') path_ += '/';
    path_ += prefix;
    path_ += "XXXXXX";
    // The name must also serve as a buffer's file name.
    if (path_.size() >= static_cast<size_t>(NFILEN)) {
        errno = ENAMETOOLONG;
        return;
    }
    fd_ = mkostemp(&path_[0], O_CLOEXEC);
    made_ = fd_ >= 0;
    // A file the exit path could not remove is not kept: it may hold unsaved text.
    if (made_ && !noteremoval(path_.c_str())) {
        close();
        unlink(path_.c_str());
        made_ = false;
    }
}

TempFile::~TempFile() {
    close();
    if (!made_) return;
    forgetremoval(path_.c_str());
    unlink(path_.c_str());
}

void TempFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
