// The binding list of describe-bindings and apropos, and the help command.
#include "help_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "window/window.h"

namespace {

// Both helpers parse what lines() returns at the moment of the call, so desbind or apro has to run
// first and leave the list in the current buffer.
class BindingList : public EditorTest {
  protected:
    // The lines of the command name: its own line and the key lines after it.
    static std::vector<std::string> entry(const std::string &name) {
        // An absent command gives an empty vector, which differs from the expected lines, so a
        // missing entry fails the comparison in the caller.
        const std::vector<std::string> all = lines();
        std::vector<std::string> out;
        for (size_t i = 0; i < all.size() && out.empty(); ++i) {
            const std::string &l = all[i];
            // Matching the start of the line is not enough, since one command name may begin
            // another. The name has to end at the line's end or at a blank, except that a name of
            // 25 characters fills the column and its key follows directly, as in
            // "delete-previous-character^H".
            const bool named =
                l.compare(0, name.size(), name) == 0 &&
                (l.size() == name.size() || l[name.size()] == ' ' || name.size() >= 25);
            if (!named) continue;
            // The inner loop advances the same index over the indented key lines. The outer loop
            // then ends because the result is no longer empty.
            out.push_back(l);
            while (++i < all.size() && !all[i].empty() && all[i][0] == ' ') out.push_back(all[i]);
        }
        return out;
    }
    // The command names the list shows, in order.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const std::string &l : lines()) {
            if (l.empty() || l[0] == ' ') continue;
            // A name of 25 characters has no blank behind it, so it comes back with its key still
            // attached. Callers can therefore compare only the start of such an element.
            const size_t end = l.find(' ');
            out.push_back(end == std::string::npos ? l : l.substr(0, end));
        }
        return out;
    }
};

// Keys start in column 25. The first key shares the line with the name, and each further key has a
// line of its own behind this indent.
const std::string PAD25(25, ' ');

TEST_F(BindingList, LinesAsLaidOut) {
    settext("some |text");
    ASSERT_EQ(desbind(FALSE, 1), TRUE);
    EXPECT_NE(output().find("[Building binding list]"), std::string::npos);
    // The lines are compared exactly, trailing blanks included: "M- " is Meta with the space key,
    // so its last blank belongs to the key. A command without keys is its bare name, with no
    // padding.
    const struct {
        const char *name;
        std::vector<std::string> lines;
    } cases[] = {
        {"abort-command", {"abort-command            ^G"}},
        {"set-mark", {"set-mark                 M- ", PAD25 + "M-."}},
        {"redraw-display", {"redraw-display           M-^L", PAD25 + "M-!"}},
        {"grow-window", {"grow-window              ^X^", PAD25 + "^XZ"}},
        {"forward-character", {"forward-character        ^F", PAD25 + "FNM"}},
        {"clear-message-line", {"clear-message-line"}},
        {"describe-bindings", {"describe-bindings"}},
        // A name of 25 characters gets no padding.
        {"delete-previous-character", {"delete-previous-character^H", PAD25 + "\x7f"}},
        {"nop", {"nop                      M-FNC", PAD25 + "M-FNR"}},
    };
    for (const auto &c : cases) EXPECT_EQ(entry(c.name), c.lines) << c.name;

    // One line per command, in table order, starting with its name.
    const std::vector<std::string> got = names();
    size_t i = 0;
    for (const NameBinding *nb = nametable; nb->name[0] != '\0'; ++nb, ++i) {
        // This has to be an assertion that stops the test, because got[i] is read next. The check
        // after the loop catches surplus names in the list.
        ASSERT_LT(i, got.size());
        // With position 0, rfind tests only whether the line starts with the name, which allows
        // for a key still attached to it.
        EXPECT_EQ(got[i].rfind(nb->name, 0), 0u) << got[i] << " for " << nb->name;
    }
    EXPECT_EQ(i, got.size());
    EXPECT_EQ(lines().front(), "abort-command            ^G");
}

TEST_F(BindingList, ShownInASplitWindowAsAViewBuffer) {
    settext("some |text");
    // Saved first, because desbind makes the list the current buffer.
    Buffer *mainbp = curbp;
    ASSERT_EQ(desbind(FALSE, 1), TRUE);
    EXPECT_EQ(windows(), 2);
    EXPECT_STREQ(curbp->name, "Binding list");
    EXPECT_EQ(curwp->buffer, curbp);
    EXPECT_EQ(curbp->modes, VIEW);
    EXPECT_EQ(curbp->flags & (BUF_CHANGED | BUF_INVISIBLE), 0);
    EXPECT_EQ(curbp->windows, 1);
    EXPECT_EQ(curwp->dot_line, curbp->header->next);
    EXPECT_EQ(curwp->dot_offset, 0);
    EXPECT_EQ(curwp->mark_line, nullptr);
    EXPECT_EQ(mainbp->windows, 1);
    for (const Window *wp = wheadp; wp != nullptr; wp = wp->next) EXPECT_TRUE(wp->flags & WIN_MODE);
    // The other window still shows main with its dot.
    const Window *other = wheadp == curwp ? curwp->next : wheadp;
    EXPECT_EQ(other->buffer, mainbp);
    // The dot was set behind "some ", five characters into the line.
    EXPECT_EQ(other->dot_offset, 5);
    run("x");
    EXPECT_NE(output().find("[Key illegal in VIEW mode]"), std::string::npos);
}

// The list follows the binding table: its order after a removal, and a key unbound.
TEST_F(BindingList, RebuiltFromTheTableEveryTime) {
    ASSERT_EQ(desbind(FALSE, 1), TRUE);
    ASSERT_EQ(keyremove(0x014C), TRUE);
    // Removing M-space and setting it again moves it behind M-. in the table, so the two keys of
    // set-mark change places in the new list.
    ASSERT_EQ(keyremove(0x0220), TRUE);
    ASSERT_EQ(keyset(0x0220, setmark), TRUE);
    ASSERT_EQ(desbind(FALSE, 1), TRUE);
    // The window of the first list stays open and the second call splits again: main, the old list
    // window and the new one.
    EXPECT_EQ(windows(), 3);
    EXPECT_EQ(entry("set-mark"),
              (std::vector<std::string>{"set-mark                 M-.", PAD25 + "M- "}));
    EXPECT_EQ(entry("clear-and-redraw"), std::vector<std::string>{"clear-and-redraw"});
    EXPECT_EQ(bfind("Binding list", false, 0), curbp);
    // The window that showed the old list shows the new one from its first line.
    int showing = 0;
    for (const Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->buffer != curbp) continue;
        EXPECT_EQ(wp->top_line, curbp->header->next);
        ++showing;
    }
    EXPECT_EQ(showing, 2);
}

TEST_F(BindingList, NoRoomForTheWindow) {
    while (curwp->rows >= 3) ASSERT_EQ(splitwind(FALSE, 1), TRUE);
    // The current window now has fewer than three rows, too few to split. The failed call may
    // leave neither a new window nor a list buffer behind.
    const int before = windows();
    EXPECT_EQ(desbind(FALSE, 1), FALSE);
    EXPECT_EQ(windows(), before);
    EXPECT_EQ(bfind("Binding list", false, 0), nullptr);
}

TEST_F(BindingList, AproposListsTheNamesContainingTheText) {
    // The match is case-sensitive: "Window" finds nothing, yet apro still returns TRUE and shows
    // an empty list.
    const struct {
        const char *reply;
        std::vector<const char *> listed;
        std::vector<const char *> missing;
    } cases[] = {
        {"window",
         {"delete-other-windows", "delete-window", "grow-window", "next-window",
          "split-current-window"},
         {"clear-and-redraw", "abort-command"}},
        {"Window", {}, {"delete-window"}},
        {"-key",
         {"bind-to-key", "describe-key", "unbind-key", "set-encryption-key"},
         {"describe-bindings"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        // Each case gets a fresh editor, and the last one is left for the framework's own
        // TearDown.
        TearDown();
        SetUp();
        keys(std::string(c.reply) + "\r");
        ASSERT_EQ(apro(FALSE, 1), TRUE);
        EXPECT_STREQ(curbp->name, "Binding list");
        const std::vector<std::string> got = names();
        for (const std::string &n : got) EXPECT_NE(n.find(c.reply), std::string::npos) << n;
        for (const char *n : c.listed)
            EXPECT_NE(std::find(got.begin(), got.end(), n), got.end()) << n;
        for (const char *n : c.missing)
            EXPECT_EQ(std::find(got.begin(), got.end(), n), got.end()) << n;
        EXPECT_EQ(entry("unbind-key").size(), std::strstr("unbind-key", c.reply) ? 1u : 0u);
    }
    // This reads the list left by the last case, so "-key" has to stay at the end of the table.
    EXPECT_EQ(entry("bind-to-key"), std::vector<std::string>{"bind-to-key              M-K"});
}

TEST_F(BindingList, AproposWithoutAReply) {
    const struct {
        const char *keys;
        int result;
    } cases[] = {{"\r", FALSE}, {"\x07", ABORT}};
    // No reset is needed between these cases, since neither reply opens a window or changes the
    // buffer.
    for (const auto &c : cases) {
        keys(c.keys);
        EXPECT_EQ(apro(FALSE, 1), c.result);
        EXPECT_EQ(windows(), 1);
        EXPECT_STREQ(curbp->name, "main");
    }
}

// help reads quorl.hlp found by the search without HOME, once.
class HelpCommand : public HelpSearchTest {
  protected:
    // Whether a fixed data directory holds a help file, so that none can be missing.
    static bool installed() {
        for (const char *p : {MORVANE_DATADIR "/quorl.hlp", "/usr/local/share/morvane/quorl.hlp",
                              "/usr/share/morvane/quorl.hlp"})
            if (access(p, R_OK) == 0) return true;
        return false;
    }
};

TEST_F(HelpCommand, NotOnlineWhenOnlyHomeHasIt) {
    // The search would find an installed file and help would succeed.
    if (installed()) GTEST_SKIP() << "a help file is installed";
    writefile("home/quorl.hlp", "help from home\n");
    EXPECT_EQ(help(FALSE, 1), FALSE);
    EXPECT_TRUE(shownplain("[Help file is not online] M-X describe-bindings lists the keys"));
    EXPECT_EQ(windows(), 1);
    EXPECT_STREQ(curbp->name, "main");
}

TEST_F(HelpCommand, ShowsTheFileFoundInAViewBuffer) {
    const struct {
        const char *name;
        std::vector<const char *> files;
        const char *text;
    } cases[] = {
        {"AlongPath", {"b/quorl.hlp"}, "b/quorl.hlp"},
        {"CurrentDirectoryFirst", {"a/quorl.hlp", "work/quorl.hlp"}, "work/quorl.hlp"},
        {"FirstPathElement", {"a/quorl.hlp", "b/quorl.hlp"}, "a/quorl.hlp"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new tree, work/quorl.hlp of the second case would still be found first in the
        // third.
        TearDown();
        SetUp();
        settext("main |text");
        // Each file holds its own path, so the text shown tells which one the search chose.
        for (const char *f : c.files) writefile(f, std::string("help in\n") + f + "\n");
        ASSERT_EQ(help(FALSE, 1), TRUE);
        EXPECT_EQ(windows(), 2);
        EXPECT_STREQ(curbp->name, "quorl.hlp");
        EXPECT_EQ(text(), std::string("help in\n") + c.text);
        EXPECT_TRUE(curbp->modes & VIEW);
        EXPECT_TRUE(curbp->flags & BUF_INVISIBLE);
        for (const Window *wp = wheadp; wp != nullptr; wp = wp->next)
            EXPECT_TRUE(wp->flags & WIN_MODE);
    }
}

TEST_F(HelpCommand, ReusesTheBufferOnceRead) {
    writefile("a/quorl.hlp", "first\n");
    ASSERT_EQ(help(FALSE, 1), TRUE);
    Buffer *bp = curbp;
    // Closing the other windows and switching to main takes the help buffer off the screen without
    // deleting it, so the next help has to split again.
    ASSERT_EQ(onlywind(FALSE, 1), TRUE);
    keys("main\r");
    ASSERT_EQ(usebuffer(FALSE, 1), TRUE);
    ASSERT_STREQ(curbp->name, "main");
    // The file changes on disk between the calls. Seeing "first" again shows that the buffer was
    // reused and not read anew.
    writefile("a/quorl.hlp", "second\n");
    ASSERT_EQ(help(FALSE, 1), TRUE);
    EXPECT_EQ(curbp, bp);
    EXPECT_EQ(text(), "first");
    EXPECT_EQ(windows(), 2);
}

} // namespace
