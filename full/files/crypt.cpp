// The cipher of CRYPT mode, the key set-up before each transfer of a buffer's file,
// and set-encryption-key.
//
// The cipher maps printable characters (32 to 126) to printable characters and leaves
// every other byte, line ends included, alone; it is its own inverse. It obfuscates
// text against a casual look and does not protect it against a determined reader.
#include "files/files.h"

#include <cstdint>
#include <cstring>

#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

// The fixed values of the cipher. Files enciphered with other values cannot be read
// back, so they never change:
//   CRYPT_START     the start value of the register and the counter at every reset;
//   CRYPT_KEEP      the register is cut to its 29 low-order bits before each byte;
//   CRYPT_FEEDBACK  the highest kept bit (bit 28); when set, the register is XORed
//                   with CRYPT_MASK, which lies within the kept bits;
//   CRYPT_BOUND     the counter runs from 0 to this prime below 32768, then restarts;
//   the register then advances to reg * 33 + (b + e) * 257 + b * e * 5 + counter * 7,
//   modulo 2^32. The plain byte b and the enciphered byte e enter it alike, so that
//   enciphering and deciphering advance it the same way; b + e alone would not do, as
//   it is nearly fixed by the register, and the key would hardly matter.
constexpr long CRYPT_START = 1013;
constexpr uint32_t CRYPT_KEEP = 0x1FFFFFFF;
constexpr uint32_t CRYPT_FEEDBACK = 0x10000000;
constexpr uint32_t CRYPT_MASK = 0x0B5AD4E9;
constexpr int CRYPT_BOUND = 29989;
constexpr uint32_t CRYPT_REG_WEIGHT = 33;
constexpr uint32_t CRYPT_BYTE_WEIGHT = 257;
constexpr uint32_t CRYPT_PRODUCT_WEIGHT = 5;
constexpr uint32_t CRYPT_SALT_WEIGHT = 7;

constexpr int PRINT_FIRST = 32; // the printable range the cipher maps onto itself
constexpr int PRINT_LAST = 126;
constexpr int PRINT_COUNT = PRINT_LAST - PRINT_FIRST + 1;

} // namespace

void cryptbuf(unsigned char *bytes, int n) {
    if (bytes == nullptr) {
        cryptreg = n;
        cryptsalt = n;
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int b = bytes[i];
        if (b < PRINT_FIRST || b > PRINT_LAST) continue;
        uint32_t reg = static_cast<uint32_t>(cryptreg) & CRYPT_KEEP;
        if (reg & CRYPT_FEEDBACK) reg ^= CRYPT_MASK;
        int e = (static_cast<int>(reg % PRINT_COUNT) - (b - PRINT_FIRST)) % PRINT_COUNT;
        if (e < 0) e += PRINT_COUNT;
        e += PRINT_FIRST;
        if (++cryptsalt >= CRYPT_BOUND) cryptsalt = 0;
        reg = reg * CRYPT_REG_WEIGHT + static_cast<uint32_t>(b + e) * CRYPT_BYTE_WEIGHT +
              static_cast<uint32_t>(b * e) * CRYPT_PRODUCT_WEIGHT +
              static_cast<uint32_t>(cryptsalt) * CRYPT_SALT_WEIGHT;
        cryptreg = static_cast<long>(reg);
        bytes[i] = static_cast<unsigned char>(e);
    }
}

void encodekey(char *key) {
    cryptbuf(nullptr, CRYPT_START);
    cryptbuf(reinterpret_cast<unsigned char *>(key), static_cast<int>(std::strlen(key)));
}

int cryptprep() {
    cryptactive = false;
    if ((curbp->modes & CRYPT) == 0) return TRUE;
    if (curbp->crypt_key[0] == '\0') {
        const int status = setkey(FALSE, 0);
        if (status != TRUE) return status;
    }
    cryptactive = true;
    cryptseed(curbp->crypt_key);
    return TRUE;
}

void cryptseed(const char *stored) {
    // Deciphering the stored key gives the key as typed; enciphering it again gives the
    // stored form back and leaves the cipher seeded by the key for the file's text.
    unsigned char key[NKEYLEN];
    size_t len = 0;
    while (len < sizeof key && stored[len] != '\0') {
        key[len] = static_cast<unsigned char>(stored[len]);
        ++len;
    }
    cryptbuf(nullptr, CRYPT_START);
    cryptbuf(key, static_cast<int>(len));
    cryptbuf(nullptr, CRYPT_START);
    cryptbuf(key, static_cast<int>(len));
}

int setkey(int, int) {
    char key[NKEYLEN - 1];
    const bool echo = disinp;
    disinp = false;
    const int status = ereply("Encryption String: ", key, static_cast<int>(sizeof key));
    disinp = echo;
    if (status != TRUE) return status;
    encodekey(key);
    std::strcpy(curbp->crypt_key, key);
    eprintf(" ");
    return TRUE;
}
