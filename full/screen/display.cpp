// The virtual and physical screen images and the writers of the virtual one: vtputc
// with its display rules for tabs, control characters and the right edge, vteeol,
// and the creation, resizing and tidying of the images.
#include "screen/screen.h"
#include "text/text.h"

#include <cstdlib>
#include <cstring>

VideoRow *vscreen = nullptr;
VideoRow *pscreen = nullptr;
int vtrow = 0, vtcol = 0;
int cursrow = 0, curscol = 0;
int hshift = 0, tabshift = 0;
int has_eeol = TRUE;

static int imagerows = 0; // rows allocated in each image

// Frees both images.
static void freeimages() {
    for (int i = 0; i < imagerows; ++i) {
        std::free(vscreen[i].text);
        std::free(pscreen[i].text);
        std::free(vscreen[i].glyphs);
        std::free(pscreen[i].glyphs);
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
        VideoRow *both[] = {&vscreen[i], &pscreen[i]};
        for (VideoRow *r : both) {
            r->text = static_cast<unsigned char *>(std::malloc(cols));
            r->glyphs = static_cast<Glyph *>(std::calloc(cols, sizeof(Glyph)));
            if (r->text == nullptr || r->glyphs == nullptr) std::exit(1);
            std::memset(r->text, ' ', cols);
        }
        imagerows = i + 1;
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

// Marks the row's last column as continued: "$", replacing a wide character cut by it.
static void vtdollar(unsigned char *text, int cols) {
    if (text == nullptr) return;
    if (cols >= 2 && text[cols - 1] == CELL_WIDE) text[cols - 2] = ' ';
    text[cols - 1] = '$';
}

// Puts one cell holding the byte c at vtcol.
static void vtcell(int c) {
    unsigned char *text = vtrowtext();
    int cols = terminal.screen_cols;
    if (vtcol >= cols)
        vtdollar(text, cols);
    else if (vtcol >= 0 && text != nullptr)
        text[vtcol] = static_cast<unsigned char>(c);
    ++vtcol;
}

// Puts byte b as "<XX>".
static void vthex(int b) {
    static const char digits[] = "0123456789ABCDEF";
    vtcell('<');
    vtcell(digits[b >> 4]);
    vtcell(digits[b & 15]);
    vtcell('>');
}

void vtputc(int c) {
    c &= 0xFF;
    if (c == '\t') {
        do vtcell(' ');
        while ((vtcol + tabshift) % 8 != 0);
    } else if (c < 32 || c == 127) {
        vtcell('^');
        vtcell(c ^ 64);
    } else if (c >= 0x80 && (utf8mode || c < 0xA0)) {
        vthex(c);
    } else {
        vtcell(c);
    }
}

// Puts the character of width columns (1 or 2) whose bytes are p[0..n) at vtcol.
static void vtglyph(const unsigned char *p, int n, int width) {
    unsigned char *text = vtrowtext();
    int cols = terminal.screen_cols;
    if (vtcol + width > cols || vtcol < 0) {
        // Off an edge, in part or whole: blanks for the columns on the screen.
        for (int i = 0; i < width; ++i) vtcell(' ');
        return;
    }
    if (text != nullptr) {
        Glyph &g = vscreen[vtrow].glyphs[vtcol];
        int len = 0; // whole characters only
        while (len < n) {
            int next = decodechar(p + len, n - len).len;
            if (len + next > GLYPH_MAX) break;
            len += next;
        }
        g.len = static_cast<unsigned char>(len);
        std::memcpy(g.bytes, p, len);
        text[vtcol] = CELL_GLYPH;
        if (width == 2) text[vtcol + 1] = CELL_WIDE;
    }
    vtcol += width;
}

int vtputunit(const unsigned char *p, int n) {
    // An ASCII character is a unit of its own unless zero-width characters follow it; a
    // printable one inside the row goes straight into it (most of every row).
    const int c = p[0];
    if (c >= 0x20 && c < 0x7F && (n == 1 || p[1] < 0x80 || !utf8mode) && vtcol >= 0 &&
        vtcol < terminal.screen_cols && vtrow >= 0 && vtrow < imagerows) {
        vscreen[vtrow].text[vtcol++] = static_cast<unsigned char>(c);
        return 1;
    }
    if (!utf8mode || (c < 0x80 && (n == 1 || p[1] < 0x80))) {
        vtputc(p[0]);
        return 1;
    }
    Char u = decodeunit(p, n, 0);
    if (u.kind == CH_HEX)
        for (int i = 0; i < u.len; ++i) vthex(p[i]);
    else if (u.kind == CH_CTRL || u.len == 1)
        vtputc(p[0]);
    else
        vtglyph(p, u.len, u.width);
    return u.len;
}

void vtputs(const char *s) {
    auto p = reinterpret_cast<const unsigned char *>(s);
    int n = static_cast<int>(std::strlen(s));
    for (int i = 0; i < n;) i += vtputunit(p + i, n - i);
}

void vteeol() {
    unsigned char *text = vtrowtext();
    int cols = terminal.screen_cols;
    if (vtcol < 0) vtcol = 0;
    if (text != nullptr && vtcol < cols) std::memset(text + vtcol, ' ', cols - vtcol);
    vtcol = cols;
}
