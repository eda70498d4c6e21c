// The pattern buffers and the compiler of MAGIC patterns: each pattern character
// becomes one element (a closure '*' only marks the element before it), classes get a
// bitmap of their own, and the reversed array for backward scans shares those bitmaps.
#include "search/search.h"

#include "screen/screen.h"
#include "text/text.h"

#include <cstdlib>
#include <cstring>

char pat[NPAT];
char revpat[NPAT];
PatElem patelems[NPAT];
PatElem revelems[NPAT];
bool patismagic = false;

static void setbit(unsigned char *bitmap, int c) {
    bitmap[c >> 3] |= static_cast<unsigned char>(1 << (c & 7));
}

// Compiles the class whose '[' is at p[*i] into pe; on success *i is left on its ']'.
// On failure the message is written and the class's bitmap freed.
static int cclassmake(const unsigned char *p, int *i, PatElem *pe) {
    unsigned char *bitmap = static_cast<unsigned char *>(std::calloc(CLASS_BYTES, 1));
    if (bitmap == nullptr) {
        eprintf("%%Out of memory");
        return FALSE;
    }
    int k = *i + 1;
    pe->kind = PE_CLASS;
    if (p[k] == '^') {
        pe->kind = PE_NCLASS;
        ++k;
    }
    if (p[k] == ']') {
        eprintf("%%No characters in character class");
        std::free(bitmap);
        return FALSE;
    }
    // The first member; a '-' here is literal.
    if (p[k] == '\\' && p[k + 1] != '\0') ++k;
    int last = p[k];
    if (last != '\0') {
        setbit(bitmap, last);
        ++k;
    }
    while (p[k] != ']' && p[k] != '\0') {
        if (p[k] == '-' && p[k + 1] != ']' && p[k + 1] != '\0') {
            const int e = p[k + 1];
            for (int c = last + 1; c <= e; ++c) setbit(bitmap, c);
            last = e;
            k += 2;
            continue;
        }
        if (p[k] == '\\' && p[k + 1] != '\0') ++k;
        last = p[k++];
        setbit(bitmap, last);
    }
    if (p[k] == '\0') {
        eprintf("%%Character class not ended");
        std::free(bitmap);
        return FALSE;
    }
    pe->bitmap = bitmap;
    *i = k;
    return TRUE;
}

int patcompile() {
    patclear();
    patismagic = false;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(pat);
    int status = TRUE;
    int j = 0;
    bool closureok = false; // a '*' may follow the previous element
    for (int i = 0; p[i] != '\0'; ++i) {
        PatElem *pe = &patelems[j];
        pe->bitmap = nullptr;
        const int c = p[i];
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
            pe->ch = p[++i];
            closureok = pe->ch != '\n';
        } else {
            pe->kind = PE_CHAR;
            pe->ch = c;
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
            pe->bitmap = nullptr;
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
