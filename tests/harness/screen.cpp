// Reading the emulated screen back: cells, rows, the cursor and the alternate screen.
#include "session_impl.h"

#include <stdexcept>

namespace e2e {

namespace {

// Appends the UTF-8 form of code point `c`.
void put_utf8(std::string &s, uint32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A colour as a palette index 0..255; -1 for the default colour, -2 for direct RGB.
int colour_index(const VTermColor &c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    return VTERM_COLOR_IS_INDEXED(&c) ? c.indexed.idx : -2;
}

// The libvterm cell at (r, c); throws when the position is off the screen.
VTermScreenCell get_cell(VTermScreen *screen, VTerm *vt, int r, int c) {
    int rows = 0, cols = 0;
    vterm_get_size(vt, &rows, &cols);
    if (r < 0 || r >= rows || c < 0 || c >= cols)
        throw std::out_of_range("e2e::Session: cell " + std::to_string(r) + "," +
                                std::to_string(c) + " is off the screen");
    VTermScreenCell cell;
    vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
    return cell;
}

// The text of a cell: "" when empty; the right half of a wide character is also "".
std::string cell_text(const VTermScreenCell &cell) {
    std::string s;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        if (cell.chars[i] == static_cast<uint32_t>(-1)) break;
        put_utf8(s, cell.chars[i]);
    }
    return s;
}

} // namespace

int Session::rows() const {
    int rows = 0, cols = 0;
    vterm_get_size(impl_->vt, &rows, &cols);
    return rows;
}

int Session::cols() const {
    int rows = 0, cols = 0;
    vterm_get_size(impl_->vt, &rows, &cols);
    return cols;
}

Cell Session::cell(int r, int c) const {
    VTermScreenCell vc = get_cell(impl_->vscreen, impl_->vt, r, c);
    return Cell{cell_text(vc), vc.attrs.reverse != 0, colour_index(vc.fg, true),
                colour_index(vc.bg, false)};
}

std::string Session::row_raw(int r) const {
    std::string s;
    for (int c = 0, n = cols(); c < n;) {
        VTermScreenCell vc = get_cell(impl_->vscreen, impl_->vt, r, c);
        std::string t = cell_text(vc);
        s += t.empty() ? " " : t;
        c += vc.width > 1 ? vc.width : 1;
    }
    return s;
}

std::string Session::row(int r) const {
    std::string s = row_raw(r);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string Session::screen() const {
    std::string s;
    for (int r = 0, n = rows(); r < n; ++r) {
        if (r) s += '\n';
        s += row(r);
    }
    return s;
}

std::pair<int, int> Session::cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
    return {pos.row, pos.col};
}

bool Session::alt_screen() const {
    return impl_->alt;
}

} // namespace e2e
