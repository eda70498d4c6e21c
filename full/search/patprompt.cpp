// Asking for a search pattern or a replacement text, with the previous one shown in
// the prompt in a printable, shortened form.
#include "search/search.h"

#include "command/command.h"
#include "text/text.h"

#include <cstdio>
#include <cstring>

// Needs room of at least 4 on entry and an out buffer of room + 2 bytes: the longest form takes 4,
// and a cut adds '$' and the null.
int showpat(const char *pattern, char *out, int room) {
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(pattern); *p != '\0';
         ++p) {
        const int c = *p;
        if (c == '\n') {
            std::memcpy(out, "<NL>", 4);
            out += 4;
            room -= 4;
        } else if (c < 0x20 || c == 0x7F) {
            *out++ = '^';
            *out++ = static_cast<char>(c ^ 0x40);
            room -= 2;
        } else if (c == '%') {
            *out++ = '%';
            *out++ = '%';
            // Doubled because the query-replace question built from this text is itself passed to
            // eprintf as the format.
            room -= 2;
        } else {
            *out++ = static_cast<char>(c);
            room -= 1;
        }
        // With room 64, the 61st plain character leaves 3 and ends the text with '$'.
        if (room < 4) {
            *out++ = '$';
            *out = '\0';
            return FALSE;
        }
    }
    *out = '\0';
    return TRUE;
}

void patprompt(char *out, int size, const char *prompt, const char *pattern) {
    constexpr int ROOM = 64;
    char shown[ROOM + 2];
    showpat(pattern, shown, ROOM);
    std::snprintf(out, static_cast<size_t>(size), "%s [%s]<META>: ", prompt, shown);
}

int readpattern(const char *prompt, char *buf, int is_search) {
    char question[2 * NPAT];
    patprompt(question, sizeof question, prompt, buf);
    // Kept apart from buf so that any result but TRUE leaves the previous text intact.
    char reply[NPAT];
    int s = ereplyend(question, reply, NPAT, metakey);
    if (s == TRUE) {
        std::memcpy(buf, reply, std::strlen(reply) + 1);
        if (!is_search) return TRUE;
        // This frees the compiled elements, so MAGIC mode compiles anew; a malformed class makes
        // the result FALSE.
        setpattern(buf);
        if (curbp->modes & MAGIC) s = patcompile();
    } else if (s == FALSE && buf[0] != '\0') {
        // The previous text stands as the answer.
        s = TRUE;
    }
    return s;
}
