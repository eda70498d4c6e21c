// Fuzz target: the compact editor's special-key decoder. Whatever the bytes after an
// ESC, a match uses some of them and is decoded alike from exactly those bytes, and
// every shorter start of a matched sequence asks for more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kernel/kernel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || data[0] != 0x1b || size > 4096) return 0;
    const int len = static_cast<int>(size);
    int key = 0;
    const int used = keydecode(data, len, &key);
    if (used <= 0) return 0;
    if (used > len) std::abort();
    int again = 0;
    if (keydecode(data, used, &again) != used || again != key) std::abort();
    for (int k = 1; k < used; ++k) {
        int part = 0;
        if (keydecode(data, k, &part) != KD_MORE) std::abort();
    }
    return 0;
}
