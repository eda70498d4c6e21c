// The fault sweep: each editor's save runs under the fault library once to count its
// calls, then once per call and fault (ENOSPC, EIO, a short count, a kill), on each
// way a file is written: renamed over, in place for a file with two hard links, and in
// place in a directory that takes no new files (as user nobody, with the copy in the
// temporary directory). After every run the file holds the old bytes or the whole new
// text, nothing is left beside it but a copy a message names, a failure was reported
// with the buffer still changed, and a second save without faults writes the new text.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spill(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string numbered(const char *word, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += std::string(word) + " line " + std::to_string(i) + "\n";
    return t;
}

// Old and new text of several blocks of the file layer each.
const std::string OLDTEXT = numbered("old", 9000);
const std::string NEWTEXT = numbered("the new", 12000);

enum class Way { RENAME, LINKED, NODIR };

struct Editor {
    const char *program;
    const char *driver;
};

// One run of a driver: what it reported, and the files as the save left them.
struct Run {
    bool exited = false;           // exited on its own (not killed)
    std::string out;               // its standard output
    std::string now;               // the file's bytes after the save
    std::vector<std::string> left; // files beside it and in the temporary directory
};

// The copy a message names ("Old text kept in <path> (<reason>)"), or "".
std::string namedcopy(const std::string &out) {
    const std::string mark = "Old text kept in ";
    const size_t at = out.find(mark);
    if (at == std::string::npos) return "";
    const size_t end = out.find(" (", at);
    return end == std::string::npos ? "" : out.substr(at + mark.size(), end - at - mark.size());
}

class Sweep {
  public:
    Sweep(const Editor &e, Way way) : e_(e), way_(way) {
        std::string t = (fs::temp_directory_path() / "fault-XXXXXX").string();
        if (mkdtemp(&t[0]) == nullptr) throw std::runtime_error("mkdtemp");
        root_ = t;
        chmod(root_.c_str(), 0755);
        fs::create_directory(root_ + "/tmp");
        chmod((root_ + "/tmp").c_str(), 0777);
        fs::create_directory(root_ + "/d");
        fs::create_directory(root_ + "/out");
        chmod((root_ + "/out").c_str(), 0777);
        file_ = root_ + "/d/a";
        spill(root_ + "/new", NEWTEXT);
    }
    ~Sweep() {
        chmod((root_ + "/d").c_str(), 0755);
        fs::remove_all(root_);
    }

    // Puts the old file back and empties the directories.
    void reset() {
        chmod((root_ + "/d").c_str(), 0755);
        for (const std::string &dir : {root_ + "/d", root_ + "/tmp"})
            for (const auto &entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        spill(file_, OLDTEXT);
        if (way_ == Way::LINKED) link(file_.c_str(), (root_ + "/d/b").c_str());
        if (way_ == Way::NODIR) {
            chmod(file_.c_str(), 0666);
            chmod((root_ + "/d").c_str(), 0555);
        }
    }

    // Runs the driver with the fault given (none when call is empty).
    Run run(const std::string &call, const std::string &n, const std::string &mode) {
        reset();
        int out[2], in[2];
        if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("pipe");
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            dup2(in[0], 0);
            for (int fd : {out[0], out[1], in[0], in[1]}) ::close(fd);
            setenv("LD_PRELOAD", FAULT_SHIM, 1);
            setenv("FAULT_DIR", root_.c_str(), 1);
            setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
            setenv("FAULT_COUNTS", (root_ + "/out/counts").c_str(), 1);
            // The shim comes after the sanitizer's runtime in the sanitizer build.
            setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
            if (!call.empty()) {
                setenv("FAULT_CALL", call.c_str(), 1);
                setenv("FAULT_N", n.c_str(), 1);
                setenv("FAULT_MODE", mode.c_str(), 1);
            }
            if (way_ == Way::NODIR) {
                const struct passwd *pw = getpwnam("nobody");
                if (pw == nullptr || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0) _exit(99);
            }
            execl(e_.driver, e_.driver, file_.c_str(), (root_ + "/new").c_str(), nullptr);
            _exit(98);
        }
        ::close(out[1]);
        ::close(in[0]);
        // A driver killed by its fault leaves the pipe without a reader.
        std::signal(SIGPIPE, SIG_IGN);
        Run r;
        char buf[4096];
        // Up to the driver's "==" (or its death): the save is over, the retry not begun.
        const auto readuntil = [&](const std::string &end) {
            for (ssize_t k;
                 r.out.find(end) == std::string::npos && (k = read(out[0], buf, sizeof buf)) > 0;)
                r.out.append(buf, static_cast<size_t>(k));
        };
        readuntil("\n==\n");
        r.now = slurp(file_);
        r.left = leftovers(namedcopy(r.out));
        if (::write(in[1], "g", 1) != 1) r.out += "(the driver is gone)";
        ::close(in[1]);
        readuntil("\nretry ");
        readuntil("(never)");
        ::close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        r.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return r;
    }

    // The calls a save makes, by name, from a run without faults.
    std::map<std::string, int> counts() {
        const Run r = run("", "", "");
        EXPECT_TRUE(r.exited) << r.out;
        EXPECT_NE(r.out.find("result 1"), std::string::npos) << r.out;
        std::map<std::string, int> c;
        std::istringstream in(slurp(root_ + "/out/counts"));
        std::string name;
        for (int k; in >> name >> k;) c[name] = k;
        return c;
    }

    // The files left in the file's directory and the temporary directory, but the
    // file itself, its second link and the one named.
    std::vector<std::string> leftovers(const std::string &named) const {
        std::vector<std::string> left;
        for (const std::string &dir : {root_ + "/d", root_ + "/tmp"})
            for (const auto &entry : fs::directory_iterator(dir)) {
                const std::string p = entry.path().string();
                if (p != file_ && p != root_ + "/d/b" && p != named) left.push_back(p);
            }
        return left;
    }

    const std::string &file() const { return file_; }

  private:
    Editor e_;
    Way way_;
    std::string root_, file_;
};

struct Tally {
    int cases = 0, lost = 0, kept = 0, killedleft = 0;
};

// Checks one run; returns a description of what went wrong, or "".
std::string check(const Sweep &s, const Run &r, bool killed, Tally &t) {
    const std::string &now = r.now;
    const std::string copy = namedcopy(r.out);
    const std::vector<std::string> &left = r.left;
    if (killed) {
        // No message can name anything: the file is old or new, or a copy of the old
        // text, named so that its origin shows, is beside it or in the temporary
        // directory.
        bool oldkept = now == OLDTEXT || now == NEWTEXT;
        for (const std::string &p : left) {
            if (fs::path(p).filename().string().rfind(".a.morvane", 0) != 0)
                return "an unnamed file left: " + p;
            if (slurp(p) == OLDTEXT) oldkept = true;
        }
        t.killedleft += static_cast<int>(left.size());
        return oldkept ? "" : "old text lost after a kill";
    }
    if (!r.exited) return "the driver died: " + r.out;
    const bool ok = r.out.rfind("result 1", 0) == 0;
    if (ok && now != NEWTEXT) return "a save reported done left other text";
    if (!ok) {
        if (r.out.find("changed 1") == std::string::npos) return "the buffer lost its changed flag";
        if (r.out.find("rror") == std::string::npos && r.out.find("Cannot") == std::string::npos)
            return "no error reported: " + r.out;
        if (!copy.empty()) {
            ++t.kept;
            if (slurp(copy) != OLDTEXT) return "the copy named does not hold the old text";
        } else if (now != OLDTEXT) {
            return "the old file was not kept";
        }
    }
    if (!left.empty()) return "left behind: " + left[0];
    if (r.out.find("retry 1") == std::string::npos) return "the second save failed: " + r.out;
    if (slurp(s.file()) != NEWTEXT) return "the second save did not write the new text";
    if (!copy.empty()) fs::remove(copy);
    return "";
}

void sweep(const Editor &e, Way way, const char *what) {
    if (way == Way::NODIR && (geteuid() != 0 || getpwnam("nobody") == nullptr))
        GTEST_SKIP() << "needs root to become nobody";
    Sweep s(e, way);
    const std::map<std::string, int> counts = s.counts();
    ASSERT_GT(counts.count("write") ? counts.at("write") : 0, 0)
        << "the fault library saw no write";
    const char *const calls[] = {"open",   "mkstemp",   "write",     "pwrite",
                                 "pread",  "fsync",     "close",     "rename",
                                 "fchmod", "fallocate", "ftruncate", "fsetxattr"};
    Tally t;
    for (const char *call : calls) {
        const auto found = counts.find(call);
        const int n = found == counts.end() ? 0 : found->second;
        for (int i = 1; i <= n; ++i) {
            std::vector<std::pair<std::string, std::string>> faults = {
                {std::to_string(i), "enospc"},
                {std::to_string(i), "eio"},
                {std::to_string(i), "kill"}};
            const std::string c(call);
            if (c == "write" || c == "pwrite" || c == "pread")
                faults.push_back({std::to_string(i), "short"});
            // A second fault while the first is undone: the copy must then be named.
            if (c == "write" || c == "pread")
                faults.push_back(
                    {std::to_string(i) + "," + std::to_string(i + 1) + "," + std::to_string(i + 2),
                     "eio"});
            for (const auto &f : faults) {
                const Run r = s.run(call, f.first, f.second);
                ++t.cases;
                const std::string wrong = check(s, r, f.second == "kill", t);
                if (!wrong.empty()) ++t.lost;
                EXPECT_EQ(wrong, "") << e.program << " " << what << ": " << call << " #" << f.first
                                     << " " << f.second;
            }
        }
    }
    std::printf("%s %s: %d cases, %d lost, %d with the old text in a named copy, %d files left "
                "by kills\n",
                e.program, what, t.cases, t.lost, t.kept, t.killedleft);
}

const Editor FULL = {"morvane", FAULT_DRIVER_FULL};
const Editor COMPACT = {"morvane30", FAULT_DRIVER_COMPACT};

TEST(FaultSweep, FullRename) {
    sweep(FULL, Way::RENAME, "rename");
}
TEST(FaultSweep, FullLinkedInPlace) {
    sweep(FULL, Way::LINKED, "in place (hard links)");
}
TEST(FaultSweep, FullNoDirectoryInPlace) {
    sweep(FULL, Way::NODIR, "in place (directory refuses files)");
}
TEST(FaultSweep, CompactRename) {
    sweep(COMPACT, Way::RENAME, "rename");
}
TEST(FaultSweep, CompactLinkedInPlace) {
    sweep(COMPACT, Way::LINKED, "in place (hard links)");
}
TEST(FaultSweep, CompactNoDirectoryInPlace) {
    sweep(COMPACT, Way::NODIR, "in place (directory refuses files)");
}

} // namespace
