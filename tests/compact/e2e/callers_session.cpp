// morvane30 as its callers see it: an install to a prefix that is moved afterwards runs
// and charts its keys on F1; "+N" and "+" before the file name as less and git pass
// them; the exit status of a quit with an argument, which lets git abandon a commit; a
// stop and continue under job control.
#include "harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The contents of the file at path ("" when it is missing).
std::string readfile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Callers, MovedInstallChartsTheKeysOnF1) {
    e2e::MovedInstall inst;
    EXPECT_EQ(inst.files,
              (std::vector<std::string>{"bin/morvane", "bin/morvane30", "share/man/man1/morvane.1",
                                        "share/man/man1/morvane30.1", "share/morvane/quorl.hlp"}));
    e2e::Options o;
    o.argv = {inst.prefix + "/bin/morvane30"};
    e2e::Session s(o);
    ASSERT_TRUE(s.wait_text("Morvane")) << s.screen();
    s.keys("FN;");
    EXPECT_TRUE(s.wait_row(21, "F1              display-bindings")) << s.screen();
    EXPECT_TRUE(s.wait_row(11, "Rubout          back-del-char")) << s.screen();
}

// The sessions below start from a shell that writes the file into the session's HOME,
// its working directory, and then becomes the editor.
TEST(Callers, PlusLineBeforeTheFileGoesToThatLine) {
    const struct {
        std::vector<std::string> args;
        int row; // where the cursor must stand, at column 0
        std::string line;
    } cases[] = {
        {{"+20", "f"}, 19, "20"},
        {{"+", "f"}, -1, "30"},
        {{"+5", "+9", "f"}, 8, "9"},
        // After the file name it is no file name and goes nowhere.
        {{"f", "+7"}, 0, "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string cmd = std::string("seq 30 >f; exec '") + MORVANE30_BIN + "'";
        for (const std::string &a : c.args) cmd += " '" + a + "'";
        e2e::Options o;
        o.argv = {"/bin/sh", "-c", cmd};
        e2e::Session s(o);
        ASSERT_TRUE(s.wait_text("File:f")) << s.screen();
        EXPECT_TRUE(s.wait_until([&] {
            const auto [row, col] = s.cursor();
            return col == 0 && (c.row < 0 || row == c.row) && s.row(row) == c.line;
        })) << s.screen();
    }
}

TEST(Callers, QuitWithAnArgumentExitsWithIt) {
    const struct {
        const char *name;
        const char *keys;
        int status;
    } cases[] = {
        {"NoArgument", "^X^C", 0},
        {"OneAbandonsTheChange", "x ^U 1 ^X^C", 1},
        {"Zero", "x ^U 0 ^X^C", 0},
        {"Largest", "^U 2 5 5 ^X^C", 255},
        {"TooLargeIsOne", "^U 2 5 6 ^X^C", 1},
        {"NegativeIsOne", "^U - 3 ^X^C", 1},
        {"UniversalArgumentIsFour", "x ^U ^X^C", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        e2e::Options o;
        o.argv = {"/bin/sh", "-c", std::string("echo a >f; exec '") + MORVANE30_BIN + "' f"};
        e2e::Session s(o);
        ASSERT_TRUE(s.wait_text("File:f")) << s.screen();
        s.keys(c.keys);
        e2e::expectleft(s, c.status);
        EXPECT_EQ(readfile(s.path("f")), "a\n");
    }
}

TEST(Callers, GitCommitAbandonedWithAnArgumentMakesNoCommit) {
    e2e::expectcommits(MORVANE30_BIN, "\x15");
}

TEST(Callers, StopHandsTheTerminalBackAndContinueRepaints) {
    // By SIGTSTP the editor gives the terminal back itself; after SIGSTOP the job shell
    // puts its own modes back, and the editor must take raw mode again on SIGCONT.
    for (bool bysigstop : {false, true}) {
        SCOPED_TRACE(bysigstop ? "SIGSTOP" : "SIGTSTP");
        e2e::Options o;
        o.argv = {e2e::jobshell(), "/bin/sh", "-c",
                  std::string("echo stop and go >f; exec '") + MORVANE30_BIN + "' f"};
        e2e::Session s(o);
        e2e::expectstopcontinuequit(s, "stop and go", bysigstop, "^U");
        EXPECT_EQ(readfile(s.path("f")), "stop and go\n");
    }
}

} // namespace
