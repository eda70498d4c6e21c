// Files that must not outlive the program: the temporary files of the shell commands
// while they exist. The exit path (normal exit and the handler of every fatal or
// terminating signal) removes whatever is still noted, with async-signal-safe calls only.
#include "screen/screen.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

// The noted names; null slots are free. A slot is written whole before a handler can
// read it: the name is set, then published.
const char *volatile noted[NREMOVALS] = {};

} // namespace

bool noteremoval(const char *path) {
    for (const char *volatile &slot : noted) {
        if (slot != nullptr) continue;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot = path;
        return true;
    }
    return false;
}

void forgetremoval(const char *path) {
    for (const char *volatile &slot : noted)
        if (slot == path) slot = nullptr;
}

void removenoted() {
    for (const char *volatile &slot : noted) {
        const char *path = slot;
        slot = nullptr;
        if (path != nullptr) unlink(path);
    }
}
