// The kill buffer: the bytes of the last run of kills, which yank inserts again.
#include "kernel/kernel.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr int KBLOCK = 256; // the least growth of the kill buffer

} // namespace

void kdelete() {
    if (kbufp == nullptr) return;
    std::free(kbufp);
    kbufp = nullptr;
    kused = 0;
    ksize = 0;
}

// The buffer grows by its own size (at least 256 bytes), so collecting a long kill
// costs time linear in its length.
int kinsert(int c) {
    if (kused == ksize) {
        int grow = ksize < KBLOCK ? KBLOCK : ksize;
        char *nbuf = nullptr;
        if (grow <= INT_MAX - ksize)
            nbuf = static_cast<char *>(std::realloc(kbufp, static_cast<size_t>(ksize + grow)));
        if (nbuf == nullptr) {
            eprintf("Too many kills");
            return FALSE;
        }
        kbufp = nbuf;
        ksize += grow;
    }
    kbufp[kused++] = static_cast<char>(c);
    return TRUE;
}

int kremove(int n) {
    if (n < 0 || n >= kused) return -1;
    return static_cast<unsigned char>(kbufp[n]);
}
