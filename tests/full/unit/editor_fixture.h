// A fresh editor for every test: the test terminal of a chosen size, the buffer "main"
// in one window, default bindings, modes and flags, an empty kill buffer and no
// keyboard macro. Tests put text in with a dot marker, feed keys to the test terminal,
// run the command loop until the keys are used up, and read back the text, dot and the
// bytes written to the terminal.
//
// Use it directly (TEST_F(EditorTest, ...)) for an 80 x 24 terminal, or derive a
// fixture that passes another size to the constructor.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"
#include "window/window.h"

class EditorTest : public ::testing::Test {
  protected:
    explicit EditorTest(int rows = 24, int cols = 80) : rows_(rows), cols_(cols) {}

    void SetUp() override {
        static KeyBinding defaults[NBINDS];
        static bool opened = false;
        freeall();
        ttselect_test(rows_, cols_);
        if (!opened) {
            std::memcpy(defaults, keytable, sizeof defaults);
            vtinit();
            opened = true;
        } else {
            std::memcpy(keytable, defaults, sizeof keytable);
            terminal.open();
            terminal.key_open();
            vtresize(rows_, cols_);
        }
        resetglobals();
        edinit("main");
        testclear();
    }

    void TearDown() override { freeall(); }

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
        curwp->flags = WIN_HARD | WIN_MODE;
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

  private:
    // The n-th line of the current buffer, counted from 0 (the header past the end).
    static Line *nthline(int n) {
        Line *lp = curbp->header->next;
        while (n-- > 0 && lp != curbp->header) lp = lp->next;
        return lp;
    }

    // Frees every window and buffer and empties the kill buffer.
    static void freeall() {
        while (wheadp != nullptr) {
            Window *wp = wheadp;
            wheadp = wp->next;
            wp->buffer->windows = 0;
            delete wp;
        }
        curwp = nullptr;
        while (bheadp != nullptr) {
            bheadp->flags &= ~BUF_CHANGED;
            freebuffer(bheadp);
        }
        curbp = nullptr;
        blistp = nullptr;
        savedwin = nullptr;
        kdelete();
    }

    // Puts every global the editor's start values.
    static void resetglobals() {
        thisflag = lastflag = 0;
        metakey = KEY_CTRL | '[';
        ctlxkey = KEY_CTRL | 'X';
        argkey = KEY_CTRL | 'U';
        abortkey = KEY_CTRL | 'G';
        kbdpos = kbdstop = kbdcount = 0;
        kbdstate = KBD_STOP;
        asave = acount = 256;
        restricted = false;
        lastkey = 0;
        quotekey = 0x11;
        disinp = true;
        discmd = TRUE;
        epresf = FALSE;
        sgarbf = TRUE;
        global_fore = 7;
        global_back = 0;
        gmode = 0;
        fillcol = 72;
        tabsize = 0;
        curgoal = 0;
    }

    int rows_, cols_;
};
