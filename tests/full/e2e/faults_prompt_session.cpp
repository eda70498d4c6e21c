// Faults a user found at the prompts and in long runs, seen in a real terminal: a shell
// command too long for its reply cut and run, the start-up question cut so that neither
// the file's name nor "[y/n]?" shows, and loops that the abort key could not stop.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::ANYWHERE;

// A command file whose shell command is longer than the reply area: cut, it would run
// its first part (the touch) and not the rest.
TEST(FaultPrompts, LongShellCommandIsRefusedNotCut) {
    const std::string command = "shell-command \"touch ran; : " + std::string(300, 'x') + "\"\n";
    e2e::HomeSession h({{"long.rc", command}});
    ASSERT_TRUE(e2e::firstscreen(h.s)) << h.s.screen();
    e2e::runsteps(h.s, {{"M-x execute-file RET long.rc RET", {{23, "[Reply too long]"}}}});
    EXPECT_EQ(h.home.listing(), "long.rc ");
    e2e::expectrunning(h.s);
}

// The question about a start-up file on a long path is shortened in the middle: its
// start, the end of the path and "[y/n]?" stay on the message line.
TEST(FaultPrompts, LongStartupQuestionKeepsTheNameAndTheQuestion) {
    ScratchDir home;
    const std::string dir = "d" + std::string(150, 'e') + "/end-of-the-path";
    home.writefile(dir + "/quorl.rc", "insert-string ran\n");
    // A directory others may write: its start-up file is asked about before it runs.
    ASSERT_EQ(chmod(home.path(dir).c_str(), 0770), 0);
    e2e::Session s(e2e::morvane(
        {}, home.dir(), {{"HOME", home.dir()}, {"PATH", home.path(dir) + ":/usr/bin:/bin"}}));
    ASSERT_TRUE(s.wait_text("[y/n]?")) << s.screen();
    const std::string question = s.row(23);
    EXPECT_EQ(question.rfind("Run start-up file /", 0), 0u) << question;
    EXPECT_NE(question.find("..."), std::string::npos) << question;
    const std::string end = "end-of-the-path/quorl.rc [y/n]?";
    ASSERT_GE(question.size(), end.size());
    EXPECT_EQ(question.substr(question.size() - end.size()), end) << question;
    EXPECT_LE(question.size(), 79u);
    e2e::runsteps(s, {{"y", {{0, "ran"}}}});
    e2e::expectrunning(s);
}

struct AbortCase {
    const char *name;
    Files files;      // written to HOME first
    std::string keys; // start the long run
};

const AbortCase abortcases[] = {
    {"CommandFileLoop",
     {{"loop.rc", "*top\ninsert-string x\n!goto top\n"}},
     "M-x execute-file RET loop.rc RET"},
    {"KeyboardMacroCount", {}, "^X( x ^X) M-2 1 4 7 4 8 3 6 4 7 ^XE"},
    {"CountedNewLines", {}, "M-2 1 4 7 4 8 3 6 4 7 ^O"},
};

void PrintTo(const AbortCase &c, std::ostream *os) {
    *os << c.name;
}

class FaultAborts : public ::testing::TestWithParam<AbortCase> {};

// Each run would go on for hours; the abort key stops it with "[Aborted]", keeps what
// it did, and leaves $status FALSE; the editor then takes keys as usual.
TEST_P(FaultAborts, AbortKeyStopsTheRun) {
    const AbortCase &c = GetParam();
    e2e::HomeSession h(c.files);
    ASSERT_TRUE(e2e::firstscreen(h.s)) << h.s.screen();
    h.s.keys(c.keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    e2e::runsteps(h.s, {{"^G", {{23, "[Aborted]"}}},
                        {"M-> RET M-x execute-command-line RET insert-string SPC $status RET",
                         {{-1, "FALSE"}}}});
    e2e::expectrunning(h.s);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultAborts, ::testing::ValuesIn(abortcases), CaseName());

} // namespace
