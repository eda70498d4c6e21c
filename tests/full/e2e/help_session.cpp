// What a user sees of help, the binding commands and the start-up files in a real
// terminal: a start-up file in HOME, one named with '@', one in a directory others can
// write (asked about first), binding and describing keys, the binding list and the
// help file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"

namespace {

// The help file of the source tree, as it is installed.
std::string installedhelp() {
    std::string path = E2E_CASES_DIR;
    path.replace(path.rfind("/tests/"), std::string::npos, "/data/quorl.hlp");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct SessionCase {
    const char *name;
    Files home;                    // written to HOME, the working directory
    Files work;                    // written to another directory
    mode_t workmode;               // that directory's permission bits
    bool workinpath;               // it is PATH, else the working directory (when not empty)
    std::vector<std::string> args; // after the program name
    std::vector<e2e::Step> steps;
};

const std::string RC = "insert-string hello\nbind-to-key beginning-of-line ^T\n";

const SessionCase cases[] = {
    {"StartUpFileInHome",
     {{"quorl.rc", RC}},
     {},
     0700,
     false,
     {},
     {{"", {{0, "hello"}}, {0, 5}}, {"^T", {}, {0, 0}}, {"^E x ^A", {{0, "hellox"}}, {0, 0}}}},
    {"AtFileInsteadOfTheDefault",
     {{"quorl.rc", "insert-string default\n"}},
     {{"start.cmd", "insert-string at-file\n"}},
     0700,
     false,
     {"@start.cmd"},
     {{"", {{0, "at-file"}}, {0, 7}}}},
    {"MissingAtFileStillSuppressesTheDefault",
     {{"quorl.rc", "insert-string default\n"}},
     {},
     0700,
     false,
     {"@missing.cmd"},
     {{"x", {{0, "x"}}, {0, 1}}}},
    {"UntrustedStartUpFileAnsweredYes",
     {},
     {{"quorl.rc", "insert-string ran\n"}},
     0777,
     false,
     {},
     {{"", {{23, "Run start-up file quorl.rc [y/n]?"}}}, {"y", {{0, "ran"}}, {0, 3}}}},
    {"UntrustedStartUpFileAnsweredNo",
     {},
     {{"quorl.rc", "insert-string ran\n"}},
     0777,
     false,
     {},
     {{"", {{23, "Run start-up file quorl.rc [y/n]?"}}}, {"n", {{0, ""}, {23, ""}}, {0, 0}}}},
    {"BindToKeyThenUseIt",
     {},
     {},
     0700,
     false,
     {},
     {{"one RET two M-K beginning-of-file RET ^T",
       {{23, ": bind-to-key beginning-of-file ^T"}},
       {1, 3}},
      {"^T", {{23, ""}}, {0, 0}}}},
    {"BindMetaPrefixElsewhere",
     {},
     {},
     0700,
     false,
     {},
     {{"one RET two M-K meta-prefix RET ^A", {{23, ": bind-to-key meta-prefix ^A"}}, {1, 3}},
      {"^A <", {{23, ""}}, {0, 0}},
      {"ESC", {{23, "[Key not bound]"}}, {0, 0}}}},
    {"UnbindKey",
     {},
     {},
     0700,
     false,
     {},
     {{"M-^K ^F", {{23, ": unbind-key ^F"}}}, {"^F", {{23, "[Key not bound]"}}}}},
    {"DescribeKey",
     {},
     {},
     0700,
     false,
     {},
     {{"^X? ^F", {{23, ": describe-key ^F forward-character"}}},
      {"^X? ^X^Q", {{23, ": describe-key ^X^Q Not Bound"}}},
      {"^X? M-K", {{23, ": describe-key M-K bind-to-key"}}}}},
    {"HelpFromTheCurrentDirectory",
     {{"quorl.hlp", "Help line one\nHelp line two\n"}},
     {},
     0700,
     false,
     {},
     {{"M-?", {{0, "Help line one"}, {1, "Help line two"}, {11, ""}}, {0, 0}}}},
    {"HelpAlongPath",
     {},
     {{"quorl.hlp", "Help along PATH\n"}},
     0700,
     true,
     {},
     {{"M-?", {{0, "Help along PATH"}}, {0, 0}}}},
    {"InstalledHelpFile",
     {{"quorl.hlp", installedhelp()}},
     {},
     0700,
     false,
     {},
     {{"M-?", {{0, "                     Morvane 3.9 -- summary of the default keys"}}, {0, 0}}}},
    {"DescribeBindingsFromTheStartUpFile",
     {{"quorl.rc", "describe-bindings\n"}},
     {},
     0700,
     false,
     {},
     {{"", {{0, "abort-command            ^G"}, {1, "add-mode                 ^XM"}}, {0, 0}}}},
    {"AproposFromTheStartUpFile",
     {{"quorl.rc", "apropos prefix\n"}},
     {},
     0700,
     false,
     {},
     {{"",
       {{0, "ctlx-prefix              ^X"}, {1, "meta-prefix              ^]"}, {2, ""}},
       {0, 0}}}},
};

void PrintTo(const SessionCase &c, std::ostream *os) {
    *os << c.name;
}

class HelpSessions : public ::testing::TestWithParam<SessionCase> {};

TEST_P(HelpSessions, Show) {
    const SessionCase &c = GetParam();
    ScratchDir home, work;
    home.writefiles(c.home);
    work.writefiles(c.work);
    chmod(work.dir().c_str(), c.workmode);
    Files env = {{"HOME", home.dir()}};
    if (c.workinpath) env.push_back({"PATH", work.dir() + ":/usr/bin:/bin"});
    e2e::Session s(
        e2e::morvane(c.args, c.work.empty() || c.workinpath ? home.dir() : work.dir(), env));
    // Keys typed before the terminal is in raw mode would be translated by the line
    // discipline, so the first screen (or the start-up question) comes first.
    ASSERT_TRUE(s.wait_until([&] {
        const std::string shown = s.screen();
        return shown.find("Morvane 3.9") != std::string::npos ||
               shown.find("Run start-up file") != std::string::npos;
    })) << s.screen();
    e2e::runsteps(s, c.steps);
    e2e::expectrunning(s);
}

INSTANTIATE_TEST_SUITE_P(Help, HelpSessions, ::testing::ValuesIn(cases), CaseName());

} // namespace
