// What the message line shows, kept as the terminal operations write and erase it, so
// that a resize, whose repaint clears the whole screen, can put back a prompt that is
// being answered, with the cursor where the reply goes on, and a full repaint can put
// back the message written just before it.
#include "screen/screen.h"

#include <string>

static std::string shown; // the characters of the message line from column 0

void msgwritten(int c) {
    c &= 0xFF;
    if (ttrow != terminal.screen_rows || ttcol < 0 || ttcol >= terminal.screen_cols) return;
    if (c < 0x20 || c == 0x7F) return; // cursor motion (backspace, return), not text
    if (shown.size() <= static_cast<size_t>(ttcol)) shown.resize(ttcol + 1, ' ');
    shown[ttcol] = static_cast<char>(c);
}

void msgerased(bool toend) {
    if (toend) {
        shown.clear();
        return;
    }
    if (ttrow == terminal.screen_rows && ttcol >= 0 && static_cast<size_t>(ttcol) < shown.size())
        shown.resize(ttcol);
}

std::string msgshown() {
    return shown;
}

void msgputback(const std::string &text) {
    setcolours(7, 0);
    cursorto(terminal.screen_rows, 0);
    for (char c : text) eputc(static_cast<unsigned char>(c));
    terminal.erase_eol();
}

void msgresize(int rows, int cols) {
    // Waiting for a key with the cursor on the message line means a reply is typed
    // there; anywhere else the message line is erased by the repaint as usual.
    const bool replying = ttrow == terminal.screen_rows;
    const std::string text = shown;
    const int col = ttcol, present = epresf;
    resize_hook(rows, cols);
    if (!replying) return;
    msgputback(text);
    cursorto(terminal.screen_rows, col);
    terminal.flush();
    epresf = present;
}
