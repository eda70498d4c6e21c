// The program started from a shell in a terminal with one of its standard streams
// redirected: it refuses with one line on standard error and exit status 1, and writes
// nothing to the terminal; --version answers on standard output wherever it stands.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

struct Redirection {
    const char *name;
    std::string args; // after the program name, redirections included
    std::string out;  // what the file "out" holds afterwards
    std::string err;  // what the file "err" holds afterwards
    int status;       // the program's exit status
};

const Redirection redirections[] = {
    {"OutputNotATerminal", "f >out 2>err", "", "morvane30: not a terminal\n", 1},
    {"InputNotATerminal", "f </dev/null 2>err", "", "morvane30: not a terminal\n", 1},
    {"Version", "--version >out 2>err", "Morvane version 30\nCompact editor, Linux build\n", "", 0},
    {"VersionAfterAFile", "f --version >out 2>err",
     "Morvane version 30\nCompact editor, Linux build\n", "", 0},
};

class Redirected : public testing::TestWithParam<Redirection> {};

TEST_P(Redirected, AnswersWithoutTouchingTheTerminal) {
    const Redirection &c = GetParam();
    e2e::Options o;
    o.argv = {"/bin/sh", "-c", std::string(": >out; exec '") + MORVANE30_BIN + "' " + c.args};
    e2e::Session s(o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), c.status);
    EXPECT_EQ(s.output(), "");
    EXPECT_TRUE(s.pty_echo());
    EXPECT_TRUE(s.pty_canonical());
    EXPECT_EQ(s.read_file("out"), c.out);
    EXPECT_EQ(s.read_file("err"), c.err);
    EXPECT_FALSE(s.file_exists("f"));
}

INSTANTIATE_TEST_SUITE_P(CommandLine, Redirected, testing::ValuesIn(redirections),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
