// morvane as its callers see it: an install to a prefix that is moved afterwards still
// finds its help file; "+N" and "+" as less and git pass them; the exit status of a
// leave with an argument, which lets git abandon a commit; a stop and continue under
// job control.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// The numbered lines 1 to n, each ending in a newline.
std::string numbered(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += std::to_string(i) + "\n";
    return s;
}

TEST(Callers, MovedInstallFindsItsHelpFile) {
    e2e::MovedInstall inst;
    EXPECT_EQ(inst.files,
              (std::vector<std::string>{"bin/morvane", "bin/morvane30", "share/man/man1/morvane.1",
                                        "share/man/man1/morvane30.1", "share/morvane/quorl.hlp"}));
    // A first line of its own shows that the help comes from this install.
    const std::string help = inst.prefix + "/share/morvane/quorl.hlp";
    std::ifstream in(help, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::ofstream(help, std::ios::binary | std::ios::trunc) << "the moved install's help\n" << text;
    for (const char *key : {"M-?", "FN;"}) {
        SCOPED_TRACE(key);
        e2e::Options o;
        o.argv = {inst.prefix + "/bin/morvane"};
        e2e::Session s(o);
        ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
        s.keys(key);
        EXPECT_TRUE(s.wait_text("the moved install's help")) << s.screen();
        EXPECT_TRUE(s.wait_text("== quorl.hlp ==")) << s.screen();
    }
}

TEST(Callers, HelpNotFoundNamesTheBindingList) {
    e2e::Session s(e2e::morvane());
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    s.keys("FN;");
    EXPECT_TRUE(s.wait_row(23, "[Help file is not online] M-X describe-bindings lists the keys"))
        << s.screen();
}

TEST(Callers, PlusLineGoesToThatLineOfTheFirstFile) {
    const struct {
        std::vector<std::string> args;
        std::string line; // the text of the line the cursor must stand on
    } cases[] = {
        {{"+20", "f"}, "20"},          {{"f", "+7"}, "7"},      {{"+", "f"}, "30"},
        {{"+", "-v", "f", "g"}, "30"}, {{"+3", "g", "f"}, "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        e2e::HomeSession h({{"f", numbered(30)}, {"g", numbered(5)}}, c.args);
        ASSERT_TRUE(e2e::firstscreen(h.s)) << h.s.screen();
        EXPECT_TRUE(h.s.wait_until([&] {
            return h.s.cursor().second == 0 && h.s.row(h.s.cursor().first) == c.line;
        })) << e2e::where(h.s);
    }
}

TEST(Callers, LeavingWithAnArgumentExitsWithIt) {
    const struct {
        const char *name;
        const char *keys;
        int status;
        const char *file; // the file afterwards
    } cases[] = {
        {"NoArgument", "^X^C", 0, "a\n"},
        {"OneAbandonsTheChange", "x ESC 1 ^X^C", 1, "a\n"},
        {"Zero", "x ESC 0 ^X^C", 0, "a\n"},
        {"Largest", "ESC 2 5 5 ^X^C", 255, "a\n"},
        {"TooLargeIsOne", "ESC 2 5 6 ^X^C", 1, "a\n"},
        {"NegativeIsOne", "ESC - 3 ^X^C", 1, "a\n"},
        {"UniversalArgumentIsFour", "^U ^X^C", 4, "a\n"},
        {"QuickExitSavesAndExitsZero", "x ESC 7 M-Z", 0, "xa\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        e2e::HomeSession h({{"f", "a\n"}}, {"f"});
        ASSERT_TRUE(h.s.wait_text("== f ==")) << h.s.screen();
        h.s.keys(c.keys);
        e2e::expectleft(h.s, c.status);
        EXPECT_EQ(h.home.readfile("f"), c.file);
    }
}

TEST(Callers, GitCommitAbandonedWithAnArgumentMakesNoCommit) {
    e2e::expectcommits(MORVANE_BIN, "\x1b");
}

TEST(Callers, StopHandsTheTerminalBackAndContinueRepaints) {
    // By SIGTSTP the editor gives the terminal back itself; after SIGSTOP the job shell
    // puts its own modes back, and the editor must take raw mode again on SIGCONT.
    for (bool bysigstop : {false, true}) {
        SCOPED_TRACE(bysigstop ? "SIGSTOP" : "SIGTSTP");
        ScratchDir home;
        home.writefile("f", "stop and go\n");
        e2e::Options o;
        o.argv = {e2e::jobshell(), MORVANE_BIN, "f"};
        o.cwd = home.dir();
        o.env = {{"HOME", home.dir()}};
        e2e::Session s(o);
        e2e::expectstopcontinuequit(s, "stop and go", bysigstop, "ESC");
        EXPECT_EQ(home.readfile("f"), "stop and go\n");
    }
}

} // namespace
