// The character class table: which bytes are word characters, upper- or lower-case
// letters, or control characters. Used by the keyboard, the echo line, the display
// and the word and case commands; always indexed by the unsigned byte value.
#include "kernel/kernel.h"

namespace {

constexpr unsigned char W = CI_WORD;
constexpr unsigned char U = CI_WORD | CI_UPPER;
constexpr unsigned char L = CI_WORD | CI_LOWER;
constexpr unsigned char C = CI_CTRL;

} // namespace

// clang-format off
const unsigned char cinfo[256] = {
    C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C,  // 0x00
    C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C,  // 0x10
    0, 0, 0, 0, W, 0, 0, W, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x20  $ '
    W, W, W, W, W, W, W, W, W, W, 0, 0, 0, 0, 0, 0,  // 0x30  0-9
    0, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U,  // 0x40  A-O
    U, U, U, U, U, U, U, U, U, U, U, 0, 0, 0, 0, W,  // 0x50  P-Z _
    0, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,  // 0x60  a-o
    L, L, L, L, L, L, L, L, L, L, L, 0, 0, 0, 0, C,  // 0x70  p-z DEL
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0xA0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0xB0
    U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U,  // 0xC0
    U, U, U, U, U, U, U, 0, U, U, U, U, U, U, U, W,  // 0xD0  0xD7 none, 0xDF word
    L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,  // 0xE0
    L, L, L, L, L, L, L, 0, L, L, L, L, L, L, L, 0,  // 0xF0  0xF7 and 0xFF none
};
// clang-format on
