// The emergency save: when the editor is hung up on, told to end or crashes, the text of
// every changed buffer goes to a file of its own before the program dies. It runs in a
// signal handler, so it allocates nothing and calls only async-signal-safe functions
// (open, write, fsync, close); names are built in fixed arrays.
#include "files/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "screen/screen.h"
#include "text/text.h"

namespace {

constexpr int MAXSUFFIX = 99;          // .save, .save.1 ... .save.99 are tried
constexpr size_t SAVEBLOCK = 65536;    // bytes written per call
constexpr size_t NSAVEN = NFILEN + 16; // a save file name: the file's, ".save", a number

char home[NFILEN];              // HOME when the save was armed; empty when unset or too long
unsigned char block[SAVEBLOCK]; // the bytes on their way to the save file
size_t held = 0;                // bytes of block in use

// Text built in a fixed area, cut at its end.
struct Text {
    char *at;    // the area
    size_t size; // its bytes, the NUL included
    size_t len;  // bytes of text

    void add(const char *s, size_t n) {
        while (n-- > 0 && len + 1 < size) at[len++] = *s++;
        at[len] = '\0';
    }
    void add(const char *s) { add(s, std::strlen(s)); }
};

bool flush(int fd) {
    size_t done = 0;
    while (done < held) {
        const ssize_t put = write(fd, block + done, held - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    held = 0;
    return true;
}

bool put(int fd, const unsigned char *bytes, size_t n, bool encipher) {
    while (n > 0) {
        if (held == SAVEBLOCK && !flush(fd)) return false;
        const size_t part = n < SAVEBLOCK - held ? n : SAVEBLOCK - held;
        std::memcpy(block + held, bytes, part);
        if (encipher) cryptbuf(block + held, static_cast<int>(part));
        held += part;
        bytes += part;
        n -= part;
    }
    return true;
}

// Writes bp's text to fd as a save would, enciphered in CRYPT mode with its key.
bool writetext(const Buffer *bp, int fd) {
    static const unsigned char crlf[] = {'\r', '\n'};
    const bool encipher = (bp->modes & CRYPT) && bp->crypt_key[0] != '\0';
    if (encipher) cryptseed(bp->crypt_key);
    held = 0;
    for (const Line *lp = bp->header->next; lp != bp->header; lp = lp->next)
        if (!put(fd, lp->text(), static_cast<size_t>(lp->used), encipher) ||
            !put(fd, bp->crlf ? crlf : crlf + 1, bp->crlf ? 2 : 1, false))
            return false;
    return flush(fd) && fsync(fd) == 0;
}

// Creates a file for the save, base + ".save", else with ".1", ".2" ... after it,
// never over an existing file: its descriptor with the name in name, or -1.
int createsave(const char *dir, const char *base, char *name) {
    for (int n = 0; n <= MAXSUFFIX; ++n) {
        Text t{name, NSAVEN, 0};
        if (dir != nullptr) {
            t.add(dir);
            t.add("/");
        }
        t.add(base);
        t.add(".save");
        if (n > 0) {
            char digits[2];
            size_t k = 0;
            if (n >= 10) digits[k++] = static_cast<char>('0' + n / 10);
            digits[k++] = static_cast<char>('0' + n % 10);
            t.add(".");
            t.add(digits, k);
        }
        if (t.len + 1 == t.size) return -1; // cut: not the name meant
        const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Saves bp: beside its file, or in the current directory under its buffer name; when
// that fails, in HOME under the base name. True with the name in name.
bool savebuffer(const Buffer *bp, char *name) {
    const char *own = bp->file_name[0] != '\0' ? bp->file_name : bp->name;
    // A buffer name is a file name only without "/".
    char plain[NBUFN];
    if (own == bp->name) {
        size_t i = 0;
        for (; bp->name[i] != '\0' && i + 1 < sizeof plain; ++i)
            plain[i] = bp->name[i] == '/' ? '_' : bp->name[i];
        plain[i] = '\0';
        own = plain;
    }
    const char *slash = std::strrchr(own, '/');
    const char *const dirs[] = {nullptr, home};
    const char *const bases[] = {own, slash != nullptr ? slash + 1 : own};
    for (int place = 0; place < 2; ++place) {
        if (place == 1 && home[0] == '\0') break;
        const int fd = createsave(dirs[place], bases[place], name);
        if (fd < 0) continue;
        const bool whole = writetext(bp, fd);
        if (close(fd) == 0 && whole) return true;
        unlink(name); // a part of the text would only mislead
    }
    return false;
}

// The handler's part: saves every changed buffer that is not invisible and reports
// the files written, and any buffer that could not be saved.
void emergencysave(char *report, size_t size) {
    Text r{report, size, 0};
    r.add("morvane: ");
    const size_t start = r.len;
    for (const Buffer *bp = bheadp; bp != nullptr; bp = bp->next) {
        if ((bp->flags & BUF_INVISIBLE) || (bp->flags & BUF_CHANGED) == 0) continue;
        static char name[NSAVEN];
        const bool saved = savebuffer(bp, name);
        r.add(r.len == start ? "" : ", ");
        if (saved) {
            r.add("saved ");
            r.add(name);
        } else {
            r.add("could not save buffer ");
            r.add(bp->name);
        }
    }
    if (r.len == start) {
        report[0] = '\0';
        return;
    }
    r.add("\n");
    report[r.len - 1] = '\n'; // also when the names filled the report
}

} // namespace

void emergencyarm() {
    const char *h = std::getenv("HOME");
    home[0] = '\0';
    if (h != nullptr && std::strlen(h) < sizeof home) std::strcpy(home, h);
    emergency_hook = emergencysave;
}
