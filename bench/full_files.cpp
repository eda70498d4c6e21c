// Reading and writing big files through the file layer: a 100 MB file of ordinary
// lines, a file that is one 64 MB line, 50 MB of C source and 10 million empty lines,
// each read into a fresh buffer with readin and written back with writeout (which
// syncs the file to disk), in a child process per run; and goto-line to the last line
// of 15 million lines just read. The reference is `cat file > /dev/null` followed by `cp file copy`
// on the same file; "x_ref" is the editor's read and write time over that time, "x_refsync" the
// same against the reference with the copy synced to disk. "peak_MB" is how far the resident memory
// rose, "x_file" that over the file size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "edit/edit.h"
#include "files/files.h"
#include "full_env.h"

extern char **environ;

namespace {

constexpr long MB = 1024 * 1024;

// The two test files in a temporary directory, made on first use and removed at exit.
class BigFiles {
  public:
    static BigFiles &get() {
        static BigFiles files;
        return files;
    }
    // 0 lines of words, 1 one long line, 2 C source, 3 empty lines, 4 15M empty lines.
    const std::string &path(int kind) const { return paths_[kind]; }
    std::string out() const { return dir_ + "/out"; }
    std::string copy() const { return dir_ + "/copy"; }

    ~BigFiles() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    BigFiles() {
        const char *tmp = std::getenv("TMPDIR");
        std::string templ =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/morvane-bench-XXXXXX";
        if (mkdtemp(&templ[0]) == nullptr) std::abort();
        dir_ = templ;
        for (const char *name :
             {"/lines.txt", "/longline.txt", "/source.c", "/empty.txt", "/empty15.txt"})
            paths_.push_back(dir_ + name);
        // Lines of words, 0 to about 120 characters, averaging about 60.
        std::ofstream lines(paths_[0], std::ios::binary);
        unsigned seed = 12345;
        std::string line;
        for (long size = 0; size < 100 * MB;) {
            line.clear();
            seed = seed * 1103515245 + 12345;
            const unsigned words = (seed >> 16) % 20;
            for (unsigned w = 0; w < words; ++w) {
                seed = seed * 1103515245 + 12345;
                line.append(1 + (seed >> 16) % 9, static_cast<char>('a' + (seed >> 8) % 26));
                line += ' ';
            }
            line += '\n';
            lines << line;
            size += static_cast<long>(line.size());
        }
        std::ofstream longline(paths_[1], std::ios::binary);
        const std::string block(MB, 'x');
        for (int i = 0; i < 64; ++i) longline << block;
        longline << '\n';
        writesource(paths_[2], 50 * MB);
        std::ofstream(paths_[3], std::ios::binary) << std::string(10000000, '\n');
        std::ofstream(paths_[4], std::ios::binary) << std::string(15000000, '\n');
    }

    // C functions of indented statements, comments and blank lines, lines averaging
    // about 35 bytes as in hand-written C.
    static void writesource(const std::string &path, long bytes) {
        std::ofstream out(path, std::ios::binary);
        static const char *const body[] = {
            "    int count = 0;",
            "    for (size_t i = 0; i < n; ++i) {",
            "        if (table[i].key == key && table[i].used)",
            "            return &table[i];",
            "        count += table[i].weight;",
            "    }",
            "",
            "    /* Nothing matched: fall back to the default entry. */",
            "    if (count > limit) {",
            "        fprintf(stderr, \"%s: too many (%d)\\n\", name, count);",
            "        return NULL;",
            "    }",
            "    return lookup_default(table, n);",
        };
        unsigned seed = 777;
        for (long size = 0, fn = 0; size < bytes; ++fn) {
            std::string f = "/*\n * Finds the entry of the key in the table.\n */\n";
            f += "static struct entry *find_" + std::to_string(fn) +
                 "(struct entry *table, size_t n, int key)\n{\n";
            for (int i = 0; i < 24; ++i) {
                seed = seed * 1103515245 + 12345;
                f += body[(seed >> 16) % (sizeof body / sizeof body[0])];
                f += '\n';
            }
            f += "}\n\n";
            out << f;
            size += static_cast<long>(f.size());
        }
    }

    std::string dir_;
    std::vector<std::string> paths_;
};

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs a program with the arguments, its output to /dev/null; false when it fails.
bool runprogram(const char *const argv[]) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int err =
        posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return err == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The time of `cat file > /dev/null` plus `cp file copy`, the best of three; with sync,
// the copy is also synced to disk, as the editor does with what it writes.
double reference(const std::string &file, const std::string &copy, bool sync) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        std::remove(copy.c_str());
        const auto start = std::chrono::steady_clock::now();
        const char *cat[] = {"/bin/cat", file.c_str(), nullptr};
        const char *cp[] = {"/bin/cp", file.c_str(), copy.c_str(), nullptr};
        if (!runprogram(cat) || !runprogram(cp)) return 0;
        if (sync) {
            const int fd = open(copy.c_str(), O_RDONLY);
            if (fd < 0 || fsync(fd) != 0) return 0;
            close(fd);
        }
        best = std::min(best, seconds(start));
    }
    std::remove(copy.c_str());
    return best;
}

// What a child process measured of one read and write.
struct Measure {
    double read_s, write_s; // time of readin and of writeout
    long rise_kb;           // how far the resident memory rose during both; -1 on failure
};

// Reads the file into the buffer and writes it out again in a child process, which
// starts with the allocator's free memory given back and the high-water mark of its
// resident memory reset, so that the rise is what reading and writing take.
Measure measure(const std::string &file, const std::string &out) {
    Measure m{0, 0, -1};
    int fds[2];
    if (pipe(fds) != 0) return m;
    const pid_t pid = fork();
    if (pid == 0) {
        auto status = [](const char *field) {
            std::ifstream in("/proc/self/status");
            std::string word;
            long kb = 0;
            while (in >> word)
                if (word == field) in >> kb;
            return kb;
        };
        FreshEditor editor(24, 80, "bench");
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = status("VmRSS:");
        auto start = std::chrono::steady_clock::now();
        const bool read = readin(file.c_str(), TRUE) == TRUE;
        m.read_s = seconds(start);
        start = std::chrono::steady_clock::now();
        const bool written = read && writeout(out.c_str()) == TRUE;
        m.write_s = seconds(start);
        m.rise_kb = written ? status("VmHWM:") - before : -1;
        const bool sent = write(fds[1], &m, sizeof m) == sizeof m;
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    if (read(fds[0], &m, sizeof m) != sizeof m) m.rise_kb = -1;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    std::remove(out.c_str());
    return m;
}

void BM_ReadWriteFile(benchmark::State &state) {
    const BigFiles &files = BigFiles::get();
    const std::string &file = files.path(static_cast<int>(state.range(0)));
    const double mb = static_cast<double>(std::filesystem::file_size(file)) / MB;
    double read = 0, written = 0, peak = 0;
    for (auto _ : state) {
        const Measure m = measure(file, files.out());
        if (m.rise_kb < 0) {
            state.SkipWithError("reading or writing failed");
            break;
        }
        state.SetIterationTime(m.read_s + m.write_s);
        read += m.read_s;
        written += m.write_s;
        peak = std::max(peak, static_cast<double>(m.rise_kb) / 1024);
    }
    const double runs = static_cast<double>(state.iterations());
    const double ref = reference(file, files.copy(), false);
    const double refsync = reference(file, files.copy(), true);
    const double took = (read + written) / runs;
    state.counters["read_ms"] = read / runs * 1000;
    state.counters["write_ms"] = written / runs * 1000;
    state.counters["ms_per_MB"] = took * 1000 / mb;
    state.counters["ref_ms"] = ref * 1000;
    state.counters["x_ref"] = ref > 0 ? took / ref : 0;
    state.counters["x_refsync"] = refsync > 0 ? took / refsync : 0;
    state.counters["peak_MB"] = peak;
    state.counters["x_file"] = peak / mb;
}

BENCHMARK(BM_ReadWriteFile)
    ->ArgName("file")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// goto-line to the last of 15 million lines just read, dot first put back on the first
// line.
void BM_GotoLastOf15MLines(benchmark::State &state) {
    const std::string &file = BigFiles::get().path(4);
    FreshEditor editor(24, 80, "bench");
    if (readin(file.c_str(), TRUE) != TRUE) {
        state.SkipWithError("reading failed");
        return;
    }
    for (auto _ : state) {
        gotobob(FALSE, 1);
        lastflag = 0;
        const int s = gotoline(TRUE, 15000000);
        if (s != TRUE || curwp->dot_line != curbp->header->prev) state.SkipWithError("missed");
    }
}
BENCHMARK(BM_GotoLastOf15MLines)->Unit(benchmark::kMillisecond);

} // namespace
