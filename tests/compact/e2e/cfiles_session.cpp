// Sessions of morvane30 with files, buffers, windows and the sub-shell, in a
// pseudo-terminal: what the screen shows and the exact bytes of the files written.
#include "harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// A directory of files made before the editor starts in it, and the session.
class FileSession : public testing::Test {
  protected:
    std::string dir;
    std::unique_ptr<e2e::Session> s;

    void SetUp() override {
        const char *tmp = std::getenv("TMPDIR");
        std::string templ =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/cfiles-e2e-XXXXXX";
        // mkdtemp overwrites the X's in place, which is why it gets the string's own writable
        // storage and dir is copied only afterwards.
        ASSERT_NE(mkdtemp(&templ[0]), nullptr);
        dir = templ;
        put("notes.txt", "alpha\nbeta\n");
    }
    void TearDown() override {
        // The session goes first because the editor runs with this directory as its working
        // directory.
        s.reset();
        std::filesystem::remove_all(dir);
    }

    // Binary mode keeps line ends such as CR LF as given. The temporary stream closes at the end
    // of the statement, so the file is complete before an editor starts.
    void put(const std::string &name, const std::string &bytes) const {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string get(const std::string &name) const {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Starts the editor in the directory on a file (none when empty) and waits for its
    // first screen.
    void start(const std::string &file) {
        e2e::Options o;
        o.argv = {MORVANE30_BIN};
        if (!file.empty()) o.argv.push_back(file);
        o.cwd = dir;
        // A fixed shell keeps the sub-shell tests independent of the user's own.
        o.env = {{"SHELL", "/bin/sh"}};
        s = std::make_unique<e2e::Session>(o);
        ASSERT_TRUE(s->wait_text("Morvane")) << s->screen();
    }

    // Sends keys and waits until the screen is quiet.
    void keys(const std::string &names) {
        s->keys(names);
        s->settle();
    }

    void expectrow(int r, const std::string &text) {
        EXPECT_TRUE(s->wait_row(r, text)) << "row " << r << ": \"" << s->row(r) << "\"\n"
                                          << s->screen();
    }

    // Quits (answering the question when a buffer changed) and checks the ending.
    void quit(bool changed) {
        s->keys(changed ? "^X^C y RET" : "^X^C");
        ASSERT_TRUE(s->wait_exit()) << s->screen();
        EXPECT_EQ(s->exit_status(), 0);
        EXPECT_TRUE(s->pty_echo());
        EXPECT_TRUE(s->pty_canonical());
        EXPECT_FALSE(s->alt_screen());
        EXPECT_EQ(s->sanitizer_log(), "");
    }
};

// Rows count from 0: text starts on row 0, the mode line is row 22 and the message line row 23.
TEST_F(FileSession, ShowsTheFileNamedAndSavesItsExactBytes) {
    start("notes.txt");
    expectrow(0, "alpha");
    expectrow(1, "beta");
    expectrow(22, " Morvane notes.txt File:notes.txt");
    expectrow(23, "[Read 2 lines]");
    EXPECT_EQ(s->cursor(), std::make_pair(0, 0));
    // The keys append "!" to "alpha", go to the start of the next line and delete its "b", so
    // "alpha\nbeta\n" is saved as "alpha!\neta\n".
    keys("^E ! ^N ^A ^D ^X^S");
    expectrow(23, "[Wrote 2 lines]");
    EXPECT_EQ(get("notes.txt"), "alpha!\neta\n");
    expectrow(22, " Morvane notes.txt File:notes.txt");
    quit(false);
}

// The directory sub does not exist either, yet the visit succeeds; the buffer takes only the last
// part of the path as its name.
TEST_F(FileSession, AMissingFileIsANewFile) {
    start("sub/fresh.txt");
    expectrow(22, " Morvane fresh.txt File:sub/fresh.txt");
    expectrow(23, "[New file]");
    quit(false);
}

TEST_F(FileSession, VisitsAnotherFileAndKeepsItsLineEnds) {
    put("dos.txt", "one\r\ntwo\r\n");
    start("notes.txt");
    keys("^X^V");
    expectrow(23, "Visit file:");
    s->type("dos.txt");
    keys("RET");
    expectrow(0, "one");
    expectrow(1, "two");
    expectrow(22, " Morvane dos.txt File:dos.txt");
    expectrow(23, "[Read 2 lines]");
    // The x goes in after the "o" of "one". The saved bytes must have CR LF on the edited line and
    // on the untouched one.
    keys("^F x ^X^S");
    EXPECT_EQ(get("dos.txt"), "oxne\r\ntwo\r\n");
    keys("^X^V");
    s->type("notes.txt");
    keys("RET");
    expectrow(0, "alpha");
    expectrow(23, "[Old buffer]");
    // set-file-name names another file; the next save goes there.
    keys("^X^F");
    s->type("copy.txt");
    // The deletion takes the "a" of "alpha". The buffer keeps its name while its file name
    // changes, so copy.txt gets "lpha" and notes.txt stays as it was on disk.
    keys("RET ^D ^X^S");
    expectrow(22, " Morvane notes.txt File:copy.txt");
    EXPECT_EQ(get("copy.txt"), "lpha\nbeta\n");
    EXPECT_EQ(get("notes.txt"), "alpha\nbeta\n");
    quit(false);
}

TEST_F(FileSession, SpawnCliRunsTheShellAndComesBack) {
    start("notes.txt");
    keys("^C");
    // Typing waits until the terminal has been handed over; text sent earlier could reach the
    // editor as commands.
    ASSERT_TRUE(s->wait_until([&] {
        return !s->alt_screen() && s->pty_canonical() && s->pty_echo();
    })) << "the shell runs on the normal screen in cooked mode";
    s->type("echo from-the-shell\r");
    EXPECT_TRUE(s->wait_until([&] {
        for (int r = 0; r < s->rows(); ++r)
            if (s->row(r) == "from-the-shell") return true;
        return false;
    })) << "the shell's output is seen\n"
        << s->screen();
    s->type("exit\r");
    ASSERT_TRUE(s->wait_until([&] { return s->alt_screen() && !s->pty_canonical(); }))
        << "back on the alternate screen in raw mode";
    expectrow(0, "alpha");
    expectrow(22, " Morvane notes.txt File:notes.txt");
    // A typed character that appears in the text shows that keys reach the editor again. It also
    // changes the buffer, hence quit(true) at the end.
    keys("q");
    expectrow(0, "qalpha");
    EXPECT_TRUE(s->running());
    quit(true);
}

TEST_F(FileSession, ZintExitSavesAChangedBufferElseStartsTheShell) {
    start("notes.txt");
    // The "w" changes the buffer, so the first ^Z writes the file. That leaves the buffer
    // unchanged, and the second ^Z, the same key, starts the shell instead.
    keys("w ^Z");
    expectrow(23, "[Wrote 2 lines]");
    EXPECT_EQ(get("notes.txt"), "walpha\nbeta\n");
    EXPECT_TRUE(s->alt_screen()) << "saving does not start the shell";
    keys("^Z");
    ASSERT_TRUE(s->wait_until([&] { return !s->alt_screen() && s->pty_canonical(); }));
    s->type("exit\r");
    ASSERT_TRUE(s->wait_until([&] { return s->alt_screen() && !s->pty_canonical(); }));
    expectrow(0, "walpha");
    quit(false);
}

} // namespace
