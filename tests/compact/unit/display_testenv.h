// The environment of the display and command tests: one buffer shown in one window
// that covers the screen of the test terminal, rebuilt at the start of each test.
// Texts are written with markers: "|" is dot and "~" the mark.
#pragma once

#include "commands/commands.h"
#include "display/display.h"
#include "kernel/kernel.h"

#include <string>

namespace testenv {

inline TestIO io;             // the test terminal
inline Buffer *buf = nullptr; // the buffer under test, made once
inline Window *win = nullptr; // its window, made once

// Opens the test terminal of rows x cols with the driver and shows an empty, unchanged
// buffer in one window over the whole screen; the kill buffer, macros, messages and
// command flags are reset; the screen is painted and its bytes forgotten.
inline void open(int rows = 24, int cols = 80, const TermDriver *drv = &vt52driver) {
    io = TestIO();
    io.rows = rows;
    io.cols = cols;
    ttsetup(&io, drv);
    vtinit();
    if (buf == nullptr) {
        buf = bcreate("test");
        win = new Window();
    }
    buf->flags = 0;
    bclear(buf);
    buf->windows = 1;
    *win = Window();
    win->buffer = buf;
    win->top_line = win->dot_line = buf->header;
    win->rows = nrow - 2;
    win->flags = WIN_HARD | WIN_MODE;
    curbp = buf;
    curwp = win;
    wheadp = win;
    kdelete();
    thisflag = lastflag = 0;
    kbdmip = kbdmop = nullptr;
    kbdm[0] = KEY_CTLX | ')';
    nmsg = 0;
    newmsgf = curmsgf = FALSE;
    epresf = FALSE;
    sgarbf = TRUE;
    update();
    io.take();
}

// Replaces the buffer's text (markers included; every line ends with a newline) and
// puts the window's top line on the first line; the buffer stays unchanged and the
// window is marked for a full redraw.
inline void settext(const std::string &text) {
    buf->flags = 0;
    bclear(buf);
    win->top_line = win->dot_line = buf->header;
    win->dot_offset = 0;
    win->mark_line = nullptr;
    int line = 0; // lines completed so far
    int col = 0;  // characters of the line being built
    int dotpos[2] = {-1, 0};
    int markpos[2] = {-1, 0};
    for (char c : text) {
        if (c == '|' || c == '~') {
            int *pos = c == '|' ? dotpos : markpos;
            pos[0] = line;
            pos[1] = col;
        } else if (c == '\n') {
            if (win->dot_line == buf->header) lnewline(); // an empty line
            win->dot_line = buf->header;
            win->dot_offset = 0;
            ++line;
            col = 0;
        } else {
            linsert(1, static_cast<unsigned char>(c));
            ++col;
        }
    }
    auto resolve = [](const int *pos, Line **lpp, int *offp) {
        Line *lp = lforw(buf->header);
        for (int i = 0; i < pos[0] && lp != buf->header; ++i) lp = lforw(lp);
        *lpp = lp;
        *offp = lp == buf->header ? 0 : pos[1];
    };
    win->top_line = lforw(buf->header);
    win->dot_line = buf->header;
    win->dot_offset = 0;
    if (dotpos[0] >= 0) resolve(dotpos, &win->dot_line, &win->dot_offset);
    if (markpos[0] >= 0) resolve(markpos, &win->mark_line, &win->mark_offset);
    buf->flags = 0;
    win->flags = WIN_HARD | WIN_MODE;
    thisflag = lastflag = 0;
}

// The buffer's text with "|" at dot and "~" at the mark.
inline std::string gettext() {
    std::string s;
    Line *header = buf->header;
    auto markers = [&](Line *lp, int off) {
        if (win->dot_line == lp && win->dot_offset == off) s += '|';
        if (win->mark_line == lp && win->mark_offset == off) s += '~';
    };
    for (Line *lp = lforw(header); lp != header; lp = lforw(lp)) {
        for (int i = 0; i < llength(lp); ++i) {
            markers(lp, i);
            s += static_cast<char>(lgetc(lp, i));
        }
        markers(lp, llength(lp));
        s += '\n';
    }
    markers(header, 0);
    return s;
}

// The kill buffer's text.
inline std::string killtext() {
    return kbufp == nullptr ? std::string() : std::string(kbufp, kused);
}

// The virtual row r as text, all columns.
inline std::string vrow(int r) {
    return std::string(vscreen[r]->text, ncol);
}

// Runs update and returns the bytes it sent.
inline std::string paint() {
    update();
    return io.take();
}

} // namespace testenv
