// What the message line shows, kept as the terminal operations write and erase it, so
// that a resize, whose repaint clears the whole screen, can put back a prompt that is
// being answered, with the cursor where the reply goes on, and a full repaint can put
// back the message written just before it.
#include "screen/screen.h"
#include "text/text.h"

#include <string>
#include <vector>

// The text of each column of the message line from column 0 (a character's bytes;
// empty for a column not written, such as the right half of a wide character).
static std::vector<std::string> shown;

void msgwritten(int c) {
    c &= 0xFF;
    if (ttrow != terminal.screen_rows || ttcol < 0 || ttcol >= terminal.screen_cols) return;
    if (c < 0x20 || c == 0x7F) return; // cursor motion (backspace, return), not text
    if (shown.size() <= static_cast<size_t>(ttcol)) shown.resize(ttcol + 1);
    // The bytes of one character all go out at its column.
    std::string &cell = shown[ttcol];
    if (utf8mode && (c & 0xC0) == 0x80 && !cell.empty())
        cell += static_cast<char>(c);
    else
        cell.assign(1, static_cast<char>(c));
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
    std::string text;
    for (const std::string &cell : shown) text += cell;
    return text;
}

void msgputback(const std::string &text) {
    setcolours(7, 0);
    cursorto(terminal.screen_rows, 0);
    eputs(text.c_str());
    terminal.erase_eol();
}

void msgresize(int rows, int cols) {
    // Waiting for a key with the cursor on the message line means a reply is typed
    // there; anywhere else the message line is erased by the repaint as usual.
    const bool replying = ttrow == terminal.screen_rows;
    const std::string text = msgshown();
    const int col = ttcol, present = epresf;
    resize_hook(rows, cols);
    if (!replying) return;
    msgputback(text);
    cursorto(terminal.screen_rows, col);
    terminal.flush();
    epresf = present;
}
