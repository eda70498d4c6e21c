// The editing-command tests' view of the editor: text written with markers for dot
// and mark, commands run by name with the command flags handled as the command loop
// handles them, tables of commands run on marked text, and a second window on the
// current buffer.
//
// Marked text: every line ends with '\n', '|' is dot and '@' the mark. Markers after
// the final '\n' stand at the end of the buffer, so "ab\n|" has dot at the end of the
// buffer while "ab\n|\n" has it on an empty second line.
#pragma once

#include "editor_fixture.h"

#include <string>

// A command run on a marked text with some modes and scripted keys, and what it leaves:
// the marked text, the result and the kill buffer.
struct CommandCase {
    const char *command;
    int f, n;
    const char *before;
    const char *after;
    int result;
    const char *kill = "";
    int modes = 0;
    const char *keys = "";
};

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

    // Runs fn(f, n) as execute runs a bound command: thisflag cleared before, copied to
    // lastflag after.
    static int exec(CommandFn fn, int f = FALSE, int n = 1) {
        thisflag = 0;
        int s = fn(f, n);
        lastflag = thisflag;
        return s;
    }

    // Runs the command called name as execute runs it.
    static int cmd(const char *name, int f = FALSE, int n = 1) {
        CommandFn fn = symlookup(name);
        EXPECT_NE(fn, nullptr) << name;
        if (fn == nullptr) return -1;
        return exec(fn, f, n);
    }

    // Runs every case on a fresh kill buffer after a command that was not a kill, and
    // checks the result, the marked text and the kill buffer it leaves.
    template <size_t N> void runcases(const CommandCase (&cases)[N]) {
        for (const CommandCase &c : cases) {
            put(c.before);
            curbp->modes = c.modes;
            kdelete();
            lastflag = 0;
            keys(c.keys);
            std::string what =
                std::string(c.command) + " " + std::to_string(c.n) + " on \"" + c.before + "\"";
            EXPECT_EQ(cmd(c.command, c.f, c.n), c.result) << what;
            EXPECT_EQ(show(), c.after) << what;
            EXPECT_EQ(killtext(), c.kill) << what;
        }
    }

    // Runs the command called name with (f, n) on marked text in VIEW mode, the kill
    // buffer holding "k" and the key 'q' scripted: it fails with the message and a bell,
    // and leaves the text, the changed flag and the kill buffer as they were and the key
    // unread.
    void refusesinview(const char *name, const char *marked, int f = FALSE, int n = 1) {
        curbp->modes = 0;
        put(marked);
        curbp->modes = VIEW;
        kbdstate = KBD_STOP;
        kdelete();
        kinsert('k');
        keys("q");
        clearoutput();
        EXPECT_EQ(cmd(name, f, n), FALSE) << name;
        EXPECT_EQ(show(), marked) << name;
        EXPECT_EQ(killtext(), "k") << name;
        EXPECT_EQ(curbp->flags & BUF_CHANGED, 0) << name;
        EXPECT_TRUE(shown("[Key illegal in VIEW mode]")) << name;
        EXPECT_TRUE(shown("\x07")) << name;
        EXPECT_EQ(readkey(), 'q') << name << " must not read a key";
    }

    // A second window at the bottom of the window list showing the current buffer
    // with the current window's dot and mark; the fixture frees it with the others.
    static Window *addwindow() { return linkwindow(new Window(*curwp)); }
};

// The editing fixture in the C.UTF-8 locale, the C locale put back afterwards.
class EditUtf8 : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        encodinginit("C.UTF-8");
        ASSERT_TRUE(utf8mode);
    }
    void TearDown() override {
        EditTest::TearDown();
        encodinginit("C");
    }
};
