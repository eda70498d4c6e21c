// The environment of the compact editor's unit tests: the editor as main builds it
// (a first buffer, the list buffer, one window over the screen, the default key map)
// on the test terminal, with keys written in their names, and texts written with
// markers: "|" for dot and "~" for the mark.
#pragma once

#include "commands/commands.h"
#include "display/display.h"
#include "kernel/kernel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kenv {

inline TestIO io; // the test terminal

// Records of earlier tests. They are kept, not freed: a test may leave windows and
// buffers half linked (made by hand, or dropped by the code under test), so freeing
// them could free twice; the list itself is never destroyed, so they stay reachable
// to the end.
inline std::vector<void *> &kept = *new std::vector<void *>;

// Keeps every window and buffer now reachable from the globals.
inline void keep() {
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) kept.push_back(wp);
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) kept.push_back(bp);
    kept.push_back(blistp);
}

// Keeps the records at the end of every test, before the next one replaces the
// globals.
struct Keeper : testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo &) override { keep(); }
};
inline const bool keeperadded =
    (testing::UnitTest::GetInstance()->listeners().Append(new Keeper), true);

// Runs the editor in UTF-8 mode (on) or with one byte per character (off).
inline void utf8(bool on) {
    std::setlocale(LC_CTYPE, on ? "C.UTF-8" : "C");
    encodinginit();
}

// Starts a fresh editor on a rows x cols test terminal with the driver, its first
// buffer named bname; edinit resets every subsystem's state (the kill buffer, macros,
// messages, command flags, the search pattern), the first paint is done and its bytes
// forgotten.
inline void start(int rows = 24, int cols = 80, const TermDriver *drv = &ansidriver,
                  const char *bname = "main") {
    keep();
    utf8(false);
    resetkernel();
    io = TestIO();
    io.rows = rows;
    io.cols = cols;
    ttsetup(&io, drv);
    vtinit();
    edinit(bname);
    keymapinit();
    update();
    io.take();
}

// The bytes a terminal sends for keys written as names separated by spaces: C-x
// (control), M-x (ESC x), C-M-x (ESC C-x), SPC, RET, TAB, DEL, BS, ESC, the cursor
// keys <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Delete> <F1> <F2> as xterm sends
// them; any other word is typed as it stands.
inline std::string keys(const std::string &names) {
    static const std::vector<std::pair<std::string, std::string>> words = {
        {"SPC", " "},          {"RET", "\r"},         {"TAB", "\t"},           {"DEL", "\x7f"},
        {"BS", "\b"},          {"ESC", "\x1b"},       {"<Up>", "\x1b[A"},      {"<Down>", "\x1b[B"},
        {"<Right>", "\x1b[C"}, {"<Left>", "\x1b[D"},  {"<Home>", "\x1b[H"},    {"<End>", "\x1b[F"},
        {"<PgUp>", "\x1b[5~"}, {"<PgDn>", "\x1b[6~"}, {"<Delete>", "\x1b[3~"}, {"<F1>", "\x1bOP"},
        {"<F2>", "\x1bOQ"},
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

// Runs cmd with f, n and k as the command loop runs a command: thisflag cleared
// before, lastflag taking its value after. The command's result.
inline int runcmd(Command cmd, int f, int n, int k = KEY_INTERNAL) {
    thisflag = 0;
    const int s = cmd(f, n, k);
    lastflag = thisflag;
    return s;
}

// Checks that the scripted input was read to its end and no further.
inline void expectallread() {
    EXPECT_EQ(io.inpos, io.input.size()) << "typed input left over";
    EXPECT_FALSE(io.exhausted) << "more input was read than typed";
}

// The line n of a buffer, counting from 0; the number of lines (or more) gives the
// header.
inline Line *lineno(int n, Buffer *bp = curbp) {
    Line *lp = lforw(bp->header);
    while (n-- > 0 && lp != bp->header) lp = lforw(lp);
    return lp;
}

// A place in a marked text: the line from 0 and the offset in it.
typedef std::pair<int, int> Place;

// The places of the marker characters `signs` in a marked text; the text without
// them goes to *plain.
inline std::map<char, Place> unmark(const std::string &marked, const std::string &signs,
                                    std::string *plain) {
    std::map<char, Place> at;
    plain->clear();
    int line = 0, col = 0;
    for (char c : marked) {
        if (signs.find(c) != std::string::npos) {
            at[c] = {line, col};
            continue;
        }
        *plain += c;
        if (c == '\n') {
            ++line;
            col = 0;
        } else {
            ++col;
        }
    }
    return at;
}

// The position of a place in the current buffer: a place past the last line is the
// end of the buffer.
inline void place(const Place &at, Line **lpp, int *offp) {
    *lpp = lineno(at.first);
    *offp = *lpp == curbp->header ? 0 : at.second;
}

// Replaces the current buffer's text; "|" marks dot and "~" the mark. Every "\n"
// ends a line; a piece after the last one is a last line without a line end, and
// markers after the last "\n" are at the end of the buffer. The buffer is left
// unchanged, its window redrawn from the first line, the command flags cleared.
inline void settext(const std::string &text) {
    std::string plain;
    const std::map<char, Place> at = unmark(text, "|~", &plain);
    curbp->flags = 0;
    bclear(curbp);
    Line *header = curbp->header;
    for (size_t i = 0; i < plain.size();) {
        size_t end = plain.find('\n', i);
        if (end == std::string::npos) end = plain.size();
        Line *lp = lalloc(static_cast<int>(end - i));
        plain.copy(lp->text(), end - i, i);
        lp->prev = header->prev;
        lp->next = header;
        header->prev->next = lp;
        header->prev = lp;
        i = end + 1;
    }
    curwp->dot_line = header;
    curwp->dot_offset = 0;
    curwp->mark_line = nullptr;
    curwp->mark_offset = 0;
    if (at.count('|') != 0) place(at.at('|'), &curwp->dot_line, &curwp->dot_offset);
    if (at.count('~') != 0) place(at.at('~'), &curwp->mark_line, &curwp->mark_offset);
    curwp->top_line = lforw(header);
    curbp->flags = 0;
    curwp->flags |= WIN_HARD | WIN_MODE;
    thisflag = lastflag = 0;
}

// A position shown in a text by a marker character.
struct Marker {
    const Line *line; // the line, null for none (a window without a mark)
    int offset;       // the offset in it
    char sign;        // the character written there
};

// The text of buffer bp with the markers at their positions, in the order given where
// several meet.
inline std::string marked(Buffer *bp, const std::vector<Marker> &markers) {
    std::string s;
    Line *header = bp->header;
    auto signs = [&](const Line *lp, int off) {
        for (const Marker &m : markers)
            if (m.line == lp && m.offset == off) s += m.sign;
    };
    for (Line *lp = lforw(header); lp != header; lp = lforw(lp)) {
        for (int i = 0; i < llength(lp); ++i) {
            signs(lp, i);
            s += static_cast<char>(lgetc(lp, i));
        }
        signs(lp, llength(lp));
        s += '\n';
    }
    signs(header, 0);
    return s;
}

// The text of a window's buffer with "|" at its dot and "~" at its mark.
inline std::string text(Window *wp = nullptr) {
    if (wp == nullptr) wp = curwp;
    return marked(wp->buffer,
                  {{wp->dot_line, wp->dot_offset, '|'}, {wp->mark_line, wp->mark_offset, '~'}});
}

// `n` numbered lines "line 0\n" ..., with dot at the start of line `dotline` (at the end
// of the buffer when it is n).
inline std::string numbered(int n, int dotline) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i == dotline ? "|line " : "line ") + std::to_string(i) + "\n";
    return dotline == n ? s + "|" : s;
}

// The kill buffer's text.
inline std::string kill() {
    return kbufp == nullptr ? std::string() : std::string(kbufp, kused);
}

// The bytes a row shows, all columns (a column covered by a wide character adds none).
inline std::string rowbytes(const VideoRow *vp) {
    std::string s;
    for (int c = 0; c < ncol; ++c)
        for (int i = 0; i < CELLBYTES && vp->text[c].bytes[i] != '\0'; ++i)
            s += vp->text[c].bytes[i];
    return s;
}

// The virtual row r as text, all columns.
inline std::string vrow(int r) {
    return rowbytes(vscreen[r]);
}

// Runs update and returns the bytes it sent.
inline std::string paint() {
    update();
    return io.take();
}

// The echo line as the ansi bytes recorded since start() leave it (trailing blanks
// trimmed): cursor addresses, erases, carriage return, backspace and characters are
// followed; colours and scrolling do not touch it. As on a terminal, a character
// written in the last column leaves the cursor on that column with a wrap pending:
// a backspace then moves to the column before, and a further character would wrap
// off the echo line.
inline std::string echoline() {
    std::string row(static_cast<size_t>(ncol), ' ');
    const std::string &b = io.output;
    int r = 0, c = 0;
    bool pending = false; // a character was written in the last column
    for (size_t i = 0; i < b.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(b[i]);
        if (ch == '\r' || ch == '\b') pending = false;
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
            if (fin == 'H' || fin == 'r') pending = false;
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
            if (pending) {
                r = -1; // wrapped off the echo line
                pending = false;
            }
            if (r == nrow - 1 && c < ncol) row[static_cast<size_t>(c)] = static_cast<char>(ch);
            if (c == ncol - 1)
                pending = true;
            else
                ++c;
        }
    }
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// A fresh editor and an empty directory, named after prefix in the temporary
// directory, for the files of one test; the directory goes with the test.
class DirTest : public testing::Test {
  protected:
    explicit DirTest(const char *prefix) : prefix_(prefix) {}

    std::string dir;

    void SetUp() override {
        start();
        const char *tmp = std::getenv("TMPDIR");
        std::string templ =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefix_ + "-XXXXXX";
        ASSERT_NE(mkdtemp(&templ[0]), nullptr);
        dir = templ;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

  private:
    const char *prefix_;
};

} // namespace kenv
