// The program started from a shell in a terminal with one of its standard streams
// redirected: it refuses with one line on standard error and exit status 1, and writes
// nothing to the terminal; --version answers on standard output wherever it stands.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

const e2e::Redirection redirections[] = {
    {"OutputNotATerminal", "f >out 2>err", "", "morvane: not a terminal\n", 1},
    {"InputNotATerminal", "f </dev/null 2>err", "", "morvane: not a terminal\n", 1},
    {"VersionAfterAFile", "f --version >out 2>err", "morvane 3.9\n", "", 0},
};

class Redirected : public testing::TestWithParam<e2e::Redirection> {};

TEST_P(Redirected, AnswersWithoutTouchingTheTerminal) {
    e2e::expectredirected(MORVANE_BIN, GetParam());
}

INSTANTIATE_TEST_SUITE_P(CommandLine, Redirected, testing::ValuesIn(redirections),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
