// Faults a user found in the shell commands and on the message line, seen in a real
// terminal: a failing filter that emptied the buffer without a word, messages written
// just before a full repaint and wiped by it, and the temporary files of a filter left
// behind when the editor was terminated while it asked a question.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::ANYWHERE;
using e2e::typed;

struct SessionCase {
    const char *name;
    Files files;                   // written to HOME, the working directory, first
    std::vector<std::string> args; // after the program name
    int rows;                      // terminal rows
    std::vector<e2e::Step> steps;
};

const SessionCase cases[] = {
    // A filter that fails keeps the text and says so, whether it wrote output or not.
    {"FilterFailingKeepsTheText",
     {{"f", "abc\n"}},
     {"f"},
     24,
     {{"^X# " + typed("tr a-z A-Z; exit 1") + " RET",
       {{0, "abc"}, {23, "[Execution failed]"}},
       ANYWHERE},
      {"^X# no-such-command RET", {{0, "abc"}, {23, "[Execution failed]"}}, ANYWHERE},
      {"^X# " + typed("kill -9 $$") + " RET", {{0, "abc"}, {23, "[Execution failed]"}}, ANYWHERE},
      // A command that succeeds with no output empties the buffer: that was asked for.
      {"^X# true RET", {{0, ""}, {23, "[Read 0 line]"}}, ANYWHERE}}},
    // Refusing to discard the changed text fails the filter; the message stays.
    {"FilterRefusedDiscardSaysSo",
     {{"f", "abc\n"}},
     {"f"},
     24,
     {{"X ^X# cat RET", {{23, "Discard changes [y/n]?"}}, ANYWHERE},
      {"n", {{0, "Xabc"}, {23, "[Execution failed]"}}, ANYWHERE},
      {"x", {{0, "Xxabc"}, {23, ""}}, ANYWHERE}}},
    // The window cannot hold the output: the refusal stays after the repaint.
    {"PipeCommandCannotSplitSaysSo",
     {},
     {},
     4,
     {{"^X@ " + typed("echo hi") + " RET", {{3, "Cannot split a 2 line window"}}, ANYWHERE}}},
    // The start-up file's error and the first file's summary outlive the first screen.
    {"StartupErrorStays",
     {{"quorl.rc", "frobnicate\n"}},
     {},
     24,
     {{"", {{23, "[No such Function]"}}}}},
    {"FirstFileSummaryStays",
     {{"f", "one\ntwo\n"}},
     {"f"},
     24,
     {{"", {{0, "one"}, {23, "[Read 2 lines]"}}}, {"x", {{0, "xone"}, {23, ""}}, {0, 1}}}},
};

void PrintTo(const SessionCase &c, std::ostream *os) {
    *os << c.name;
}

class FaultShellSessions : public ::testing::TestWithParam<SessionCase> {};

TEST_P(FaultShellSessions, Run) {
    const SessionCase &c = GetParam();
    ScratchDir home;
    home.writefiles(c.files);
    e2e::Options opts = e2e::morvane(c.args, home.dir(), {{"HOME", home.dir()}});
    opts.rows = c.rows;
    e2e::Session s(opts);
    // The first screen is checked by the steps: the message line may hold a message.
    ASSERT_TRUE(s.wait_text("Morvane 3.9")) << s.screen();
    e2e::runsteps(s, c.steps);
    e2e::expectrunning(s);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultShellSessions, ::testing::ValuesIn(cases), CaseName());

// Terminated while the filter asks "Discard changes", the editor leaves neither of its
// temporary files (one holds the unsaved text) in the temporary directory.
TEST(FaultShellSignals, TerminatedFilterLeavesNoTemporaryFiles) {
    ScratchDir home, tmp;
    home.writefiles({{"f", "secret\n"}});
    e2e::Session s(e2e::morvane({"f"}, home.dir(), {{"HOME", home.dir()}, {"TMPDIR", tmp.dir()}}));
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    e2e::runsteps(s, {{"X ^X# cat RET", {{23, "Discard changes [y/n]?"}}, ANYWHERE}});
    ASSERT_NE(tmp.listing(), "") << "the filter's files exist while it asks";
    s.signal(SIGTERM);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(tmp.listing(), "");
    e2e::expectrestored(s);
}

} // namespace
