// Bounded copies of C strings into the fixed-size text areas of buffers, names and
// values: cut to fit, always terminated.
#include "text/text.h"

#include <cstring>

void copytext(char *dst, int size, const char *src) {
    if (size < 1) return;
    size_t n = std::strlen(src);
    if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
    std::memmove(dst, src, n);
    dst[n] = '\0';
}

void appendtext(char *dst, int size, const char *src) {
    const size_t len = std::strlen(dst);
    copytext(dst + len, size - static_cast<int>(len), src);
}
