// The screen images and their life: storage sized to the terminal at start and on
// every resize, the windows fitted to a new size, and the terminal restored at exit.
#include "display/display.h"

#include "kernel/kernel.h"

#include <vector>

VideoRow **vscreen = nullptr;
VideoRow **pscreen = nullptr;
VideoRow blanks = {0, 0, COLOUR_TEXT, 0, nullptr};
int vtrow = 0;
int vtcol = 0;
ScoreCell *score = nullptr;

namespace {

// Storage behind the pointers above; reallocated only by buildimages.
std::vector<VideoRow> video;       // 2 x (nrow - 1) rows, alternating virtual and physical
std::vector<VideoRow *> vlinks;    // the virtual row links
std::vector<VideoRow *> plinks;    // the physical row links
std::vector<Cell> videotext;       // the columns of every row of video, ncol each
std::vector<Cell> blanktext;       // ncol spaces for blanks
std::vector<ScoreCell> scorecells; // nrow x nrow cells

// Sizes every image to the current nrow and ncol: rows zero-filled, blanks all spaces.
void buildimages() {
    const int rows = nrow - 1;
    video.assign(2 * static_cast<size_t>(rows), VideoRow{0, 0, COLOUR_NONE, 0, nullptr});
    videotext.assign(video.size() * static_cast<size_t>(ncol), Cell{});
    vlinks.assign(static_cast<size_t>(rows), nullptr);
    plinks.assign(static_cast<size_t>(rows), nullptr);
    for (size_t i = 0; i < video.size(); ++i) video[i].text = &videotext[i * ncol];
    for (int r = 0; r < rows; ++r) {
        vlinks[r] = &video[2 * static_cast<size_t>(r)];
        plinks[r] = &video[2 * static_cast<size_t>(r) + 1];
    }
    vscreen = vlinks.data();
    pscreen = plinks.data();
    blanktext.assign(static_cast<size_t>(ncol), bytecell(' '));
    blanks = VideoRow{0, ROW_REHASH, COLOUR_TEXT, 0, blanktext.data()};
    scorecells.assign(static_cast<size_t>(nrow) * nrow, ScoreCell{0, 0, 0});
    score = scorecells.data();
}

// Removes window wp (not the first) from the window list; its buffer remembers dot
// and mark when this was its last window, and the current window moves to prev.
void dropwindow(Window *prev, Window *wp) {
    prev->next = wp->next;
    wleave(wp);
    if (curwp == wp) {
        curwp = prev;
        curbp = prev->buffer;
    }
    delete wp;
}

// Fits the windows to rows 0 .. nrow - 2: from the top each keeps its rows as far as
// they fit, a window with no room for one text row and its mode line is removed, and
// the last window takes what is left. Every window is redrawn in full.
void fitwindows() {
    const int avail = nrow - 1;
    int row = 0;
    Window *prev = nullptr;
    for (Window *wp = wheadp; wp != nullptr;) {
        if (prev != nullptr && avail - row < 2) {
            Window *next = wp->next;
            dropwindow(prev, wp);
            wp = next;
            continue;
        }
        wp->top_row = row;
        if (wp->rows > avail - row - 1) wp->rows = avail - row - 1;
        if (wp->rows < 1) wp->rows = 1;
        wp->flags |= WIN_HARD | WIN_MODE;
        row += wp->rows + 1;
        prev = wp;
        wp = wp->next;
    }
    if (prev != nullptr && row < avail) prev->rows += avail - row;
}

} // namespace

void vtinit() {
    ttopen();
    ttinit();
    buildimages();
}

// The screen is repainted at once: the editor is waiting for a key, and the user
// should not look at a garbled screen until typing one.
void vtresize(int rows, int cols) {
    nrow = rows;
    ncol = cols;
    buildimages();
    sgarbf = TRUE;
    if (wheadp == nullptr) return; // before the first window exists
    fitwindows();
    update();
}

void vttidy() {
    ttcolor(COLOUR_TEXT);
    ttnowindow();
    ttmove(nrow - 1, 0);
    tteeol();
    tttidy();
    ttflush();
    ttclose();
}
