// A fresh editor for every test: the test terminal of a chosen size, the buffer "main"
// in one window, default bindings, modes, flags and patterns, an empty kill buffer and
// no keyboard macro. Tests put text in with a dot marker, feed keys to the test
// terminal, run the command loop until the keys are used up, and read back the text,
// dot, the lines of any buffer and the bytes written to the terminal.
//
// Use it directly (TEST_F(EditorTest, ...)) for an 80 x 24 terminal, or derive a
// fixture that passes another size to the constructor. FilesTest adds a private
// temporary directory for the files a test reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../test_support.h"
#include "command/command.h"
#include "edit/edit.h"
#include "files/files.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "search/search.h"
#include "text/text.h"
#include "window/window.h"

class EditorTest : public ::testing::Test {
  protected:
    explicit EditorTest(int rows = 24, int cols = 80) : rows_(rows), cols_(cols) {}

    void SetUp() override {
        static bool opened = false;
        resettext();
        // The character set is the locale's, not the editor's: a test that chose
        // UTF-8 is undone here.
        if (utf8mode) encodinginit("C");
        ttselect_test(rows_, cols_);
        if (!opened) {
            vtinit();
            opened = true;
        } else {
            terminal.open();
            terminal.key_open();
            vtresize(rows_, cols_);
        }
        edinit("main");
        testclear();
    }

    // Frees what the test left and puts every subsystem's state back to its start, so
    // that leak checks see only leaks and the tests without this fixture see a fresh
    // editor's state.
    void TearDown() override { resetall(); }

    // Replaces the text of the current buffer by text, whose lines are separated by
    // '\n'. The dot marker (if present) gives dot, the mark marker (if given and
    // present) the mark; without a dot marker dot ends at the start. The buffer is
    // left unchanged (BUF_CHANGED clear) and the window's hints are consumed.
    void settext(const std::string &text, char dotmark = '|', char markmark = '\0') {
        curbp->flags &= ~BUF_CHANGED;
        bclear(curbp);
        curwp->dot_line = curwp->top_line = curbp->header;
        curwp->dot_offset = 0;
        curwp->mark_line = nullptr;
        curwp->mark_offset = 0;
        int dotline = 0, dotoff = 0, markline = -1, markoff = 0, line = 0, off = 0;
        for (char ch : text) {
            if (ch == dotmark) {
                dotline = line;
                dotoff = off;
            } else if (markmark != '\0' && ch == markmark) {
                markline = line;
                markoff = off;
            } else if (ch == '\n') {
                lnewline();
                ++line;
                off = 0;
            } else {
                linsert(1, static_cast<unsigned char>(ch));
                ++off;
            }
        }
        curwp->top_line = curbp->header->next;
        curwp->dot_line = nthline(dotline);
        curwp->dot_offset = dotoff;
        if (markline >= 0) {
            curwp->mark_line = nthline(markline);
            curwp->mark_offset = markoff;
        }
        curbp->flags &= ~BUF_CHANGED;
        undoreset(curbp);
        curwp->flags = WIN_HARD | WIN_MODE;
    }

    // Replaces bp's text by these lines, built directly (no primitive, no hint); the
    // dots of bp's windows and its saved dot go to the first line, marks are cleared.
    static void setlines(Buffer *bp, const std::vector<std::string> &text) {
        bp->flags &= ~BUF_CHANGED;
        bclear(bp);
        for (const std::string &s : text) appendline(bp, s);
        bp->dot_line = bp->header->next;
        bp->dot_offset = 0;
        bp->mark_line = nullptr;
        for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
            if (wp->buffer != bp) continue;
            wp->top_line = wp->dot_line = bp->header->next;
            wp->dot_offset = 0;
            wp->mark_line = nullptr;
            wp->flags = 0;
        }
        bp->flags &= ~BUF_CHANGED;
    }

    // Appends a line holding s to bp directly (no primitive, no hint).
    static void appendline(Buffer *bp, const std::string &s) {
        Line *lp = lalloc(static_cast<int>(s.size()));
        ASSERT_NE(lp, nullptr);
        std::memcpy(lp->text(), s.data(), s.size());
        lp->next = bp->header;
        lp->prev = bp->header->prev;
        bp->header->prev->next = lp;
        bp->header->prev = lp;
    }

    // The text of the current buffer, lines separated by '\n'. With a dot marker, the
    // marker is put at dot (after a final '\n' when dot is at the end of the buffer).
    static std::string text(char dotmark = '\0') {
        std::string s;
        const Line *hp = curbp->header;
        for (const Line *lp = hp->next; lp != hp; lp = lp->next) {
            if (lp != hp->next) s += '\n';
            const char *p = reinterpret_cast<const char *>(lp->text());
            if (dotmark != '\0' && lp == curwp->dot_line) {
                s.append(p, curwp->dot_offset);
                s += dotmark;
                s.append(p + curwp->dot_offset, lp->used - curwp->dot_offset);
            } else {
                s.append(p, lp->used);
            }
        }
        if (dotmark != '\0' && curwp->dot_line == hp) {
            if (hp->next != hp) s += '\n';
            s += dotmark;
        }
        return s;
    }

    // The text of any buffer as a file holds it without its last line end: its lines
    // joined by '\n'.
    static std::string textof(const Buffer *bp) {
        std::string s;
        for (const Line *lp = bp->header->next; lp != bp->header; lp = lp->next) {
            if (lp != bp->header->next) s += '\n';
            s.append(reinterpret_cast<const char *>(lp->text()), static_cast<size_t>(lp->used));
        }
        return s;
    }

    // The text lines of bp.
    static std::vector<std::string> lines(const Buffer *bp = curbp) {
        std::vector<std::string> out;
        for (const Line *lp = bp->header->next; lp != bp->header; lp = lp->next)
            out.emplace_back(reinterpret_cast<const char *>(lp->text()),
                             static_cast<size_t>(lp->used));
        return out;
    }

    // The n-th line of bp, counted from 0 (the header past the last line).
    static Line *nthline(int n, const Buffer *bp = curbp) {
        Line *lp = bp->header->next;
        while (n-- > 0 && lp != bp->header) lp = lp->next;
        return lp;
    }

    // The index of lp in bp from 0 (the line count for the header), -1 when lp is not
    // in bp.
    static int lineindex(const Line *lp, const Buffer *bp = curbp) {
        int i = 0;
        for (const Line *p = bp->header->next; p != bp->header; p = p->next, ++i)
            if (p == lp) return i;
        return lp == bp->header ? i : -1;
    }

    // Puts wp at the bottom of the window list and counts it as one of its buffer's.
    static Window *linkwindow(Window *wp) {
        wp->next = nullptr;
        Window **link = &wheadp;
        while (*link != nullptr) link = &(*link)->next;
        *link = wp;
        ++wp->buffer->windows;
        return wp;
    }

    // The number of windows on the screen.
    static int windows() {
        int n = 0;
        for (const Window *wp = wheadp; wp != nullptr; wp = wp->next) ++n;
        return n;
    }

    // The number of entries in the key binding table.
    static int bindings() {
        int n = 0;
        while (keytable[n].function != nullptr) ++n;
        return n;
    }

    // The whole kill buffer as bytes.
    static std::string killtext() {
        std::string out;
        for (const KillChunk *kp = killhead; kp != nullptr; kp = kp->next)
            out.append(reinterpret_cast<const char *>(kp->text),
                       static_cast<size_t>(kp == killtail ? kused : KILL_CHUNK));
        return out;
    }

    // Runs the start-up handling of the command line "morvane" followed by args.
    static void start(std::vector<std::string> args) {
        args.insert(args.begin(), "morvane");
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        editargs(static_cast<int>(args.size()), argv.data());
    }

    // Appends key bytes (a byte above 127 as itself) or one key value to the script.
    static void keys(const std::string &bytes) { testkeys(bytes.c_str()); }
    static void key(int value) { testkey(value); }

    // Appends the bytes to the script and runs the command loop until every scripted
    // key has been read (the pass that finds no key left is abandoned).
    static void run(const std::string &bytes = "") {
        keys(bytes);
        try {
            for (;;) editstep();
        } catch (const TestKeysExhausted &) {
        }
    }

    // The bytes written to the test terminal since the set-up or the last clear.
    static const std::string &output() { return testoutput(); }
    static void clearoutput() { testclear(); }

    // TRUE when text was written to the terminal since the set-up or the last clear.
    static bool shown(const std::string &text) { return output().find(text) != std::string::npos; }

    // Bytes without the escape sequences of the ansi driver (ESC [, parameters, a final
    // byte), so that a message and the text echoed after it read as one.
    static std::string plain(const std::string &bytes) {
        std::string out;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                i += 2;
                while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
                continue;
            }
            out += bytes[i];
        }
        return out;
    }

    // TRUE when text was written to the terminal, escape sequences ignored.
    static bool shownplain(const std::string &text) {
        return plain(output()).find(text) != std::string::npos;
    }

  private:
    int rows_, cols_;
};

// A fresh editor and a private temporary directory, made afresh by every SetUp, for the
// files a test reads and writes.
class FilesTest : public EditorTest, protected ScratchDir {
  protected:
    FilesTest() : ScratchDir(false) {}

    void SetUp() override {
        EditorTest::SetUp();
        make();
    }

    void TearDown() override {
        remove();
        EditorTest::TearDown();
    }

    // The inode of the file at p, 0 when there is none.
    static ino_t inode(const std::string &p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};
