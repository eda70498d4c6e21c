// The virtual and physical screen images and the writers of the virtual one: vtputc
// with its display rules for tabs, control characters and the right edge, vteeol,
// and the creation, resizing and tidying of the images.
#include "screen/screen.h"
#include "text/text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

VideoRow *vscreen = nullptr;
VideoRow *pscreen = nullptr;
int vtrow = 0, vtcol = 0;
int cursrow = 0, curscol = 0;
int hshift = 0, tabshift = 0;
int sgarbf = TRUE;
int has_eeol = TRUE;

static int imagerows = 0; // rows allocated in each image

// Frees both images.
static void freeimages() {
    for (int i = 0; i < imagerows; ++i) {
        std::free(vscreen[i].text);
        std::free(pscreen[i].text);
    }
    std::free(vscreen);
    std::free(pscreen);
    vscreen = pscreen = nullptr;
    imagerows = 0;
}

// Allocates both images for the current max_rows x max_cols; exits with status 1 when
// memory runs out.
static void allocimages() {
    freeimages();
    int rows = terminal.max_rows, cols = terminal.max_cols;
    vscreen = static_cast<VideoRow *>(std::calloc(rows > 0 ? rows : 1, sizeof(VideoRow)));
    pscreen = static_cast<VideoRow *>(std::calloc(rows > 0 ? rows : 1, sizeof(VideoRow)));
    if (vscreen == nullptr || pscreen == nullptr) std::exit(1);
    for (int i = 0; i < rows; ++i) {
        vscreen[i].text = static_cast<unsigned char *>(std::malloc(cols));
        pscreen[i].text = static_cast<unsigned char *>(std::malloc(cols));
        if (vscreen[i].text == nullptr || pscreen[i].text == nullptr) std::exit(1);
        imagerows = i + 1;
        std::memset(vscreen[i].text, ' ', cols);
        std::memset(pscreen[i].text, ' ', cols);
        vscreen[i].want_fore = 7;
        vscreen[i].want_back = 0;
    }
}

void vtinit() {
    terminal.open();
    terminal.key_open();
    terminal.reverse(FALSE);
    allocimages();
    sgarbf = TRUE;
}

void vttidy() {
    eerase();
    cursorto(terminal.screen_rows, 0);
    terminal.flush();
    terminal.close();
    terminal.key_close();
}

void vtresize(int rows, int cols) {
    terminal.max_rows = terminal.screen_rows = rows > 2 ? rows - 1 : 1;
    terminal.max_cols = terminal.screen_cols = cols > 1 ? cols : 1;
    allocimages();
    sgarbf = TRUE;
}

void vtmove(int row, int col) {
    vtrow = row;
    vtcol = col;
}

// The row vtputc writes into, or null when vtrow is outside the image.
static unsigned char *vtrowtext() {
    return vtrow >= 0 && vtrow < imagerows ? vscreen[vtrow].text : nullptr;
}

void vtputc(int c) {
    c &= 0xFF;
    if (c == '\t') {
        do vtputc(' ');
        while ((vtcol + tabshift) % 8 != 0);
        return;
    }
    unsigned char *text = vtrowtext();
    int cols = terminal.screen_cols;
    if (vtcol >= cols) {
        ++vtcol;
        if (text != nullptr) text[cols - 1] = '$';
        return;
    }
    if (c < 32 || c == 127) {
        vtputc('^');
        vtputc(c ^ 64);
        return;
    }
    if (vtcol >= 0 && text != nullptr) text[vtcol] = static_cast<unsigned char>(c);
    ++vtcol;
}

void vteeol() {
    unsigned char *text = vtrowtext();
    int cols = terminal.screen_cols;
    if (vtcol < 0) vtcol = 0;
    if (text != nullptr && vtcol < cols) std::memset(text + vtcol, ' ', cols - vtcol);
    vtcol = cols;
}

// The column after character c at line column col (col >= 0).
static long nextcol(unsigned char c, long col) {
    if (c == '\t') return (col | 7) + 1;
    return col + 1 + (c < 32 || c == 127);
}

// The top bit of every byte of v that is zero (exactly those bytes).
static std::uint64_t zerobytes(std::uint64_t v) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((v & low7) + low7) | v | low7);
}

// The column after the 8 bytes at p from column col: all 8 at once unless one of them
// is a tab.
static long block8(const unsigned char *p, long col) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    if (zerobytes(x ^ ('\t' * ones)) == 0) {
        std::uint64_t wide = zerobytes(x & (0xE0 * ones)) | zerobytes(x ^ (0x7F * ones));
        return col + 8 + (wide == 0 ? 0 : __builtin_popcountll(wide));
    }
    for (int i = 0; i < 8; ++i) col = nextcol(p[i], col);
    return col;
}

// The columns the CHUNK bytes at p take, or -1 when one of them is a tab. A loop of
// fixed length the compiler turns into vector instructions.
constexpr int CHUNK = 64;
static long chunkcols(const unsigned char *p) {
    unsigned char tabs = 0, wide = 0;
    for (int i = 0; i < CHUNK; ++i) {
        tabs |= p[i] == '\t';
        wide += (p[i] < 32) | (p[i] == 127);
    }
    return tabs ? -1 : CHUNK + wide;
}

// Lines of many megabytes are measured a chunk at a time, then 8 bytes at a time, and
// byte by byte only around tabs.
long dispcols(const unsigned char *p, long n, long col) {
    long i = 0;
    for (; i + CHUNK <= n; i += CHUNK) {
        long w = chunkcols(p + i);
        if (w >= 0)
            col += w;
        else
            for (int k = 0; k < CHUNK; k += 8) col = block8(p + i + k, col);
    }
    for (; i + 8 <= n; i += 8) col = block8(p + i, col);
    for (; i < n; ++i) col = nextcol(p[i], col);
    return col;
}

long dispskip(const unsigned char *p, long n, long *col, long stop) {
    long i = 0, c = *col;
    while (i < n) {
        if (i + 8 <= n) {
            long next = block8(p + i, c);
            if (next <= stop) {
                c = next;
                i += 8;
                continue;
            }
        }
        long next = nextcol(p[i], c);
        if (next > stop) break;
        c = next;
        ++i;
    }
    *col = c;
    return i;
}
