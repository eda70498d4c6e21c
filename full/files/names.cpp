// Names: the length check of file names, and buffer names made from file names.
#include "files/files.h"

#include <cstring>

#include "screen/screen.h"
#include "text/text.h"

int fnamecheck(const char *fname) {
    if (std::strlen(fname) < static_cast<size_t>(NFILEN)) return TRUE;
    eprintf("[File name too long]");
    return FALSE;
}

void makename(char *bname, const char *fname) {
    const char *slash = std::strrchr(fname, '/');
    const char *cp = slash != nullptr ? slash + 1 : fname;
    int len = 0;
    while (cp[len] != '\0' && cp[len] != ';' && len < NBUFN - 1) {
        bname[len] = cp[len];
        ++len;
    }
    bname[len] = '\0';
}

void uniquename(char *bname) {
    while (bfind(bname, false, 0) != nullptr) {
        const size_t len = std::strlen(bname);
        char *last = len > 0 ? bname + len - 1 : nullptr;
        if (last != nullptr && *last >= '0' && *last <= '8') {
            ++*last;
        } else if (len < static_cast<size_t>(NBUFN - 1)) {
            bname[len] = '0';
            bname[len + 1] = '\0';
        } else {
            // A full name cannot grow: count on in its trailing digits instead, turning
            // the character before them into a digit when they are all 9.
            char *cp = last;
            while (cp > bname && *cp == '9') *cp-- = '0';
            *cp = (*cp >= '0' && *cp <= '8') ? static_cast<char>(*cp + 1) : '0';
        }
    }
}
