// Fuzz target: the full editor's special-key decoder. Whatever the bytes, a match uses
// some of them and is decoded alike from exactly those bytes, and every shorter start
// of a matched sequence asks for more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "screen/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const KeyDecode d = keydecode(data, size);
    if (d.status != KEYDEC_MATCH) return 0;
    if (d.used < 1 || static_cast<size_t>(d.used) > size) std::abort();
    const KeyDecode again = keydecode(data, static_cast<size_t>(d.used));
    if (again.status != KEYDEC_MATCH || again.key != d.key || again.used != d.used) std::abort();
    for (int k = 1; k < d.used; ++k)
        if (keydecode(data, static_cast<size_t>(k)).status != KEYDEC_MORE) std::abort();
    return 0;
}
