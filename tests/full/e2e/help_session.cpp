// What a user sees of help, the binding commands and the start-up files in a real
// terminal: a start-up file in HOME, one named with '@', one in a directory others can
// write (asked about first), binding and describing keys, the binding list and the
// help file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// A temporary directory holding the given files, removed at the end.
struct WorkDir {
    std::string path;
    explicit WorkDir(const Files &files, mode_t mode = 0700) {
        char tmpl[] = "/tmp/morvane-help-e2e-XXXXXX";
        if (mkdtemp(tmpl) != nullptr) path = tmpl;
        for (const auto &f : files)
            std::ofstream(path + "/" + f.first, std::ios::binary) << f.second;
        chmod(path.c_str(), mode);
    }
    ~WorkDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

// The help file of the source tree, as it is installed.
std::string installedhelp() {
    std::string path = E2E_CASES_DIR;
    path.replace(path.rfind("/tests/"), std::string::npos, "/data/quorl.hlp");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Row {
    int row;
    std::string text; // the row, trailing blanks trimmed
};

struct Step {
    std::string keys;                      // key-name text sent first (may be empty)
    std::vector<Row> rows;                 // then the screen must show these rows
    std::pair<int, int> cursor = {-1, -1}; // and the cursor here (row -1: not checked)
};

struct SessionCase {
    const char *name;
    Files home;                    // written to HOME, the working directory
    Files work;                    // written to another directory
    mode_t workmode;               // that directory's permission bits
    bool workinpath;               // it is PATH, else the working directory (when not empty)
    std::vector<std::string> args; // after the program name
    std::vector<Step> steps;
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
    WorkDir home(c.home);
    WorkDir work(c.work, c.workmode);
    e2e::Options opts;
    opts.argv = {MORVANE_BIN};
    for (const std::string &a : c.args) opts.argv.push_back(a);
    opts.env.push_back({"HOME", home.path});
    opts.cwd = c.work.empty() || c.workinpath ? home.path : work.path;
    if (c.workinpath) opts.env.push_back({"PATH", work.path + ":/usr/bin:/bin"});
    e2e::Session s(opts);
    // Keys typed before the terminal is in raw mode would be translated by the line
    // discipline, so the first screen (or the start-up question) comes first.
    ASSERT_TRUE(s.wait_until([&] {
        const std::string shown = s.screen();
        return shown.find("Morvane 3.9") != std::string::npos ||
               shown.find("Run start-up file") != std::string::npos;
    })) << s.screen();
    for (const Step &step : c.steps) {
        if (!step.keys.empty()) s.keys(step.keys);
        const bool ok = s.wait_until([&] {
            for (const Row &r : step.rows)
                if (s.row(r.row) != r.text) return false;
            return step.cursor.first < 0 || s.cursor() == step.cursor;
        });
        EXPECT_TRUE(ok) << "after \"" << step.keys << "\"\n"
                        << s.screen() << "\ncursor " << s.cursor().first << ","
                        << s.cursor().second;
        if (!ok) break;
    }
    EXPECT_TRUE(s.running());
    EXPECT_EQ(s.sanitizer_log(), "");
}

INSTANTIATE_TEST_SUITE_P(Help, HelpSessions, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
