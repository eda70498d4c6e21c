// The screen update against a real terminal emulator: after every one of many seeded
// random edits and motions (lines inserted and deleted near the top, typing, lines
// joined, the window scrolled; one or two windows; ASCII text, or UTF-8 text with wide
// and combining characters), the bytes the ansi driver sent are fed into libvterm, and
// its screen must equal that of a second libvterm screen fed only with a full repaint:
// every cell's text, reverse video and colours, and the cursor.
#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace {

// A libvterm screen fed with the test terminal's output.
class Emulator {
  public:
    Emulator(int rows, int cols) : vt(vterm_new(rows, cols)), rows_(rows), cols_(cols) {
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        vterm_screen_enable_altscreen(screen, 1);
        vterm_screen_reset(screen, 1);
    }
    ~Emulator() { vterm_free(vt); }
    Emulator(const Emulator &) = delete;
    Emulator &operator=(const Emulator &) = delete;

    void feed(const std::string &bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }

    // Everything the screen shows, a line per row: the cells' text (code points), then
    // per cell its reverse flag and colours; and last the cursor.
    std::vector<std::string> image() const {
        std::vector<std::string> lines;
        for (int r = 0; r < rows_; ++r) {
            std::string s, attrs;
            for (int c = 0; c < cols_; ++c) {
                VTermScreenCell cell;
                vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
                // An erased cell shows what a space written there shows. The right half
                // of a wide character shows nothing of its own (libvterm may keep the
                // zero-width characters of what it overwrote in it).
                if (cell.chars[0] == 0) s += "32,";
                if (cell.chars[0] == static_cast<uint32_t>(-1))
                    s += "-1,";
                else
                    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
                        s += std::to_string(cell.chars[i]) + ",";
                s += "|";
                attrs += cell.attrs.reverse ? 'R' : '.';
                attrs += colour(cell.fg, true);
                attrs += colour(cell.bg, false);
            }
            lines.push_back(s);
            lines.push_back(attrs);
        }
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
        lines.push_back("cursor " + std::to_string(pos.row) + "," + std::to_string(pos.col));
        return lines;
    }

  private:
    // A colour as one character: its palette index, or 'd' for the default.
    static char colour(const VTermColor &c, bool fore) {
        if (fore ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return 'd';
        return VTERM_COLOR_IS_INDEXED(&c) ? static_cast<char>('0' + c.indexed.idx % 40) : '?';
    }

    VTerm *vt;
    VTermScreen *screen;
    int rows_, cols_;
};

struct Size {
    int rows, cols;
};

class ScreenDifferential : public EditorTest, public ::testing::WithParamInterface<Size> {
  protected:
    ScreenDifferential() : EditorTest(GetParam().rows, GetParam().cols) {}

    void TearDown() override {
        EditorTest::TearDown();
        encodinginit("C");
    }

    std::mt19937 rng{12345};
    bool utf8 = false; // words hold characters of several bytes, some of them wide
    int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    // A line of random words, sometimes longer than the screen, sometimes with a tab.
    std::string randomline() {
        std::string line;
        int words = below(3) == 0 ? 0 : 1 + below(GetParam().cols / 4);
        for (int w = 0; w < words; ++w) {
            static const char *const wider[] = {"\xc3\xa9", "\xe4\xb8\xad", "e\xcc\x81",
                                                "\xf0\x9f\x98\x80"};
            int len = 1 + below(9);
            for (int i = 0; i < len; ++i)
                line += utf8 && below(3) == 0 ? wider[below(4)]
                                              : std::string(1, static_cast<char>('a' + below(26)));
            line += below(10) == 0 ? '\t' : ' ';
        }
        return line;
    }

    // Dot to a random place on one of the first rows of the current window.
    void dotneartop() {
        Line *lp = curwp->top_line;
        for (int i = below(5); i > 0 && lp->next != curbp->header; --i) lp = lp->next;
        curwp->dot_line = lp;
        curwp->dot_offset = lp->used == 0 ? 0 : below(lp->used + 1);
        curwp->flags |= WIN_MOVE;
    }

    // One random edit or motion.
    void step() {
        switch (below(8)) {
        case 0: // a newline near the top
        case 1:
            dotneartop();
            lnewline();
            break;
        case 2: { // a line near the top deleted, or several
            dotneartop();
            curwp->dot_offset = 0;
            long n = 0;
            Line *lp = curwp->dot_line;
            for (int k = 1 + below(3); k > 0 && lp != curbp->header; --k, lp = lp->next)
                n += lp->used + 1;
            ldelete(n, false);
            break;
        }
        case 3: // lines joined
            dotneartop();
            curwp->dot_offset = curwp->dot_line->used;
            ldelete(1, false);
            break;
        case 4: { // several lines inserted
            dotneartop();
            for (int k = 1 + below(4); k > 0; --k) {
                for (char ch : randomline()) linsert(1, ch);
                lnewline();
            }
            break;
        }
        case 5: // typing
            for (int k = 1 + below(5); k > 0; --k) linsert(1, 'A' + below(26));
            break;
        case 6: // the window scrolled
            if (below(2) == 0)
                mvdnwind(TRUE, 1 + below(curwp->rows));
            else
                mvupwind(TRUE, 1 + below(curwp->rows));
            break;
        default: // dot moved a few lines
            for (int k = below(6); k > 0 && curwp->dot_line->next != curbp->header; --k)
                curwp->dot_line = curwp->dot_line->next;
            curwp->dot_offset = 0;
            curwp->flags |= WIN_MOVE;
            break;
        }
    }

    // Runs seeded random steps with an update after each, compared after every few; the emulator
    // fed with every update must show what one fed with a full repaint alone shows.
    void run(unsigned seed, bool split) {
        rng.seed(seed);
        if (utf8) encodinginit("C.UTF-8");
        std::string text;
        for (int i = 0; i < 3 * GetParam().rows; ++i) text += randomline() + "\n";
        settext(text);
        if (split) splitwind(FALSE, 1);
        Emulator shown(GetParam().rows, GetParam().cols);
        sgarbf = TRUE;
        update(true);
        shown.feed(output());
        clearoutput();
        for (int i = 0; i < 200; ++i) {
            // A few updates before each comparison, so that what the terminal is thought
            // to show must stay right from one update to the next.
            for (int k = 1 + below(3); k > 0; --k) {
                if (split && below(10) == 0) nextwind(FALSE, 1);
                step();
                update(true);
                shown.feed(output());
                clearoutput();
            }
            const std::vector<std::string> incremental = shown.image();
            // The repaint goes to a fresh terminal: the driver must send every colour.
            cur_fore = cur_back = -1;
            sgarbf = TRUE;
            update(true);
            Emulator repainted(GetParam().rows, GetParam().cols);
            repainted.feed(output());
            shown.feed(output());
            clearoutput();
            const std::vector<std::string> repaint = repainted.image();
            for (size_t l = 0; l < repaint.size(); ++l)
                ASSERT_EQ(incremental[l], repaint[l])
                    << "seed " << seed << ", step " << i << ", row " << l / 2;
        }
    }
};

TEST_P(ScreenDifferential, OneWindowMatchesARepaint) {
    for (unsigned seed : {1u, 2u, 3u}) run(seed, false);
}

TEST_P(ScreenDifferential, TwoWindowsMatchARepaint) {
    for (unsigned seed : {4u, 5u}) run(seed, true);
}

TEST_P(ScreenDifferential, TextOfWideAndCombiningCharactersMatchesARepaint) {
    utf8 = true;
    for (unsigned seed : {6u, 7u}) run(seed, seed % 2 != 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenDifferential, ::testing::Values(Size{24, 80}, Size{60, 200}),
                         [](const ::testing::TestParamInfo<Size> &p) {
                             return std::to_string(p.param.rows) + "x" +
                                    std::to_string(p.param.cols);
                         });

} // namespace
