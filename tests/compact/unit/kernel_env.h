// The environment of the kernel tests: the editor as main builds it (first buffer
// "main", list buffer, one window, the default key map) on the test terminal, with
// keys written in their names, and texts written with "|" for dot and "~" for the
// mark.
#pragma once

#include "display/display.h"
#include "kernel/kernel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kenv {

inline TestIO io; // the test terminal

// Records of earlier cases. They are kept, not freed, since another test environment
// of the same binary may still point at some of them; the list itself is never
// destroyed, so they stay reachable to the end.
inline std::vector<void *> &kept = *new std::vector<void *>;

// Keeps every window and buffer now reachable from the globals.
inline void keep() {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) kept.push_back(wp);
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) kept.push_back(bp);
    kept.push_back(blistp);
}

// Keeps the records at the end of every test, before another environment replaces
// the globals.
struct Keeper : testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo &) override { keep(); }
};
inline const bool keeperadded =
    (testing::UnitTest::GetInstance()->listeners().Append(new Keeper), true);

// Starts a fresh editor on a rows x cols test terminal with the driver; the first
// paint is done and its bytes forgotten.
inline void start(int rows = 24, int cols = 80, const TermDriver *drv = &ansidriver) {
    keep();
    wheadp = nullptr;
    curwp = nullptr;
    bheadp = nullptr;
    blistp = nullptr;
    curbp = nullptr;
    io = TestIO();
    io.rows = rows;
    io.cols = cols;
    ttsetup(&io, drv);
    vtinit();
    edinit("main");
    keymapinit();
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

// The bytes a terminal sends for keys written as names separated by spaces: C-x
// (control), M-x (ESC x), C-M-x (ESC C-x), SPC, RET, TAB, DEL, BS, ESC, the cursor
// keys <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Delete> <F1> as xterm sends
// them; any other word is typed as it stands.
inline std::string keys(const std::string &names) {
    static const std::vector<std::pair<std::string, std::string>> words = {
        {"SPC", " "},          {"RET", "\r"},         {"TAB", "\t"},           {"DEL", "\x7f"},
        {"BS", "\b"},          {"ESC", "\x1b"},       {"<Up>", "\x1b[A"},      {"<Down>", "\x1b[B"},
        {"<Right>", "\x1b[C"}, {"<Left>", "\x1b[D"},  {"<Home>", "\x1b[H"},    {"<End>", "\x1b[F"},
        {"<PgUp>", "\x1b[5~"}, {"<PgDn>", "\x1b[6~"}, {"<Delete>", "\x1b[3~"}, {"<F1>", "\x1bOP"},
    };
    std::string out;
    size_t i = 0;
    while (i < names.size()) {
        size_t j = names.find(' ', i);
        if (j == std::string::npos) j = names.size();
        std::string w = names.substr(i, j - i);
        i = j + 1;
        if (w.empty()) continue;
        bool done = false;
        for (const auto &[name, bytes] : words) {
            if (w == name) {
                out += bytes;
                done = true;
            }
        }
        if (done) continue;
        std::string prefix;
        if (w.size() >= 3 && w.compare(0, 2, "M-") == 0) {
            prefix = "\x1b";
            w = w.substr(2);
        } else if (w.size() >= 5 && w.compare(0, 4, "C-M-") == 0) {
            prefix = "\x1b";
            w = "C-" + w.substr(4);
        }
        if (w.size() == 3 && w.compare(0, 2, "C-") == 0) {
            char c = w[2];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
            out += prefix + static_cast<char>(c == '?' ? 0x7f : c ^ 0x40);
        } else {
            out += prefix + w;
        }
    }
    return out;
}

// Scripts the keys and runs the command loop until they are used up; the script
// must not run dry inside a command.
inline void run(const std::string &names) {
    io.type(keys(names));
    while (io.inpos < io.input.size()) dispatch();
    EXPECT_FALSE(io.exhausted) << "a command waited for more keys than scripted: " << names;
}

// Replaces the current buffer's text; "|" marks dot and "~" the mark. Every "\n"
// ends a line; markers after the last one are at the end of the buffer. The buffer
// is left unchanged and its window redrawn from the first line.
inline void settext(const std::string &text) {
    curbp->flags = 0;
    bclear(curbp);
    Line *header = curbp->header;
    curwp->dot_line = header;
    curwp->dot_offset = 0;
    curwp->mark_line = nullptr;
    std::string piece;
    auto mark = [&](Line **lpp, int *off) {
        *lpp = nullptr; // the line is made when the piece ends
        *off = static_cast<int>(piece.size());
    };
    Line *dotl = header, *markl = header;
    int doto = 0, marko = 0;
    bool dotpending = false, markpending = false, hasmark = false;
    auto endpiece = [&](bool last) {
        Line *lp = header;
        if (!last || !piece.empty()) {
            lp = lalloc(static_cast<int>(piece.size()));
            piece.copy(lp->text(), piece.size());
            lp->prev = header->prev;
            lp->next = header;
            header->prev->next = lp;
            header->prev = lp;
        }
        if (dotpending) dotl = lp;
        if (markpending) markl = lp;
        dotpending = markpending = false;
        piece.clear();
    };
    for (char c : text) {
        if (c == '|') {
            mark(&dotl, &doto);
            dotpending = true;
        } else if (c == '~') {
            mark(&markl, &marko);
            markpending = hasmark = true;
        } else if (c == '\n') {
            endpiece(false);
        } else {
            piece += c;
        }
    }
    endpiece(true);
    curwp->dot_line = dotl;
    curwp->dot_offset = dotl == header ? 0 : doto;
    if (hasmark) {
        curwp->mark_line = markl;
        curwp->mark_offset = markl == header ? 0 : marko;
    }
    curwp->top_line = lforw(header);
    curbp->flags = 0;
    curwp->flags |= WIN_HARD | WIN_MODE;
}

// The text of a buffer with "|" at the dot and "~" at the mark of window wp.
inline std::string text(Window *wp = nullptr) {
    if (wp == nullptr) wp = curwp;
    std::string s;
    Line *header = wp->buffer->header;
    auto markers = [&](Line *lp, int off) {
        if (wp->dot_line == lp && wp->dot_offset == off) s += '|';
        if (wp->mark_line == lp && wp->mark_offset == off) s += '~';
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
inline std::string kill() {
    return kbufp == nullptr ? std::string() : std::string(kbufp, kused);
}

// The echo line as the ansi bytes recorded since start() leave it (trailing blanks
// trimmed): cursor addresses, erases, carriage return, backspace and characters are
// followed; colours and scrolling do not touch it.
inline std::string echoline() {
    std::string row(static_cast<size_t>(ncol), ' ');
    const std::string &b = io.output;
    int r = 0, c = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(b[i]);
        if (ch == 0x1b && i + 1 < b.size() && b[i + 1] == '[') {
            size_t j = i + 2;
            std::vector<int> p(1, 0);
            while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';' || b[j] == '?')) {
                if (b[j] == ';')
                    p.push_back(0);
                else if (b[j] != '?')
                    p.back() = p.back() * 10 + (b[j] - '0');
                ++j;
            }
            char fin = j < b.size() ? b[j] : '\0';
            i = j;
            if (fin == 'H') {
                r = (p[0] > 0 ? p[0] : 1) - 1;
                c = (p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1;
            } else if (fin == 'r') {
                r = c = 0;
            } else if ((fin == 'K' || fin == 'J') && r == nrow - 1 && c < ncol) {
                row.replace(static_cast<size_t>(c), std::string::npos,
                            static_cast<size_t>(ncol - c), ' ');
            } else if (fin == 'J' && r < nrow - 1) {
                row.assign(static_cast<size_t>(ncol), ' ');
            }
        } else if (ch == '\r') {
            c = 0;
        } else if (ch == '\b') {
            if (c > 0) --c;
        } else if (ch >= 0x20 && ch != 0x7f) {
            if (r == nrow - 1 && c < ncol) row[static_cast<size_t>(c)] = static_cast<char>(ch);
            ++c;
        }
    }
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

} // namespace kenv
