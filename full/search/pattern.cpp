// The pattern buffers and the compiler of MAGIC patterns: each pattern character (in
// UTF-8 mode a whole character) becomes one element (a closure '*' only marks the
// element before it), classes get a bitmap of their own and, for characters from 256
// up, a list of ranges, and the reversed array for backward scans shares both.
#include "search/search.h"

#include "screen/screen.h"
#include "text/text.h"

#include <cstdlib>
#include <cstring>

static void setbit(unsigned char *bitmap, int c) {
    bitmap[c >> 3] |= static_cast<unsigned char>(1 << (c & 7));
}

// The members of one class while it is compiled: the bitmap, and the ranges of
// characters from 256 up.
struct ClassMembers {
    unsigned char *bitmap;
    int ranges[2 * NPAT]; // pairs lo, hi
    int count;            // pairs in use
};

// Adds the characters lo to hi (none when hi < lo) to the class.
static void addmembers(ClassMembers *cm, int lo, int hi) {
    for (int c = lo; c <= hi && c < 256; ++c) setbit(cm->bitmap, c);
    if (hi < 256 || cm->count == NPAT) return;
    cm->ranges[2 * cm->count] = lo < 256 ? 256 : lo;
    cm->ranges[2 * cm->count + 1] = hi;
    ++cm->count;
}

// Compiles the class whose '[' is at p[*i] into pe; on success *i is left on its ']'.
// On failure the message is written and the class's storage freed.
static int cclassmake(const unsigned char *p, int *i, PatElem *pe) {
    ClassMembers cm;
    cm.bitmap = static_cast<unsigned char *>(std::calloc(CLASS_BYTES, 1));
    cm.count = 0;
    if (cm.bitmap == nullptr) {
        eprintf("%%Out of memory");
        return FALSE;
    }
    const int n = static_cast<int>(std::strlen(reinterpret_cast<const char *>(p)));
    int k = *i + 1;
    int len;
    pe->kind = PE_CLASS;
    if (p[k] == '^') {
        pe->kind = PE_NCLASS;
        ++k;
    }
    if (p[k] == ']') {
        eprintf("%%No characters in character class");
        std::free(cm.bitmap);
        return FALSE;
    }
    // The first member; a '-' here is literal.
    if (p[k] == '\\' && p[k + 1] != '\0') ++k;
    int last = -1;
    if (p[k] != '\0') {
        last = charvalue(p + k, n - k, &len);
        addmembers(&cm, last, last);
        k += len;
    }
    while (p[k] != ']' && p[k] != '\0') {
        if (p[k] == '-' && p[k + 1] != ']' && p[k + 1] != '\0') {
            const int e = charvalue(p + k + 1, n - k - 1, &len);
            addmembers(&cm, last + 1, e);
            last = e;
            k += 1 + len;
            continue;
        }
        if (p[k] == '\\' && p[k + 1] != '\0') ++k;
        last = charvalue(p + k, n - k, &len);
        addmembers(&cm, last, last);
        k += len;
    }
    if (p[k] == '\0') {
        eprintf("%%Character class not ended");
        std::free(cm.bitmap);
        return FALSE;
    }
    pe->wide = nullptr;
    if (cm.count > 0) {
        pe->wide = static_cast<int *>(std::malloc((2 * cm.count + 1) * sizeof(int)));
        if (pe->wide == nullptr) {
            eprintf("%%Out of memory");
            std::free(cm.bitmap);
            return FALSE;
        }
        std::memcpy(pe->wide, cm.ranges, 2 * cm.count * sizeof(int));
        pe->wide[2 * cm.count] = -1;
    }
    pe->bitmap = cm.bitmap;
    *i = k;
    return TRUE;
}

int patcompile() {
    patclear();
    patismagic = false;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(pat);
    const int n = static_cast<int>(std::strlen(pat));
    int status = TRUE;
    int j = 0;
    bool closureok = false; // a '*' may follow the previous element
    for (int i = 0; p[i] != '\0'; ++i) {
        PatElem *pe = &patelems[j];
        pe->bitmap = nullptr;
        pe->wide = nullptr;
        int len;
        const int c = charvalue(p + i, n - i, &len);
        bool magic = true;
        if (c == '^' && j == 0) {
            pe->kind = PE_BOL;
            closureok = false;
        } else if (c == '$' && p[i + 1] == '\0') {
            pe->kind = PE_EOL;
            closureok = false;
        } else if (c == '.') {
            pe->kind = PE_ANY;
            closureok = true;
        } else if (c == '[') {
            patismagic = true;
            status = cclassmake(p, &i, pe);
            if (status != TRUE) break;
            closureok = true;
        } else if (c == '*' && closureok) {
            patelems[j - 1].kind |= PE_CLOSURE;
            patismagic = true;
            closureok = false;
            continue;
        } else if (c == '\\' && p[i + 1] != '\0') {
            pe->kind = PE_CHAR;
            pe->ch = charvalue(p + i + 1, n - i - 1, &len);
            i += len;
            closureok = pe->ch != '\n';
        } else {
            pe->kind = PE_CHAR;
            pe->ch = c;
            i += len - 1;
            closureok = c != '\n';
            magic = false;
        }
        if (magic) patismagic = true;
        ++j;
    }
    // On an error the element being compiled ends the pattern, so that patclear frees
    // the classes before it.
    patelems[j].kind = PE_END;
    if (status != TRUE) {
        patclear();
        return status;
    }
    for (int k = 0; k < j; ++k) revelems[k] = patelems[j - 1 - k];
    revelems[j].kind = PE_END;
    return TRUE;
}

void patclear() {
    for (PatElem *pe = patelems; pe->kind != PE_END; ++pe) {
        const int kind = pe->kind & PE_KIND;
        if (kind == PE_CLASS || kind == PE_NCLASS) {
            std::free(pe->bitmap);
            std::free(pe->wide);
            pe->bitmap = nullptr;
            pe->wide = nullptr;
        }
    }
    patelems[0].kind = PE_END;
    revelems[0].kind = PE_END;
}

void strrevcpy(char *dst, const char *src) {
    size_t n = std::strlen(src);
    while (n > 0) *dst++ = src[--n];
    *dst = '\0';
}

void setpattern(const char *text) {
    size_t n = std::strlen(text);
    if (n > NPAT - 1) n = NPAT - 1;
    std::memmove(pat, text, n);
    pat[n] = '\0';
    strrevcpy(revpat, pat);
    matchsize = static_cast<int>(n);
    patclear();
}
