// Runs the end-to-end cases of cases/*.case: each is a script of keys typed into
// morvane30 in a pseudo-terminal and of what the screen and the terminal must show
// afterwards. A case is a list of lines:
//   size <rows> <cols>     terminal size (first lines only; default 24 80)
//   term <TERM>            terminal type (first lines only; default xterm)
//   args <words>           command-line arguments (first lines only; default none)
//   env <NAME> <value>     an environment variable of the program (first lines only)
//   file <name> <bytes>    a file in the program's working directory before it starts
//                          (first lines only); bytes take the escapes \n \r \t \\ \xHH
//   bytes <name> <bytes>   the file now holds exactly these bytes (same escapes)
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
#include <stdlib.h>

#include <filesystem>
#include <iterator>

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

// The bytes a case writes for a file: the text with its escapes resolved.
std::string unescape(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char e = text[++i];
        if (e == 'n')
            out += '\n';
        else if (e == 'r')
            out += '\r';
        else if (e == 't')
            out += '\t';
        else if (e == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += e;
    }
    return out;
}

// The name and the bytes of a "file" or "bytes" line, after its first word.
std::pair<std::string, std::string> namedbytes(const std::string &rest) {
    size_t sp = rest.find(' ');
    if (sp == std::string::npos) return {rest, ""};
    return {rest.substr(0, sp), unescape(rest.substr(sp + 1))};
}

// A working directory of its own for each case, removed at the end.
struct WorkDir {
    std::string path;
    WorkDir() {
        const char *tmp = std::getenv("TMPDIR");
        path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/ccase-XXXXXX";
        if (mkdtemp(&path[0]) == nullptr) path.clear();
    }
    ~WorkDir() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    void put(const std::string &name, const std::string &bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary) << bytes;
    }
    std::string get(const std::string &name) const {
        std::ifstream in(path + "/" + name, std::ios::binary);
        if (!in) return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, Runs) {
    std::vector<std::string> lines =
        readlines(std::string(E2E_CASES_DIR) + "/" + GetParam() + ".case");
    ASSERT_FALSE(lines.empty());
    WorkDir dir;
    ASSERT_FALSE(dir.path.empty());
    e2e::Options opts;
    opts.argv = {MORVANE30_BIN};
    opts.cwd = dir.path;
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
        } else if (word == "env") {
            std::string name, value;
            in >> name;
            std::getline(in >> std::ws, value);
            opts.env.emplace_back(name, value);
        } else if (word == "file") {
            auto [name, bytes] = namedbytes(lines[first].substr(5));
            dir.put(name, bytes);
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
        } else if (word == "bytes") {
            auto [name, bytes] = namedbytes(rest);
            EXPECT_TRUE(s.wait_until([&] { return dir.get(name) == bytes; }))
                << name << " holds \"" << dir.get(name) << "\"";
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
