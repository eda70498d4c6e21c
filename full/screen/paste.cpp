// The text of a bracketed paste: read byte by byte up to its end sequence, with every
// form of line end made one, so that the command loop can insert it as it came.
#include "screen/screen.h"

std::string pastetext;

void ttreadpaste() {
    static const char END[] = "\x1b[201~";
    constexpr size_t ENDLEN = sizeof END - 1;
    pastetext.clear();
    bool cr = false; // the byte before was a CR, so an LF now ends the same line
    for (;;) {
        const int c = ttgetc(PASTE_WAIT_MS);
        // Nothing came in time, or the terminal closed: the paste is what arrived.
        if (c < 0 || c > 255) break;
        if (c == '\n' && cr) {
            cr = false;
            continue;
        }
        cr = c == '\r';
        pastetext += static_cast<char>(cr ? '\n' : c);
        const size_t n = pastetext.size();
        if (c == '~' && n >= ENDLEN && pastetext.compare(n - ENDLEN, ENDLEN, END) == 0) {
            pastetext.resize(n - ENDLEN);
            break;
        }
    }
    // A long paste is held at its size, not at the last doubling of its area.
    pastetext.shrink_to_fit();
}
