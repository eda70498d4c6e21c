// What a user sees of the macro language in a real terminal: a command run by name with
// completion, variables set with ^XA changing what later commands do, a command file
// from the home directory, macros and procedures stored by the start-up file and run
// from their keys, and the trace of debug mode.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::ANYWHERE;
using e2e::typed;

struct SessionCase {
    const char *name;
    Files files; // written to HOME first
    std::vector<e2e::Step> steps;
};

const SessionCase cases[] = {
    {"NamedCommandCompletes",
     {},
     {{"abc", {{0, "abc"}}, {0, 3}},
      {"M-x back", {{23, ": back"}}, ANYWHERE},
      // The space completes the only name starting so, and runs it at once.
      {"SPC", {{0, "abc"}, {23, ": backward-character"}}, {0, 2}},
      {"M-3 M-x backward-character RET", {{0, "abc"}}, {0, 0}}}},
    {"NamedCommandUnknown", {}, {{"M-x frob RET", {{23, "[No such function]"}}, ANYWHERE}}},
    {"SetFillColumnThenFill",
     {},
     {{typed("aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj"),
       {{0, "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj"}},
       ANYWHERE},
      {"^XA", {{23, "Variable to set:"}}, ANYWHERE},
      {"$fillcol RET", {{23, "Value:"}}, ANYWHERE},
      {"20 RET M-Q",
       {{0, "aaaaa bbbbb ccccc"}, {1, "ddddd eeeee fffff"}, {2, "ggggg hhhhh iiiii"}, {3, "jjjjj"}},
       ANYWHERE}}},
    {"SetColumnMovesTheCursor",
     {},
     {{"abcdef ^XA $curcol RET 2 RET", {{0, "abcdef"}}, {0, 2}},
      {"^XA %n RET 3 RET M-x execute-command-line RET " + typed("%n forward-character") + " RET",
       {{0, "abcdef"}},
       {0, 5}}}},
    {"ExecuteFileFromHome",
     {{"cmds.rc", "; inserts two lines\ninsert-string hello~nworld\n"}},
     {{"M-x execute-file RET cmds.rc RET", {{0, "hello"}, {1, "world"}}, {1, 5}}}},
    {"StartupFileStoresMacroAndProcedure",
     {{"quorl.rc", "1 store-macro\n  insert-string shifted\n!endm\n"
                   "store-procedure hi\n  insert-string -there\n!endm\n"}},
     {{"", {{0, ""}}, {0, 0}},
      {"", {{0, "shifted"}}, {0, 7}, "\x1b[1;2P"}, // Shift+F1
      {"M-^E hi RET", {{0, "shifted-there"}}, {0, 13}},
      {"M-x run RET hi RET", {{0, "shifted-there-there"}}, {0, 19}}}},
    {"DebugTraceWaitsForAKey",
     {{"trace.rc", "set $debug TRUE\ninsert-string 50%\nset $debug FALSE\n"}},
     {{"M-x execute-file RET trace.rc RET", {{23, "(((TRUE:$debug:TRUE)))"}}, ANYWHERE},
      {"SPC", {{23, "<<<trace.rc:0:insert-string 50%>>>"}}, ANYWHERE},
      {"SPC", {{0, "50%"}, {23, "<<<trace.rc:0:set $debug FALSE>>>"}}, ANYWHERE},
      {"SPC x", {{0, "50%x"}}, {0, 4}}}},
};

void PrintTo(const SessionCase &c, std::ostream *os) {
    *os << c.name;
}

class MacroSessions : public ::testing::TestWithParam<SessionCase> {};

TEST_P(MacroSessions, Run) {
    const SessionCase &c = GetParam();
    // The home directory holds the files before the editor looks for its start-up file.
    ScratchDir home;
    home.writefiles(c.files);
    e2e::Session s(e2e::morvane({}, home.dir(), {{"HOME", home.dir()}}));
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    e2e::runsteps(s, c.steps);
    e2e::expectrunning(s);
}

INSTANTIATE_TEST_SUITE_P(Macro, MacroSessions, ::testing::ValuesIn(cases), CaseName());

} // namespace
