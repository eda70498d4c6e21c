// Faults a user found in the macro language, help and restricted mode, seen in a real
// terminal: a command line or an evaluation nested without end, a command file or the
// help file read over a buffer being edited, $cfname and execute-file slipping past -r,
// and a nameless buffer that made the next rename spin. Each session runs to a live editor with
// nothing reported by the sanitizers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::ANYWHERE;
using e2e::modeline;
using e2e::typed;

// 400 nested additions of 1 to 0: far deeper than any evaluation may nest.
std::string deepsum() {
    std::string line = "set %x ";
    for (int i = 0; i < 400; ++i) line += "&add 1 ";
    return line + "0\ninsert-string %x\n";
}

struct SessionCase {
    const char *name;
    Files files;                   // written to HOME, the working directory, first
    std::vector<std::string> args; // after the program name
    std::vector<e2e::Step> steps;
    Files after = {};         // files that must then hold exactly these bytes
    std::string listing = ""; // when given, the names HOME must then hold
};

const SessionCase cases[] = {
    // The line runs itself: the editor used to die of a stack overflow.
    {"CommandLineRunningItselfStops",
     {{"loop.rc", "set %l \"execute-command-line %l\"\nexecute-command-line %l\n"}},
     {},
     {{"M-x execute-file RET loop.rc RET", {{23, "%Macros nested too deeply"}}, ANYWHERE},
      {"x", {{0, "x"}, {23, ""}}, {0, 1}}}},
    // The sum used to come out as 255, with no word of what went wrong.
    {"EvaluationTooDeepSaysSo",
     {{"sum.rc", deepsum()}},
     {},
     {{"M-x execute-file RET sum.rc RET", {{0, ""}, {23, "%Macros nested too deeply"}}, {0, 0}}}},
    // The command file of the same base name runs in a buffer of its own: the edited
    // notes.txt is neither read over nor renamed, and saves to its own file.
    {"ExecuteFileLeavesTheEditedBufferAlone",
     {{"notes.txt", "my notes\n"}, {"other/notes.txt", "insert-string ran\n"}},
     {"notes.txt"},
     {{"X", {{0, "Xmy notes"}}, {0, 1}},
      {"M-x execute-file RET other/notes.txt RET",
       {{0, "Xranmy notes"}, {22, modeline(true, "notes.txt", "notes.txt")}},
       {0, 4}},
      {"^X^S",
       {{22, modeline(false, "notes.txt", "notes.txt")}, {23, "[Wrote 1 line]"}},
       ANYWHERE}},
     {{"notes.txt", "Xranmy notes\n"}, {"other/notes.txt", "insert-string ran\n"}}},
    // -r refuses change-file-name; setting $cfname is the same rename.
    {"RestrictedRefusesSettingCfname",
     {{"f", "abc\n"}},
     {"-r", "f"},
     {{"^XA $cfname RET evil RET", {{23, "[That command is RESTRICTED]"}}, ANYWHERE},
      {"z ^X^S", {{22, modeline(false, "f", "f")}, {23, "[Wrote 1 line]"}}, ANYWHERE}},
     {{"f", "zabc\n"}},
     "f "},
    // -r refuses execute-file before its prompt, as every command reading a named file.
    {"RestrictedRefusesExecuteFile",
     {{"cmds.rc", "insert-string ran\n"}},
     {"-r"},
     {{"M-x execute-file RET", {{0, ""}, {23, "[That command is RESTRICTED]"}}, ANYWHERE},
      {"cmds.rc RET", {{0, "cmds.rc"}}, ANYWHERE}}},
    // Help reads the help file (here the user's own quorl.hlp) into a buffer of its own:
    // the edited buffer of that name stays visible and changed, so leaving asks.
    {"HelpLeavesAChangedQuorlHlpAlone",
     {{"quorl.hlp", "mine\n"}},
     {"quorl.hlp"},
     {{"X", {{0, "Xmine"}}, {0, 1}},
      {"M-?", {{0, "mine"}, {11, "Xmine"}}, {0, 0}},
      {"^X^C", {{23, "Modified buffers exist. Leave anyway [y/n]?"}}, ANYWHERE},
      {"n ^XO", {{11, "Xmine"}, {22, modeline(true, "quorl.hlp", "quorl.hlp")}}, ANYWHERE}}},
    // An empty name from a command line is refused; the second rename used to spin at
    // full speed forever on the nameless first buffer.
    {"NameBufferEmptyIsRefused",
     {},
     {},
     {{"M-x execute-command-line RET name-buffer RET", {{22, modeline(false, "main")}}, ANYWHERE},
      {"^XB other RET", {{22, modeline(false, "other")}}, ANYWHERE},
      {"M-x execute-command-line RET name-buffer RET x",
       {{0, "x"}, {22, modeline(true, "other")}},
       {0, 1}}}},
};

void PrintTo(const SessionCase &c, std::ostream *os) {
    *os << c.name;
}

class FaultMacroSessions : public ::testing::TestWithParam<SessionCase> {};

TEST_P(FaultMacroSessions, Run) {
    const SessionCase &c = GetParam();
    e2e::HomeSession h(c.files, c.args);
    ASSERT_TRUE(e2e::firstscreen(h.s)) << h.s.screen();
    e2e::runsteps(h.s, c.steps);
    for (const auto &f : c.after) EXPECT_EQ(h.home.readfile(f.first), f.second) << f.first;
    if (!c.listing.empty()) {
        EXPECT_EQ(h.home.listing(), c.listing);
    }
    e2e::expectrunning(h.s);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMacroSessions, ::testing::ValuesIn(cases), CaseName());

} // namespace
