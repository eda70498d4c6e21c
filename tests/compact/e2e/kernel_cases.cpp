// Runs the end-to-end cases of cases/*.case: each is a script of keys typed into
// morvane30 in a pseudo-terminal and of what the screen and the terminal must show
// afterwards. A case is a list of lines:
//   size <rows> <cols>     terminal size (first lines only; default 24 80)
//   term <TERM>            terminal type (first lines only; default xterm)
//   args <words>           command-line arguments (first lines only; default none)
//   keys <names>           keys in the key-name text form, sent one at a time; then
//                          the output settles, so what follows sees the end state
//   row <n> <text>         row n shows text (everything after one space; trailing
//                          blanks of the row are ignored)
//   cursor <row> <col>     the cursor is there
//   reverse <row> <col>    that cell is in reverse video
//   plain <row> <col>      that cell is not in reverse video
//   resize <rows> <cols>   the terminal is resized
//   signal <number>        the program gets the signal
//   exit <status>          the program ends with that status
//   restored               the terminal is back in its modes, off the alternate screen
//   running                the program still runs
// Lines starting with "#" are comments. The script starts once the first screen is
// shown; every expectation waits (with a timeout) until it holds.
#include "harness.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> casenames() {
    std::vector<std::string> names;
    if (DIR *d = opendir(E2E_CASES_DIR)) {
        while (dirent *e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 5 && n.compare(n.size() - 5, 5, ".case") == 0)
                names.push_back(n.substr(0, n.size() - 5));
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> readlines(const std::string &path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') lines.push_back(l);
    return lines;
}

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, Runs) {
    std::vector<std::string> lines =
        readlines(std::string(E2E_CASES_DIR) + "/" + GetParam() + ".case");
    ASSERT_FALSE(lines.empty());
    e2e::Options opts;
    opts.argv = {MORVANE30_BIN};
    size_t first = 0;
    for (; first < lines.size(); ++first) {
        std::istringstream in(lines[first]);
        std::string word;
        in >> word;
        if (word == "size") {
            in >> opts.rows >> opts.cols;
        } else if (word == "term") {
            in >> opts.term;
        } else if (word == "args") {
            for (std::string a; in >> a;) opts.argv.push_back(a);
        } else {
            break;
        }
    }
    e2e::Session s(opts);
    ASSERT_TRUE(s.wait_text("Morvane")) << "no start-up screen:\n" << s.screen();
    for (size_t i = first; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        std::istringstream in(line);
        std::string word;
        in >> word;
        std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : "";
        SCOPED_TRACE("line: " + line);
        if (word == "keys") {
            s.keys(rest);
            s.settle();
        } else if (word == "row") {
            int r = 0;
            in >> r;
            size_t sp = rest.find(' ');
            std::string text = sp == std::string::npos ? "" : rest.substr(sp + 1);
            EXPECT_TRUE(s.wait_row(r, text)) << "row " << r << ": \"" << s.row(r) << "\"\n"
                                             << s.screen();
        } else if (word == "cursor") {
            int r = 0, c = 0;
            in >> r >> c;
            EXPECT_TRUE(s.wait_until([&] { return s.cursor() == std::make_pair(r, c); }))
                << "cursor at " << s.cursor().first << "," << s.cursor().second << "\n"
                << s.screen();
        } else if (word == "reverse" || word == "plain") {
            int r = 0, c = 0;
            in >> r >> c;
            bool want = word == "reverse";
            EXPECT_TRUE(s.wait_until([&] { return s.reverse(r, c) == want; })) << s.screen();
        } else if (word == "resize") {
            int r = 0, c = 0;
            in >> r >> c;
            s.resize(r, c);
        } else if (word == "signal") {
            int sig = 0;
            in >> sig;
            s.signal(sig);
        } else if (word == "exit") {
            int status = 0;
            in >> status;
            ASSERT_TRUE(s.wait_exit()) << s.screen();
            EXPECT_EQ(s.exit_status(), status);
        } else if (word == "restored") {
            EXPECT_TRUE(s.pty_echo());
            EXPECT_TRUE(s.pty_canonical());
            EXPECT_FALSE(s.alt_screen());
        } else if (word == "running") {
            s.settle();
            EXPECT_TRUE(s.running());
        } else {
            FAIL() << "unknown directive: " << line;
        }
    }
    EXPECT_EQ(s.sanitizer_log(), "");
}

INSTANTIATE_TEST_SUITE_P(Compact, Case, testing::ValuesIn(casenames()),
                         [](const testing::TestParamInfo<std::string> &p) {
                             std::string n = p.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

} // namespace
