// The guards of a save: the stamp of a buffer's file (size, modification time, inode)
// taken when the file is read or written, and the questions asked before a save would
// write over a file that another program changed meanwhile, or over a file that was
// read only in part.
#include "files/files.h"

#include <cstring>
#include <sys/stat.h>

#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

DiskStamp stampof(const char *fname) {
    DiskStamp d{};
    d.known = true;
    struct stat st;
    if (stat(fname, &st) != 0) return d;
    d.exists = true;
    d.size = st.st_size;
    d.mtime_sec = st.st_mtim.tv_sec;
    d.mtime_nsec = st.st_mtim.tv_nsec;
    d.dev = st.st_dev;
    d.ino = st.st_ino;
    return d;
}

} // namespace

void takestamp(Buffer *bp) {
    bp->disk = stampof(bp->file_name);
}

int partialguard(const char *fname) {
    if (std::strcmp(fname, curbp->file_name) != 0 || (curbp->flags & BUF_PARTIAL) == 0) return TRUE;
    const int answer = eyesno("File was read only in part; overwrite it");
    eprintf("");
    return answer;
}

int saveguard(const char *fname) {
    if (std::strcmp(fname, curbp->file_name) != 0) return TRUE;
    const DiskStamp &was = curbp->disk;
    const DiskStamp now = stampof(fname);
    // A file gone meanwhile has nothing to lose; one that appeared has.
    if (!was.known || !now.exists) return TRUE;
    if (was.exists && now.size == was.size && now.mtime_sec == was.mtime_sec &&
        now.mtime_nsec == was.mtime_nsec && now.dev == was.dev && now.ino == was.ino)
        return TRUE;
    const int answer = eyesno("File changed on disk; write anyway");
    eprintf("");
    return answer;
}

bool saveexists(const char *fname) {
    char save[NFILEN];
    const size_t len = std::strlen(fname);
    if (len + sizeof ".save" > sizeof save) return false;
    std::memcpy(save, fname, len);
    std::memcpy(save + len, ".save", sizeof ".save");
    struct stat st;
    if (lstat(save, &st) != 0) return false;
    eprintf("[%s exists]", save);
    return true;
}
