// What the unit and end-to-end tests of the editor both need: a private temporary
// directory with its files, an environment variable set for one test, repeated text,
// and names for the instances of parameterised tests.
#pragma once

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Files as (name relative to a directory, bytes).
using Files = std::vector<std::pair<std::string, std::string>>;

// A private directory under TMPDIR (else /tmp), removed with everything in it, whatever
// the permissions a test left on it, when it goes or is made afresh.
class ScratchDir {
  public:
    // Makes the directory at once, or (later) only when make() is called.
    explicit ScratchDir(bool now = true) {
        if (now) make();
    }
    ~ScratchDir() { remove(); }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    // Removes the directory there was and makes a new, empty one; throws when it cannot.
    void make() {
        remove();
        const char *tmp = std::getenv("TMPDIR");
        std::string templ =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/morvane-test-XXXXXX";
        if (mkdtemp(&templ[0]) == nullptr) throw std::runtime_error("cannot make " + templ);
        dir_ = templ;
    }

    // Removes the directory and everything in it (nothing when there is none).
    void remove() {
        if (dir_.empty()) return;
        unlock(dir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }

    // The directory, and the path of rel inside it.
    const std::string &dir() const { return dir_; }
    std::string path(const std::string &rel) const { return dir_ + "/" + rel; }

    // Writes the file rel, making its missing directories (mode 0700); its path.
    std::string writefile(const std::string &rel, const std::string &bytes) const {
        const std::string p = path(rel);
        for (size_t slash = p.find('/', dir_.size() + 1); slash != std::string::npos;
             slash = p.find('/', slash + 1))
            mkdir(p.substr(0, slash).c_str(), 0700);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << rel;
        return p;
    }
    void writefiles(const Files &files) const {
        for (const auto &f : files) writefile(f.first, f.second);
    }

    // The bytes of the file rel ("" when it is missing).
    std::string readfile(const std::string &rel) const {
        std::ifstream in(path(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the directory rel (the directory itself when empty), sorted, each
    // followed by a space: a file left behind shows.
    std::string listing(const std::string &rel = "") const {
        std::vector<std::string> names;
        for (const auto &entry :
             std::filesystem::directory_iterator(rel.empty() ? dir_ : path(rel)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string s;
        for (const std::string &name : names) s += name + " ";
        return s;
    }

  private:
    // Gives the owner every right on p and the directories below it, so that they can
    // be removed.
    static void unlock(const std::filesystem::path &p) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(p, ec))) return;
        std::filesystem::permissions(p, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        for (std::filesystem::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
            unlock(it->path());
    }

    std::string dir_;
};

// An environment variable set (or unset) for one test and put back afterwards.
class EnvVar {
  public:
    EnvVar(const char *name, const std::optional<std::string> &value) : name_(name) {
        if (const char *old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~EnvVar() { set(old_); }
    EnvVar(const EnvVar &) = delete;
    EnvVar &operator=(const EnvVar &) = delete;

  private:
    void set(const std::optional<std::string> &value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char *name_;
    std::optional<std::string> old_;
};

// Runs fn in a child process with the privileges of an ordinary user (nobody when the
// tests run as root, whom permissions do not stop), and returns its exit status.
inline int asuser(const std::function<int()> &fn) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            const struct passwd *pw = getpwnam("nobody");
            if (pw == nullptr || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0) _exit(99);
        }
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// s repeated n times.
inline std::string times(const std::string &s, int n) {
    std::string r;
    while (n-- > 0) r += s;
    return r;
}

// Names the instances of a parameterised test after the `name` of their cases.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case> &info) const {
        return info.param.name;
    }
};
