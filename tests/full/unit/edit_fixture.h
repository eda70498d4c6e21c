// The editing-command tests' view of the editor: text written with markers for dot
// and mark, commands run by name with the command flags handled as the command loop
// handles them, and a second window on the current buffer.
//
// Marked text: every line ends with '\n', '|' is dot and '@' the mark. Markers after
// the final '\n' stand at the end of the buffer, so "ab\n|" has dot at the end of the
// buffer while "ab\n|\n" has it on an empty second line.
#pragma once

#include "editor_fixture.h"

#include <string>

class EditTest : public EditorTest {
  protected:
    using EditorTest::EditorTest;

    // Replaces the current buffer's text by marked text (dot at the start when there is
    // no dot marker).
    void put(const std::string &marked) {
        size_t end = marked.rfind('\n');
        std::string body = end == std::string::npos ? "" : marked.substr(0, end);
        std::string tail = end == std::string::npos ? marked : marked.substr(end + 1);
        settext(body, '|', '@');
        if (tail.find('|') != std::string::npos) {
            curwp->dot_line = curbp->header;
            curwp->dot_offset = 0;
        }
        if (tail.find('@') != std::string::npos) {
            curwp->mark_line = curbp->header;
            curwp->mark_offset = 0;
        }
        if (marked.find('|') == std::string::npos) {
            curwp->dot_line = curbp->header->next;
            curwp->dot_offset = 0;
        }
        curwp->flags = 0;
    }

    // The current buffer's text with the markers of wp's dot and mark.
    static std::string show(const Window *wp = curwp) {
        std::string s;
        const Line *hp = curbp->header;
        const Line *lp = hp->next;
        for (;; lp = lp->next) {
            int used = lp == hp ? 0 : lp->used;
            const char *p = reinterpret_cast<const char *>(lp->text());
            for (int i = 0; i <= used; ++i) {
                if (wp->dot_line == lp && wp->dot_offset == i) s += '|';
                if (wp->mark_line == lp && wp->mark_offset == i) s += '@';
                if (i < used) s += p[i];
            }
            if (lp == hp) break;
            s += '\n';
        }
        return s;
    }

    // Runs the command called name with (f, n) as execute runs a bound command: thisflag
    // cleared before, copied to lastflag after.
    static int cmd(const char *name, int f = FALSE, int n = 1) {
        CommandFn fn = symlookup(name);
        EXPECT_NE(fn, nullptr) << name;
        if (fn == nullptr) return -1;
        thisflag = 0;
        int s = fn(f, n);
        lastflag = thisflag;
        return s;
    }

    // TRUE when text was written to the terminal since the last clearoutput.
    static bool wrote(const std::string &text) { return output().find(text) != std::string::npos; }

    // The text of the kill buffer.
    static std::string killed() {
        std::string s;
        for (const KillChunk *kp = killhead; kp != nullptr; kp = kp->next)
            s.append(reinterpret_cast<const char *>(kp->text),
                     static_cast<size_t>(kp == killtail ? kused : KILL_CHUNK));
        return s;
    }

    // A second window at the bottom of the window list showing the current buffer
    // with the current window's dot and mark; the fixture frees it with the others.
    static Window *addwindow() {
        Window *wp = new Window(*curwp);
        wp->next = nullptr;
        Window **link = &wheadp;
        while (*link != nullptr) link = &(*link)->next;
        *link = wp;
        ++curbp->windows;
        return wp;
    }

    // The n-th line of the current buffer from 0 (the header past the last line).
    static Line *nth(int n) {
        Line *lp = curbp->header->next;
        while (n-- > 0 && lp != curbp->header) lp = lp->next;
        return lp;
    }
};
