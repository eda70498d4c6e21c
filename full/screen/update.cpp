// The screen update: reframing windows around dot, redrawing the rows their hints
// name into the virtual image, horizontal scrolling of a long current line, and the
// physical update that sends only what differs from what the terminal shows.
#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Draws the n bytes of a line into the virtual row vtrow from vtcol. Characters left of
// the screen are counted but not stored; the walk stops once past the right edge, after
// the one character that puts the "$" there.
static void drawtext(const unsigned char *p, int n) {
    int i = 0;
    if (vtcol < 0) {
        long col = static_cast<long>(vtcol) + tabshift;
        i = static_cast<int>(dispskip(p, n, &col, tabshift));
        vtcol = static_cast<int>(col - tabshift);
    }
    int cols = terminal.screen_cols;
    while (i < n && vtcol < cols) i += vtputunit(p + i, n - i);
    if (i < n) vtputunit(p + i, n - i);
}

// Draws row of the virtual image afresh with line lp (none for the header): the row is
// marked changed and given wp's colours.
static void drawrow(Window *wp, int row, Line *lp) {
    if (row < 0 || row >= terminal.max_rows) return;
    VideoRow &v = vscreen[row];
    v.flags = (v.flags | ROW_CHANGED) & ~ROW_WANT_REVERSE;
    vtmove(row, 0);
    if (lp != wp->buffer->header) drawtext(lp->text(), lp->used);
    v.want_fore = wp->fore_colour;
    v.want_back = wp->back_colour;
    vteeol();
}

// Lines from wp's top line to lp, or -1 when lp is not on one of its rows.
static int rowoffset(Window *wp, Line *lp) {
    Line *l = wp->top_line;
    for (int i = 0; i < wp->rows; ++i) {
        if (l == lp) return i;
        if (l == wp->buffer->header) return -1;
        l = l->next;
    }
    return -1;
}

void winframe(Window *wp) {
    if (!(wp->flags & WIN_FORCE) && rowoffset(wp, wp->dot_line) >= 0) return;
    int k = wp->force_row, row;
    if (k > 0)
        row = k - 1 < wp->rows - 1 ? k - 1 : wp->rows - 1;
    else if (k < 0)
        row = wp->rows + k > 0 ? wp->rows + k : 0;
    else
        row = wp->rows / 2;
    wp->top_line = lbackward(wp->dot_line, row, wp->buffer);
    wp->flags = (wp->flags | WIN_HARD) & ~WIN_FORCE;
}

// Redraws the dot row of wp only.
static void updrow(Window *wp) {
    int i = rowoffset(wp, wp->dot_line);
    if (i >= 0) drawrow(wp, wp->top_row + i, wp->dot_line);
}

// Redraws every text row of wp.
static void updwin(Window *wp) {
    Line *lp = wp->top_line;
    for (int i = 0; i < wp->rows; ++i) {
        drawrow(wp, wp->top_row + i, lp);
        if (lp != wp->buffer->header) lp = lp->next;
    }
}

// A place in the dot line before the first character a scrolled dot row shows, and
// its line column: found by updcursor, so that a long line is measured only once.
static int extoffset = 0;
static long extcol = 0;

// Shifts the dot row left so that the cursor column shows.
static void updextend() {
    int cols = terminal.screen_cols;
    int r = (curscol - cols) % terminal.scroll_size + terminal.margin;
    hshift = curscol - r + 1;
    tabshift = hshift;
    if (extcol > hshift) { // never with a positive margin; then start from the beginning
        extoffset = 0;
        extcol = 0;
    }
    Line *dot = curwp->dot_line;
    vtmove(cursrow, static_cast<int>(extcol - hshift));
    drawtext(dot->text() + extoffset, dot->used - extoffset);
    vteeol();
    tabshift = 0;
    unsigned char *text = vscreen[cursrow].text;
    if (terminal.screen_cols > 1 && text[1] == CELL_WIDE) text[1] = ' ';
    text[0] = '$';
}

// Finds the cursor's row and column, scrolling the dot row when the column is off the
// right edge.
static void updcursor() {
    int i = rowoffset(curwp, curwp->dot_line);
    cursrow = curwp->top_row + (i > 0 ? i : 0);
    Line *dot = curwp->dot_line;
    // Most bytes take a column or more, so the last scroll_size + margin bytes before
    // dot usually cover more columns than a scrolled row shows left of the cursor (when
    // they do not, updextend measures from the start of the line).
    int off = curwp->dot_offset;
    int back = terminal.scroll_size + terminal.margin + 8;
    extoffset = unitalign(dot->text(), dot->used, off > back ? off - back : 0);
    extcol = dispcols(dot->text(), extoffset, 0);
    curscol = static_cast<int>(dispcols(dot->text() + extoffset, off - extoffset, extcol));
    if (curscol >= terminal.screen_cols - 1 && cursrow < terminal.max_rows) {
        vscreen[cursrow].flags |= ROW_CHANGED | ROW_EXTENDED;
        updextend();
    } else {
        hshift = 0;
    }
}

// Redraws unshifted every scrolled row that no longer shows the scrolled dot line.
static void updunext() {
    int cols = terminal.screen_cols;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        Line *lp = wp->top_line;
        for (int i = 0; i < wp->rows; ++i) {
            int row = wp->top_row + i;
            if (row >= 0 && row < terminal.max_rows && (vscreen[row].flags & ROW_EXTENDED) &&
                (wp != curwp || lp != wp->dot_line || curscol < cols - 1)) {
                drawrow(wp, row, lp);
                vscreen[row].flags &= ~ROW_EXTENDED;
            }
            if (lp != wp->buffer->header) lp = lp->next;
        }
    }
}

// Clears the terminal and marks every row for drawing.
static void updgarbage() {
    int cols = terminal.screen_cols;
    for (int row = 0; row < terminal.screen_rows; ++row) {
        VideoRow &v = vscreen[row];
        v.flags = (v.flags | ROW_CHANGED) & ~ROW_REVERSED;
        v.fore = global_fore;
        v.back = global_back;
        for (int c = 0; c < cols; ++c) pscreen[row].text[c] = ' ';
    }
    // A message written just before the repaint stays until the next key, as any other.
    const std::string message = epresf ? msgshown() : std::string();
    // The terminal's cursor cannot be trusted either: always send the move.
    ttrow = ttcol = 0;
    terminal.move(0, 0);
    terminal.erase_eop();
    sgarbf = FALSE;
    if (!message.empty()) {
        msgputback(message);
        return;
    }
    epresf = FALSE;
    eerase();
}

// The glyphs of the cell c of rows a and b are alike.
static bool sameglyph(const VideoRow &a, const VideoRow &b, int c) {
    const Glyph &x = a.glyphs[c], &y = b.glyphs[c];
    return x.len == y.len && std::memcmp(x.bytes, y.bytes, x.len) == 0;
}

// The cell c of row a shows what the cell c of row b shows (inline: it is the inner test
// of the row comparison).
static inline bool samecell(const VideoRow &a, const VideoRow &b, int c) {
    return a.text[c] == b.text[c] && (a.text[c] != CELL_GLYPH || sameglyph(a, b, c));
}

// Writes the cells [from, to) of the virtual row to the terminal and into the physical
// row; the right half of a wide character is written with its left half.
static void putspan(int row, int from, int to) {
    const VideoRow &v = vscreen[row];
    VideoRow &p = pscreen[row];
    for (int c = from; c < to; ++c) {
        if (v.text[c] == CELL_GLYPH) {
            const Glyph &g = v.glyphs[c];
            for (int i = 0; i < g.len; ++i) terminal.put_char(g.bytes[i]);
            p.glyphs[c] = g;
        } else if (v.text[c] != CELL_WIDE) {
            terminal.put_char(v.text[c]);
        }
        p.text[c] = v.text[c];
        ++ttcol;
    }
}

// Makes the physical row equal to the virtual row, writing as little as it can.
static void uline(int row) {
    VideoRow &v = vscreen[row];
    VideoRow &pr = pscreen[row];
    unsigned char *p = pr.text;
    int cols = terminal.screen_cols;
    bool want = (v.flags & ROW_WANT_REVERSE) != 0;
    bool reversed = (v.flags & ROW_REVERSED) != 0;
    if (want != reversed || v.want_fore != v.fore || v.want_back != v.back) {
        setcolours(v.want_fore, v.want_back);
        cursorto(row, 0);
        if (want != reversed) terminal.reverse(want);
        putspan(row, 0, cols);
        if (want != reversed) terminal.reverse(FALSE);
        v.flags = (v.flags & ~(ROW_CHANGED | ROW_REVERSED)) | (want ? ROW_REVERSED : 0);
        v.fore = v.want_fore;
        v.back = v.want_back;
        return;
    }
    int first = 0;
    while (first < cols && samecell(v, pr, first)) ++first;
    if (first == cols) {
        v.flags &= ~ROW_CHANGED;
        return;
    }
    int end = cols;
    bool suffixtext = false;
    while (end > first && samecell(v, pr, end - 1)) {
        if (v.text[end - 1] != ' ') suffixtext = true;
        --end;
    }
    // A wide character is written whole, and writing over half of one on the terminal
    // blanks its other half: widen the span to whole wide characters on both sides.
    while (first > 0 && (v.text[first] == CELL_WIDE || p[first] == CELL_WIDE)) --first;
    while (end < cols && (v.text[end] == CELL_WIDE || p[end] == CELL_WIDE)) {
        suffixtext = true;
        ++end;
    }
    // The colours are set only now, so that a row found unchanged sends nothing.
    setcolours(v.want_fore, v.want_back);
    int e = end;
    if (!suffixtext && has_eeol && !want) {
        int blank = end;
        while (blank > first && v.text[blank - 1] == ' ') --blank;
        if (end - blank > 3) e = blank;
    }
    cursorto(row, first);
    // A row in normal video needs no reverse call: its colours were just set.
    if (reversed) terminal.reverse(TRUE);
    putspan(row, first, e);
    if (e < end) {
        terminal.erase_eol();
        for (int c = e; c < end; ++c) p[c] = v.text[c];
    }
    if (reversed) terminal.reverse(FALSE);
    v.flags &= ~ROW_CHANGED;
}

// Moving rows on the terminal instead of rewriting them: when lines were inserted or
// deleted above rows of a window that did not change, the terminal scrolls that band
// of the window's text rows, so that only the rows that really changed are written.

// Bytes a band scroll costs, about: the region, a move, the insertion or deletion and
// the region reset.
constexpr int SCROLL_COST = 24;

// A hash of what row r shows in its first cols cells, glyph text included. The cells
// are mixed eight at a time; two rows that hash alike only cost bytes, never a wrong
// screen, as every row is still compared cell by cell before it is written.
static unsigned long long rowhash(const VideoRow &r, int cols) {
    unsigned long long h = 14695981039346656037ull;
    auto mix = [&h](unsigned long long w) { h = (h ^ w) * 1099511628211ull; };
    int c = 0;
    for (; c + 8 <= cols; c += 8) {
        unsigned long long w;
        std::memcpy(&w, r.text + c, sizeof w);
        mix(w);
    }
    for (; c < cols; ++c) mix(r.text[c]);
    const unsigned char *end = r.text + cols;
    for (const unsigned char *p = r.text;
         (p = static_cast<const unsigned char *>(std::memchr(p, CELL_GLYPH, end - p))) != nullptr;
         ++p) {
        const Glyph &g = r.glyphs[p - r.text];
        for (int i = 0; i < g.len; ++i) mix(g.bytes[i]);
    }
    return h;
}

// Bytes it takes, about, to write virtual row r where the terminal shows something
// else: a move and the cells up to the last one that is not blank.
static int rowcost(const VideoRow &r, int cols) {
    int end = cols;
    while (end > 0 && r.text[end - 1] == ' ') --end;
    return 8 + end;
}

// The hashes and costs of the rows of one window's band, indexed from its first row.
struct BandRows {
    std::vector<unsigned long long> want, shown; // hashes of the virtual, physical rows
    std::vector<int> cost;                       // rowcost of the virtual rows
    unsigned long long blank;                    // hash of a blank row
};

// The bytes, about, of making the shown rows [0, n) equal to the wanted ones after the
// terminal moved them up by k rows (down by -k; 0: not moved).
static long bandcost(const BandRows &b, int n, int k) {
    long bytes = 0;
    for (int r = 0; r < n; ++r) {
        int from = r + k;
        unsigned long long shown = from >= 0 && from < n ? b.shown[from] : b.blank;
        if (shown != b.want[r]) bytes += b.cost[r];
    }
    return bytes;
}

// The terminal shows virtual row r already: it is not marked changed, or its cells
// are those of the physical row.
static bool sameshown(int r) {
    const VideoRow &v = vscreen[r], &p = pscreen[r];
    if (!(v.flags & ROW_CHANGED)) return true;
    int cols = terminal.screen_cols;
    if (std::memcmp(v.text, p.text, cols) != 0) return false;
    for (int c = 0; c < cols; ++c)
        if (!samecell(v, p, c)) return false;
    return true;
}

// Moves the physical rows [top, bottom] up by k (down by -k), as the terminal's scroll
// just did: the rows left are blank.
static void shiftphysical(int top, int bottom, int k) {
    int cols = terminal.screen_cols;
    VideoRow *first = pscreen + top, *end = pscreen + bottom + 1;
    std::rotate(first, k > 0 ? first + k : end + k, end);
    int from = k > 0 ? bottom - k + 1 : top, to = k > 0 ? bottom : top - k - 1;
    for (int r = from; r <= to; ++r) std::memset(pscreen[r].text, ' ', cols);
    for (int r = top; r <= bottom; ++r) vscreen[r].flags |= ROW_CHANGED;
}

// Scrolls the text rows of wp on the terminal while moving some band of them saves
// bytes over rewriting: the band runs from the first to the last row that differs, and
// is moved by the number of rows that leaves the least to write. The band's rows must
// all have one pair of colours, in which the terminal blanks the rows it leaves.
static void scrollwindow(const Window *wp) {
    int cols = terminal.screen_cols;
    int top = wp->top_row, bottom = wp->top_row + wp->rows - 1;
    if (top < 0) top = 0;
    if (bottom >= terminal.screen_rows) bottom = terminal.screen_rows - 1;
    for (;;) {
        while (top <= bottom && sameshown(top)) ++top;
        while (bottom > top && sameshown(bottom)) --bottom;
        int n = bottom - top + 1;
        if (n < 2) return;
        const VideoRow &first = vscreen[top];
        for (int r = top; r <= bottom; ++r) {
            const VideoRow &v = vscreen[r];
            if (v.fore != first.fore || v.back != first.back || v.want_fore != first.fore ||
                v.want_back != first.back || (v.flags & (ROW_REVERSED | ROW_WANT_REVERSE)))
                return;
        }
        static BandRows b; // kept, so that its vectors are allocated once
        b.want.clear();
        b.shown.clear();
        b.cost.clear();
        for (int r = top; r <= bottom; ++r) {
            b.want.push_back(rowhash(vscreen[r], cols));
            b.shown.push_back(rowhash(pscreen[r], cols));
            b.cost.push_back(rowcost(vscreen[r], cols));
        }
        static std::vector<unsigned char> blanks;
        blanks.assign(cols, ' ');
        VideoRow blankrow{};
        blankrow.text = blanks.data();
        b.blank = rowhash(blankrow, cols);
        long best = bandcost(b, n, 0) - SCROLL_COST;
        int bestk = 0;
        for (int k = 1; k < n; ++k)
            for (int dir : {k, -k}) {
                long bytes = bandcost(b, n, dir);
                if (bytes < best) {
                    best = bytes;
                    bestk = dir;
                }
            }
        if (bestk == 0) return;
        setcolours(first.fore, first.back);
        terminal.scroll(top, bottom, bestk);
        ttrow = ttcol = TT_LOST;
        shiftphysical(top, bottom, bestk);
    }
}

// Draws the changed rows, giving way to typed-ahead keys unless force is TRUE. Where
// the terminal can scroll a band of rows, each window's text rows are moved first.
static void updphys(bool force) {
    if (terminal.scroll != nullptr)
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) scrollwindow(wp);
    for (int row = 0; row < terminal.screen_rows; ++row) {
        if (!(vscreen[row].flags & ROW_CHANGED)) continue;
        if (!force && ttpending()) return;
        uline(row);
    }
}

int update(bool force) {
    if (!force && (ttpending() || kbdstate == KBD_PLAY)) return TRUE;
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->flags == 0) continue;
        winframe(wp);
        if ((wp->flags & ~WIN_MODE) == WIN_EDIT)
            updrow(wp);
        else if (wp->flags & ~WIN_MOVE)
            updwin(wp);
        if (wp->flags & WIN_MODE) modeline(wp);
        wp->flags = 0;
        wp->force_row = 0;
    }
    updcursor();
    updunext();
    if (sgarbf) updgarbage();
    updphys(force);
    cursorto(cursrow, curscol - hshift);
    terminal.flush();
    return TRUE;
}

int upscreen(int, int) {
    return update(true);
}
