// The redisplay of morvane30: two images of the text part of the screen (the
// virtual one the editor fills, the physical one the terminal shows), the mode
// lines, and the update that brings the terminal from one to the other with the
// least output it can find, scoring line insertions and deletions against row
// rewrites. The echo line, the last terminal row, is not part of the images.
//
// The images, the row width and the score matrix follow the terminal's size: they
// are sized by vtinit and again by vtresize (declared in kernel/kernel.h).
#pragma once

#include <cstdint>
#include <cstring>

struct Line;
struct Window;

// Row flags (VideoRow::flags).
constexpr int ROW_CHANGED = 0x01; // the virtual row differs from what was last sent
constexpr int ROW_REHASH = 0x02;  // hash and cost must be recomputed

constexpr int CELLBYTES = 8; // bytes one column of a row can hold

// What one column of a row shows: the bytes of its character followed by those of
// the zero-width characters drawn with it (as many as fit), padded with NULs. The
// column after a wide character holds NULs only: the wide character covers it.
struct Cell {
    char bytes[CELLBYTES];
};
inline bool samecell(const Cell &a, const Cell &b) {
    return std::memcmp(a.bytes, b.bytes, CELLBYTES) == 0;
}
// A column holding one byte.
inline Cell bytecell(int c) {
    Cell k{};
    k.bytes[0] = static_cast<char>(c);
    return k;
}
// TRUE for the column that a wide character before it covers.
inline bool coveredcell(const Cell &k) {
    return k.bytes[0] == '\0';
}
// TRUE for a column showing a space.
inline bool blankcell(const Cell &k) {
    return k.bytes[0] == ' ' && k.bytes[1] == '\0';
}

// One row of an image.
struct VideoRow {
    std::uint16_t hash; // hash of the row's text, valid when ROW_REHASH is clear
    int flags;          // ROW_CHANGED, ROW_REHASH
    int colour;         // COLOUR_TEXT, COLOUR_MODE; COLOUR_NONE only before first use
    int cost;           // characters sent to write the row from blank
    Cell *text;         // ncol columns
};

// One cell of the score matrix: the least cost of turning the first i old rows of a
// band into its first j new rows, and the cell it was reached from.
struct ScoreCell {
    int itrace; // i of the predecessor cell
    int jtrace; // j of the predecessor cell
    int cost;   // least cost in characters sent
};

// Gives the repaint flag its start value (a full repaint due); the images are vtinit's.
void resetdisplay();
extern VideoRow **vscreen; // the virtual screen: rows 0 .. nrow - 2
extern VideoRow **pscreen; // the physical screen: rows 0 .. nrow - 2
extern VideoRow blanks;    // a blank text row, the old content of a row drawn fresh
extern int vtrow;          // virtual cursor row while filling the virtual screen
extern int vtcol;          // virtual cursor column
extern int sgarbf;         // TRUE: terminal contents unknown, next update repaints all
extern ScoreCell *score;   // nrow x nrow cells; cell (i, j) at index nrow * i + j

// Opens the terminal and builds the images for its size (the whole screen to paint).
void vtinit();
// Restores the terminal at exit: text colour, cursor to the echo line, erased, closed.
void vttidy();
// Rebuilds the images and the score matrix for a rows x cols terminal, fits the
// windows to it and repaints the whole screen (declared with the kernel, which calls
// it when the terminal's size changed).
void vtresize(int rows, int cols);
// Sets the virtual cursor.
void vtmove(int row, int col);
// Puts one byte into the virtual row at the virtual cursor ("$" at the edge, tabs as
// spaces, control characters as ^X, a byte that is no character alone as <XX>).
void vtputc(int c);
// Puts the character at p (n > 0 bytes available) into the virtual row at the virtual
// cursor as it is shown; the bytes it used, or 0 when the row is full (the "$" of a
// row continued past the right edge is put instead).
int vtputchar(const unsigned char *p, int n);
// Puts the characters of a text of n bytes, as far as the row holds them.
void vtputtext(const char *s, int n);
// Fills the virtual row with spaces from the virtual cursor to the right edge.
void vteeol();
// Makes the terminal show the windows, mode lines and cursor at dot; flushes.
void update();
// TRUE when dot's line is among the window's rows from its top line; the header line
// counts when it falls within them, so dot at the end of the buffer is visible.
bool dotvisible(const Window *wp);
// Fills the virtual row of the window's mode line.
void modeline(Window *wp);
// Copies a virtual row to the physical one and clears its ROW_CHANGED.
void ucopy(VideoRow *vvp, VideoRow *pvp);
// Sends what turns the old row pvp into vvp on terminal row `row`.
void uline(int row, VideoRow *vvp, VideoRow *pvp);
// Recomputes the row's hash and cost when ROW_REHASH is set.
void hash(VideoRow *vp);
// Fills the score matrix for the band of `size` rows starting at row offs.
void setscores(int offs, int size);
// Sends the cheapest path through the score matrix ending at cell (i, j).
void traceback(int offs, int size, int i, int j);
