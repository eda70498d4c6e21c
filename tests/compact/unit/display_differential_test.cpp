// The redisplay against a real terminal emulator: after every one of a few thousand
// seeded random edits and motions, the bytes the ansi driver sent are fed into
// libvterm, and its screen must equal what the buffer should look like, computed
// directly from the lines, each window's top line and the display rules: text rows,
// reverse-video mode lines and the cursor at dot.
#include "kernel_env.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// A libvterm screen fed with the test terminal's output.
class Emulator {
  public:
    Emulator(int rows, int cols) : vt(vterm_new(rows, cols)) {
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        vterm_screen_enable_altscreen(screen, 1);
        vterm_screen_reset(screen, 1);
    }
    ~Emulator() { vterm_free(vt); }
    Emulator(const Emulator &) = delete;
    Emulator &operator=(const Emulator &) = delete;

    void feed(const std::string &bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
    void resize(int rows, int cols) { vterm_set_size(vt, rows, cols); }

    // Row r as text (an empty cell is a space) and its reverse-video flags.
    std::string text(int r, int cols) const {
        std::string s;
        for (int c = 0; c < cols; ++c) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
            const uint32_t ch = cell.chars[0];
            s += ch == 0 ? ' ' : ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        return s;
    }
    std::string reverse(int r, int cols) const {
        std::string s;
        for (int c = 0; c < cols; ++c) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
            s += cell.attrs.reverse ? 'R' : '.';
        }
        return s;
    }
    std::pair<int, int> cursor() const {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        return {pos.row, pos.col};
    }

  private:
    VTerm *vt;
    VTermScreen *screen;
};

// A screen that follows the VT52-style sequences of the vt52 driver: cursor address,
// erase to end of line and of screen, insert and delete line, reverse video on and
// off, bell, carriage return and backspace. A character written in the last column
// leaves the cursor there. Any other control byte or escape sequence fails the test.
class Vt52Screen {
  public:
    Vt52Screen(int rows, int cols)
        : rows_(rows), cols_(cols), cells(static_cast<size_t>(rows), blankrow()) {}

    void feed(const std::string &bytes) {
        for (char ch : bytes) step(static_cast<unsigned char>(ch));
    }

    std::string text(int r, int cols) const {
        std::string s;
        for (int c = 0; c < cols; ++c) s += cells[r][c].ch;
        return s;
    }
    std::string reverse(int r, int cols) const {
        std::string s;
        for (int c = 0; c < cols; ++c) s += cells[r][c].rev ? 'R' : '.';
        return s;
    }
    std::pair<int, int> cursor() const { return {row, col}; }

  private:
    struct Cell {
        char ch;
        bool rev;
    };
    typedef std::vector<Cell> Row;

    Row blankrow() const { return Row(static_cast<size_t>(cols_), Cell{' ', false}); }

    void step(int b) {
        switch (state) {
        case 0: plain(b); return;
        case 1: escape(b); return;
        case 2:
            yrow = b - 32;
            state = 3;
            return;
        default:
            row = std::min(std::max(yrow, 0), rows_ - 1);
            col = std::min(std::max(b - 32, 0), cols_ - 1);
            state = 0;
            return;
        }
    }

    void plain(int b) {
        if (b == 0x1B) {
            state = 1;
        } else if (b == '\r') {
            col = 0;
        } else if (b == '\b') {
            if (col > 0) --col;
        } else if (b == 0x07) {
        } else if (b < 0x20 || b == 0x7F) {
            ADD_FAILURE() << "control byte " << b << " sent to the vt52 screen";
        } else {
            cells[row][col] = Cell{static_cast<char>(b), rev};
            if (col < cols_ - 1) ++col;
        }
    }

    void escape(int b) {
        state = 0;
        switch (b) {
        case 'Y': state = 2; break;
        case 'K':
            for (int c = col; c < cols_; ++c) cells[row][c] = Cell{' ', false};
            break;
        case 'J':
            for (int c = col; c < cols_; ++c) cells[row][c] = Cell{' ', false};
            for (int r = row + 1; r < rows_; ++r) cells[r] = blankrow();
            break;
        case 'L':
            cells.insert(cells.begin() + row, blankrow());
            cells.pop_back();
            col = 0;
            break;
        case 'M':
            cells.erase(cells.begin() + row);
            cells.push_back(blankrow());
            col = 0;
            break;
        case 'p': rev = true; break;
        case 'q': rev = false; break;
        default: ADD_FAILURE() << "ESC " << b << " sent to the vt52 screen";
        }
    }

    int rows_, cols_;
    std::vector<Row> cells;
    int row = 0, col = 0;
    bool rev = false;
    int state = 0; // 0 plain, 1 after ESC, 2 after ESC Y, 3 after its row
    int yrow = 0;
};

// How a line looks on a screen `cols` wide: tabs to multiples of 8, control
// characters as a caret and a letter, and "$" in the last column when it is longer.
std::string render(Line *lp, int cols) {
    std::string s;
    for (int i = 0; i < llength(lp); ++i) {
        const int c = lgetc(lp, i);
        if (c == '\t') {
            do s += ' ';
            while (s.size() % 8 != 0);
        } else if (c < 0x20 || c == 0x7F) {
            s += '^';
            s += static_cast<char>(c ^ 0x40);
        } else {
            s += static_cast<char>(c);
        }
    }
    if (static_cast<int>(s.size()) > cols) s = s.substr(0, cols - 1) + "$";
    s.resize(static_cast<size_t>(cols), ' ');
    return s;
}

// The display column of dot, held to the last column.
int dotcolumn(const Window *wp, int cols) {
    int col = 0;
    for (int i = 0; i < wp->dot_offset; ++i) {
        const int c = lgetc(wp->dot_line, i);
        col = c == '\t' ? (col / 8 + 1) * 8 : col + (c < 0x20 || c == 0x7F ? 2 : 1);
    }
    return col < cols ? col : cols - 1;
}

// The mode line of a window.
std::string modetext(const Window *wp, int cols) {
    const Buffer *bp = wp->buffer;
    std::string s = (bp->flags & BUF_CHANGED) != 0 ? "*" : " ";
    s += "Morvane";
    if (bp->name[0] != '\0') s += std::string(" ") + bp->name;
    if (bp->file_name[0] != '\0') s += std::string(" File:") + bp->file_name;
    if (curmsgf && wp->next == nullptr) {
        s.resize(static_cast<size_t>(cols - 6), ' ');
        s += "[Msg]";
    }
    s.resize(static_cast<size_t>(cols), ' ');
    return s;
}

// Checks the emulator's screen against the windows; returns a description of the
// first difference, or an empty text.
template <typename Screen> std::string compare(const Screen &em) {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        Line *lp = wp->top_line;
        Line *header = wp->buffer->header;
        int dotrow = -1;
        for (int r = 0; r < wp->rows; ++r) {
            const int row = wp->top_row + r;
            if (lp == wp->dot_line && dotrow < 0) dotrow = row;
            const std::string want = lp == header ? std::string(ncol, ' ') : render(lp, ncol);
            if (lp != header) lp = lforw(lp);
            if (em.text(row, ncol) != want)
                return "row " + std::to_string(row) + "\n got: " + em.text(row, ncol) +
                       "\nwant: " + want;
            if (em.reverse(row, ncol) != std::string(ncol, '.'))
                return "reverse cells in text row " + std::to_string(row);
        }
        const int mrow = wp->top_row + wp->rows;
        if (em.text(mrow, ncol) != modetext(wp, ncol))
            return "mode row " + std::to_string(mrow) + "\n got: " + em.text(mrow, ncol) +
                   "\nwant: " + modetext(wp, ncol);
        if (em.reverse(mrow, ncol) != std::string(ncol, 'R'))
            return "mode row " + std::to_string(mrow) + " not all reverse";
        if (wp == curwp) {
            if (dotrow < 0) return "dot is not in its window";
            const std::pair<int, int> want{dotrow, dotcolumn(wp, ncol)};
            if (em.cursor() != want)
                return "cursor at " + std::to_string(em.cursor().first) + "," +
                       std::to_string(em.cursor().second) + ", want " + std::to_string(want.first) +
                       "," + std::to_string(want.second);
        }
    }
    return "";
}

// A small reproducible generator.
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed) {}
    unsigned next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }
};

// Text of random words, spaces, tabs and a few control characters.
std::string randomtext(Random &rnd, int len) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789 ,.;'$_-";
    std::string s;
    for (int i = 0; i < len; ++i) {
        const int pick = rnd.below(60);
        if (pick == 0)
            s += '\t';
        else if (pick == 1)
            s += '\001';
        else if (pick == 2)
            s += '\177';
        else
            s += alphabet[rnd.below(static_cast<int>(sizeof alphabet) - 1)];
    }
    return s;
}

// One random command on the current window; returns which.
int randomedit(Random &rnd) {
    const int f = rnd.below(3) == 0 ? TRUE : FALSE;
    const int n = f ? rnd.below(12) - 3 : 1;
    const int k = KEY_INTERNAL;
    const int op = rnd.below(30);
    switch (op) {
    case 0: forwchar(f, n * 7, k); break;
    case 1: backchar(f, n * 7, k); break;
    case 2:
    case 3: forwline(f, n, k); break;
    case 4: backline(f, n, k); break;
    case 5: forwpage(f, n, k); break;
    case 6: backpage(f, n, k); break;
    case 7: gotobol(f, n, k); break;
    case 8: gotoeol(f, n, k); break;
    case 9: gotoline(TRUE, rnd.below(320) + 1, k); break;
    case 10:
    case 11:
    case 12: {
        const std::string s = randomtext(rnd, rnd.below(20) + 1);
        for (char c : s) linsert(1, static_cast<unsigned char>(c));
        break;
    }
    case 13: newline(f, n, k); break;
    case 14: openline(f, n, k); break;
    case 15: indent(FALSE, 1, k); break;
    case 16: forwdel(f, n, k); break;
    case 17: backdel(f, n, k); break;
    case 18: killline(f, n, k); break;
    case 19: yank(FALSE, rnd.below(3), k); break;
    case 20: setmark(FALSE, 1, k); break;
    case 21: killregion(FALSE, 1, k); break;
    case 22: upperregion(FALSE, 1, k); break;
    case 23: deblank(FALSE, 1, k); break;
    case 24: twiddle(FALSE, 1, k); break;
    case 25: forwword(f, n, k); break;
    case 26: backword(f, n, k); break;
    case 27: capword(FALSE, n < 0 ? 1 : n, k); break;
    case 28: delfword(FALSE, 1, k); break;
    case 29: {
        const std::string s = randomtext(rnd, 70 + rnd.below(60)); // a long line
        for (char c : s) linsert(1, static_cast<unsigned char>(c));
        break;
    }
    }
    return op;
}

// The buffer of `lines` random lines, dot at the start.
std::string randombuffer(Random &rnd, int lines) {
    std::string s = "|";
    for (int i = 0; i < lines; ++i) s += randomtext(rnd, rnd.below(50)) + "\n";
    return s;
}

struct RandomRun {
    const char *what;
    const TermDriver *drv;
    int rows, cols;
    uint64_t seed;
    bool twowindows;
    int steps;
};

template <typename Screen> void runrandom(const RandomRun &run) {
    kenv::start(run.rows, run.cols, run.drv, "test");
    Screen em(run.rows, run.cols);
    sgarbf = TRUE; // the emulator starts blank: paint everything
    Random rnd(run.seed);
    kenv::settext(randombuffer(rnd, 300));
    Window *second = nullptr;
    if (run.twowindows) {
        // A second window on the same buffer below the first, which stays current.
        second = new Window(*curwp);
        curwp->rows = (nrow - 2) / 2 - 1;
        second->top_row = curwp->rows + 1;
        second->rows = nrow - 2 - second->top_row;
        curwp->next = second;
        curbp->windows = 2;
    }
    em.feed(kenv::paint());
    ASSERT_EQ(compare(em), "") << "after the first paint";
    for (int step = 0; step < run.steps; ++step) {
        const int op = randomedit(rnd);
        if (rnd.below(200) == 0) sgarbf = TRUE;
        if (second != nullptr && rnd.below(40) == 0) {
            curwp = curwp == wheadp ? second : wheadp; // the other window is current
            curwp->flags |= WIN_MODE;
        }
        lastflag = thisflag;
        thisflag = 0;
        const std::string sent = kenv::paint();
        em.feed(sent);
        const std::string diff = compare(em);
        ASSERT_EQ(diff, "") << "step " << step << " (edit " << op << ") of seed " << run.seed
                            << ", sent " << ::testing::PrintToString(sent);
    }
    if (second != nullptr) {
        wheadp->next = nullptr;
        curwp = wheadp;
        curbp->windows = 1;
        delete second;
    }
}

TEST(DisplayDifferential, RandomEditsShowTheBuffer) {
    const RandomRun runs[] = {
        {"one window, 24 x 80", &ansidriver, 24, 80, 1, false, 3000},
        {"two windows on one buffer, 24 x 80", &ansidriver, 24, 80, 2, true, 2000},
        {"one window, 60 x 200", &ansidriver, 60, 200, 3, false, 1500},
        {"two windows, small screen 9 x 30", &ansidriver, 9, 30, 4, true, 1500},
    };
    for (const RandomRun &run : runs) {
        SCOPED_TRACE(run.what);
        runrandom<Emulator>(run);
    }
}

// The same through the vt52 driver, whose band insertions and deletions are made of
// whole-screen line insertions and deletions that must leave the rows below in place.
TEST(DisplayDifferential, RandomEditsShowTheBufferOnAVt52) {
    const RandomRun runs[] = {
        {"one window, 24 x 80", &vt52driver, 24, 80, 6, false, 3000},
        {"two windows on one buffer, 24 x 80", &vt52driver, 24, 80, 7, true, 2000},
        {"two windows, small screen 9 x 30", &vt52driver, 9, 30, 8, true, 1500},
    };
    for (const RandomRun &run : runs) {
        SCOPED_TRACE(run.what);
        runrandom<Vt52Screen>(run);
    }
}

TEST(DisplayDifferential, ResizeRepaintsForTheNewSize) {
    kenv::start(24, 80, &ansidriver, "test");
    Emulator em(24, 80);
    Random rnd(5);
    kenv::settext(randombuffer(rnd, 200));
    sgarbf = TRUE;
    em.feed(kenv::paint());
    const int sizes[][2] = {{30, 100}, {12, 40}, {50, 160}, {24, 80}};
    for (const auto &size : sizes) {
        SCOPED_TRACE(size[0]);
        kenv::io.resize(size[0], size[1]);
        em.resize(size[0], size[1]);
        kenv::io.type("x");
        ASSERT_EQ(ttgetc(), 'x');
        em.feed(kenv::io.take());
        ASSERT_EQ(compare(em), "") << "the repaint for the new size";
        for (int i = 0; i < 50; ++i) {
            randomedit(rnd);
            em.feed(kenv::paint());
            ASSERT_EQ(compare(em), "") << "edit " << i;
        }
    }
}

} // namespace
