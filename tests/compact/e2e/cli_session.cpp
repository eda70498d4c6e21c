// The program started from a shell in a terminal with one of its standard streams
// redirected: it refuses with one line on standard error and exit status 1, and writes
// nothing to the terminal; --version answers on standard output wherever it stands.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

const e2e::Redirection redirections[] = {
    {"OutputNotATerminal", "f >out 2>err", "", "morvane30: not a terminal\n", 1},
    {"InputNotATerminal", "f </dev/null 2>err", "", "morvane30: not a terminal\n", 1},
    {"Version", "--version >out 2>err", "Morvane version 30\nCompact editor, Linux build\n", "", 0},
    {"VersionAfterAFile", "f --version >out 2>err",
     "Morvane version 30\nCompact editor, Linux build\n", "", 0},
};

class Redirected : public testing::TestWithParam<e2e::Redirection> {};

TEST_P(Redirected, AnswersWithoutTouchingTheTerminal) {
    e2e::expectredirected(MORVANE30_BIN, GetParam());
}

INSTANTIATE_TEST_SUITE_P(CommandLine, Redirected, testing::ValuesIn(redirections),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
