// Runs the end-to-end cases of both editors: each file cases/*.case is a script of keys
// typed into morvane or morvane30 in a pseudo-terminal and of what the screen, the
// files and the terminal must show afterwards. A case is a list of lines; the first
// ones set the session up:
//   program <name>         the editor started: morvane or morvane30 (default morvane30)
//   size <rows> <cols>     terminal size (default 24 80)
//   term <TERM>            terminal type (default xterm)
//   args <words>           command-line arguments (default none)
//   env <NAME> <value>     an environment variable of the program; $DIR in the value
//                          stands for the case's working directory
//   file <name> <bytes>    a file in the working directory before the program starts
//                          (its directories are made); bytes take the escapes
//                          \n \r \t \\ \xHH
// Then actions, each followed by what must hold once it is done:
//   keys <names>           keys in the key-name text form, sent one at a time; then
//                          the output settles
//   send <bytes>           bytes sent exactly as given (same escapes); then it settles
//   resize <rows> <cols>   the terminal is resized
//   signal <number>        the program gets the signal
// The expectations that follow an action are waited for together (with a timeout)
// until they all hold at once:
//   row <n> <text>         row n shows text (everything after one space; trailing
//                          blanks of the row are ignored)
//   text <text>            the screen shows text somewhere
//   cursor <row> <col>     the cursor is there
//   reverse <row> <col>    that cell is in reverse video
//   plain <row> <col>      that cell is not in reverse video
//   bytes <name> <bytes>   the file now holds exactly these bytes (same escapes;
//                          "<missing>" when there is no such file)
// and these are checked on their own, in their place:
//   exit <status>          the program ends with that status
//   restored               the terminal is back in its modes, off the alternate screen
//   running                the program still runs
// Lines starting with "#" are comments. The script starts once the first screen is
// shown; the first expectations that do not come end the case, and at the end the
// program's sanitizers must have reported nothing.
#include "harness.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The paths of the cases in dir, sorted.
std::vector<std::string> casepaths(const std::string &dir) {
    std::vector<std::string> paths;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 5 && n.compare(n.size() - 5, 5, ".case") == 0)
                paths.push_back(dir + "/" + n);
        }
        closedir(d);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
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
        path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/e2ecase-XXXXXX";
        if (mkdtemp(&path[0]) == nullptr) path.clear();
    }
    ~WorkDir() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    void put(const std::string &name, const std::string &bytes) const {
        std::filesystem::path p = path + "/" + name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string get(const std::string &name) const {
        std::ifstream in(path + "/" + name, std::ios::binary);
        if (!in) return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// value with every "$DIR" replaced by dir.
std::string expanddir(std::string value, const std::string &dir) {
    for (size_t at = value.find("$DIR"); at != std::string::npos;
         at = value.find("$DIR", at + dir.size()))
        value.replace(at, 4, dir);
    return value;
}

// One expectation of a case: what it checks and what to say when it does not hold.
struct Expectation {
    std::function<bool()> holds;
    std::function<std::string()> failure;
};

// The setup lines of a case (its first lines) applied to the options and the working
// directory; the index of the first line after them.
size_t setup(const std::vector<std::string> &lines, const WorkDir &dir, e2e::Options &opts) {
    size_t first = 0;
    for (; first < lines.size(); ++first) {
        std::istringstream in(lines[first]);
        std::string word;
        in >> word;
        std::string rest =
            lines[first].size() > word.size() ? lines[first].substr(word.size() + 1) : "";
        if (word == "program") {
            std::string name;
            in >> name;
            if (name == "morvane")
                opts.argv[0] = MORVANE_BIN;
            else if (name == "morvane30")
                opts.argv[0] = MORVANE30_BIN;
            else
                ADD_FAILURE() << "unknown program: " << name;
        } else if (word == "size") {
            in >> opts.rows >> opts.cols;
        } else if (word == "term") {
            in >> opts.term;
        } else if (word == "args") {
            for (std::string a; in >> a;) opts.argv.push_back(a);
        } else if (word == "env") {
            std::string name, value;
            in >> name;
            std::getline(in >> std::ws, value);
            opts.env.emplace_back(name, expanddir(value, dir.path));
        } else if (word == "file") {
            auto [name, bytes] = namedbytes(rest);
            dir.put(name, bytes);
        } else {
            break;
        }
    }
    return first;
}

// The expectation of a row, text, cursor, reverse, plain or bytes line; false when the
// line is none of them.
bool expectation(const std::string &word, const std::string &rest, e2e::Session &s,
                 const WorkDir &dir, Expectation &e) {
    std::istringstream in(rest);
    if (word == "row") {
        int r = 0;
        in >> r;
        size_t sp = rest.find(' ');
        std::string text = sp == std::string::npos ? "" : rest.substr(sp + 1);
        e.holds = [&s, r, text] { return s.row(r) == text; };
        e.failure = [&s, r] { return "row " + std::to_string(r) + ": \"" + s.row(r) + "\""; };
    } else if (word == "text") {
        e.holds = [&s, rest] { return s.screen().find(rest) != std::string::npos; };
        e.failure = [] { return std::string("not on the screen"); };
    } else if (word == "cursor") {
        int r = 0, c = 0;
        in >> r >> c;
        e.holds = [&s, r, c] { return s.cursor() == std::make_pair(r, c); };
        e.failure = [&s] {
            return "cursor at " + std::to_string(s.cursor().first) + "," +
                   std::to_string(s.cursor().second);
        };
    } else if (word == "reverse" || word == "plain") {
        int r = 0, c = 0;
        in >> r >> c;
        bool want = word == "reverse";
        e.holds = [&s, r, c, want] { return s.reverse(r, c) == want; };
        e.failure = [want] { return std::string(want ? "not reverse" : "reverse"); };
    } else if (word == "bytes") {
        auto [name, bytes] = namedbytes(rest);
        e.holds = [&dir, name, bytes] { return dir.get(name) == bytes; };
        e.failure = [&dir, name] { return name + " holds \"" + dir.get(name) + "\""; };
    } else {
        return false;
    }
    return true;
}

class Case : public testing::TestWithParam<std::string> {};

// Waits until every pending expectation holds at once; reports those that do not.
bool settled(e2e::Session &s, std::vector<std::pair<std::string, Expectation>> &pending) {
    bool ok = s.wait_until([&] {
        return std::all_of(pending.begin(), pending.end(),
                           [](const auto &p) { return p.second.holds(); });
    });
    for (const auto &[line, e] : pending)
        if (!e.holds())
            ADD_FAILURE() << "line: " << line << "\n" << e.failure() << "\n" << s.screen();
    pending.clear();
    return ok;
}

// Runs the case in the file path.
void runcase(const std::string &path) {
    std::vector<std::string> lines = readlines(path);
    ASSERT_FALSE(lines.empty()) << path;
    WorkDir dir;
    ASSERT_FALSE(dir.path.empty());
    e2e::Options opts;
    opts.argv = {MORVANE30_BIN};
    opts.cwd = dir.path;
    size_t first = setup(lines, dir, opts);
    e2e::Session s(opts);
    ASSERT_TRUE(s.wait_text("Morvane")) << "no start-up screen:\n" << s.screen();
    std::vector<std::pair<std::string, Expectation>> pending;
    for (size_t i = first; i <= lines.size(); ++i) {
        const std::string line = i < lines.size() ? lines[i] : "";
        std::istringstream in(line);
        std::string word;
        in >> word;
        std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : "";
        Expectation e;
        if (expectation(word, rest, s, dir, e)) {
            pending.emplace_back(line, e);
            continue;
        }
        if (!settled(s, pending)) return;
        if (i == lines.size()) break;
        SCOPED_TRACE("line: " + line);
        if (word == "keys") {
            s.keys(rest);
            s.settle();
        } else if (word == "send") {
            s.send(unescape(rest));
            s.settle();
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

TEST_P(Case, Runs) {
    runcase(GetParam());
}

// The test name of a case: its file name without ".case", "-" written "_".
std::string testname(const testing::TestParamInfo<std::string> &p) {
    std::string n = p.param.substr(p.param.rfind('/') + 1);
    n.resize(n.size() - 5);
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

INSTANTIATE_TEST_SUITE_P(Compact, Case, testing::ValuesIn(casepaths(COMPACT_CASES_DIR)), testname);
INSTANTIATE_TEST_SUITE_P(Full, Case, testing::ValuesIn(casepaths(FULL_CASES_DIR)), testname);

} // namespace
