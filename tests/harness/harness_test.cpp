// Self-tests of the end-to-end harness, run against small real programs in the
// pseudo-terminal: child_echo (screen output, input echo, sizes, exits, files) and
// child_sanitize (sanitizer reports).
#include "harness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using e2e::Options;
using e2e::Session;

// Options that run child_echo with the given arguments.
Options child(std::vector<std::string> args) {
    Options o;
    o.argv = {HARNESS_CHILD};
    // The arguments follow the program path, so args[0] reaches child_echo as argv[1], the word
    // that picks its mode.
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    return o;
}

// Bytes as child_echo shows them: two-digit hex separated by blanks.
std::string hex(const std::string &bytes) {
    // The text must match child_echo's own formatting exactly, because the tests compare whole
    // rows with it.
    std::string s;
    // Room for a blank, two digits and the closing NUL.
    char buf[4];
    // The unsigned type keeps bytes from 0x80 up positive; a negative char would widen and print
    // as ffffff80.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%s%02x", s.empty() ? "" : " ", c);
        s += buf;
    }
    return s;
}

// Starts child_echo's screen mode and waits for its first picture.
void start_screen(Session &s) {
    // The program sets up its signal handlers and raw mode before it draws, so once "size=" shows,
    // keys arrive unaltered and SIGUSR1 no longer ends it.
    ASSERT_TRUE(s.wait_text("size=")) << s.screen();
}

// All cases share one session, so the program's byte count and tail run on from case to case and
// the test has to keep the same running total.
TEST(HarnessKeys, NamesBecomeTheBytesATerminalSends) {
    struct Case {
        const char *names;
        // A std::string rather than a C string, so that the NUL sent for "^@" counts as a byte.
        std::string bytes;
    };
    // Besides the known names, the table holds near misses such as "F1", "FNZ", "^" and "RETURN",
    // which must be typed literally. The bytes for "^XE" are split into two literals because E is
    // a hex digit and would be taken into the \x18 escape.
    const Case cases[] = {
        {"^A", "\x01"},
        {"^Z", "\x1a"},
        {"^@", std::string(1, '\0')},
        {"^[", "\x1b"},
        {"^\\", "\x1c"},
        {"^]", "\x1d"},
        {"^^", "\x1e"},
        {"^_", "\x1f"},
        {"^?", "\x7f"},
        {"M-x", "\x1bx"},
        {"M-^C", "\x1b\x03"},
        {"^X^C", "\x18\x03"},
        {"^XE", "\x18"
                "E"},
        {"^X(", "\x18("},
        {"FNH", "\x1b[A"},
        {"FNP", "\x1b[B"},
        {"FNM", "\x1b[C"},
        {"FNK", "\x1b[D"},
        {"FNG", "\x1b[H"},
        {"FNO", "\x1b[F"},
        {"FNI", "\x1b[5~"},
        {"FNQ", "\x1b[6~"},
        {"FNR", "\x1b[2~"},
        {"FNS", "\x1b[3~"},
        {"FNs", "\x1b[1;5D"},
        {"FNt", "\x1b[1;5C"},
        {"FNv", "\x1b[6;5~"},
        {"FN;", "\x1bOP"},
        {"FN<", "\x1bOQ"},
        {"FN=", "\x1bOR"},
        {"FN>", "\x1bOS"},
        {"FN?", "\x1b[15~"},
        {"FN@", "\x1b[17~"},
        {"FNA", "\x1b[18~"},
        {"FNB", "\x1b[19~"},
        {"FNC", "\x1b[20~"},
        {"FND", "\x1b[21~"},
        {"SPC", " "},
        {"TAB", "\t"},
        {"RET", "\r"},
        {"LFD", "\n"},
        {"ESC", "\x1b"},
        {"DEL", "\x7f"},
        {"BS", "\b"},
        {"abc", "abc"},
        {"F1", "F1"},
        {"FNZ", "FNZ"},
        {"^", "^"},
        {"M-", "M-"},
        {"RETURN", "RETURN"},
        {"a SPC b", "a b"},
        {"ESC x", "\x1bx"},
        {"  q   r ", "qr"},
    };
    Session s(child({"screen"}));
    start_screen(s);
    std::string all;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names);
        s.keys(c.names);
        all += c.bytes;
        std::string tail = all.size() > 12 ? all.substr(all.size() - 12) : all;
        // The count makes each expected row new, so an older picture can't satisfy the wait: "^A"
        // gives "n=1 tail=01", then "^Z" gives "n=2 tail=01 1a". The tail is cut to 12 bytes just
        // as the program cuts it.
        ASSERT_TRUE(s.wait_row(5, "n=" + std::to_string(all.size()) + " tail=" + hex(tail)))
            << s.screen();
        // One name is one write, so the program reads it in one piece (Alt+x as ESC x).
        if (std::string_view(c.names).find(' ') == std::string_view::npos) {
            // Row 4 shows the latest read alone and is written ahead of row 5 in the same update,
            // so it is current once row 5 matches.
            EXPECT_EQ(s.row(4), "read=" + hex(c.bytes));
        }
    }
}

TEST(HarnessKeys, LongInputArrivesWhole) {
    // Far more than the terminal's input queue holds: send() must wait for room while
    // it keeps taking in the program's output.
    std::string text;
    // Counts "0,1,2," and so on up to "35184,", which brings the text to exactly 200000 bytes.
    for (int i = 0; text.size() < 200000; ++i) text += std::to_string(i) + ",";
    Session s(child({"screen"}));
    start_screen(s);
    s.type(text);
    // The program reads at most 256 bytes at a time, so only the running total and the last 12
    // bytes, "35183,35184,", can be foretold.
    EXPECT_TRUE(s.wait_row(5, "n=" + std::to_string(text.size()) +
                                  " tail=" + hex(text.substr(text.size() - 12))))
        << s.screen();
}

TEST(HarnessScreen, CellsShowTextPositionReverseAndColours) {
    Session s(child({"screen"}));
    start_screen(s);
    ASSERT_TRUE(s.wait_row(2, "    MARK  red")) << s.screen();
    EXPECT_TRUE(s.alt_screen());
    EXPECT_EQ(s.row(0), "size=24x80");
    // The text fills 13 columns, and 67 blanks make up the 80.
    EXPECT_EQ(s.row_raw(2), "    MARK  red" + std::string(67, ' '));
    // The program draws MARK from column 4 with codes 7, 33 and 44. Reverse video is reported
    // apart from the colours, so foreground 3 and background 4 are not swapped.
    for (int c = 4; c < 8; ++c) {
        e2e::Cell cell = s.cell(2, c);
        EXPECT_TRUE(cell.reverse) << c;
        EXPECT_EQ(cell.fore, 3) << c;
        EXPECT_EQ(cell.back, 4) << c;
        EXPECT_EQ(cell.text, std::string(1, "MARK"[c - 4]));
    }
    e2e::Cell red = s.cell(2, 10);
    EXPECT_FALSE(red.reverse);
    EXPECT_EQ(red.fore, 1);
    EXPECT_EQ(red.back, -1);
    e2e::Cell blank = s.cell(2, 3);
    // A cell that was never written has empty text, although row_raw() shows it as a blank.
    EXPECT_EQ(blank.text, "");
    EXPECT_FALSE(s.reverse(2, 3));
    EXPECT_EQ(blank.fore, -1);
    EXPECT_EQ(blank.back, -1);
    // Multi-byte characters; the wide one takes two columns.
    EXPECT_EQ(s.row(3), "\xc3\xbc\xe2\x82\xac\xe6\xbc\xa2x");
    // The wide character starts in column 2; its second column reads as empty, and x follows in
    // column 4.
    EXPECT_EQ(s.cell(3, 2).text, "\xe6\xbc\xa2");
    EXPECT_EQ(s.cell(3, 3).text, "");
    EXPECT_EQ(s.cell(3, 4).text, "x");
    EXPECT_EQ(s.cursor(), std::make_pair(7, 2));
    // Valid indexes end at row 23 and column 79, so these are the first ones outside.
    EXPECT_THROW(s.cell(24, 0), std::out_of_range);
    EXPECT_THROW(s.cell(0, 80), std::out_of_range);
}

TEST(HarnessScreen, AlternateScreenFollowsLeavingAndEntering) {
    Session s(child({"screen"}));
    start_screen(s);
    ASSERT_TRUE(s.alt_screen());
    s.signal(SIGUSR1);
    // Waiting here keeps the two signals apart. The handler only sets a flag, so two arriving
    // together could count as a single switch.
    ASSERT_TRUE(s.wait_row(0, "left")) << s.screen();
    EXPECT_FALSE(s.alt_screen());
    EXPECT_EQ(s.row(2), ""); // the alternate screen's text went with it
    s.signal(SIGUSR1);
    ASSERT_TRUE(s.wait_row(2, "    MARK  red")) << s.screen();
    EXPECT_TRUE(s.alt_screen());
    // output() keeps the raw bytes, including escape sequences the screen has already acted on.
    EXPECT_NE(s.output().find("\x1b[?1049l"), std::string::npos);
}

TEST(HarnessScreen, ResizeReachesTheProgramAndTheEmulator) {
    Session s(child({"screen"}));
    start_screen(s);
    // Each size differs from the one before it, starting from 24x80, so a report left from the
    // previous step can't match.
    const std::pair<int, int> sizes[] = {{30, 100}, {10, 40}, {24, 80}};
    for (auto [rows, cols] : sizes) {
        std::string report = "size=" + std::to_string(rows) + "x" + std::to_string(cols);
        s.resize(rows, cols);
        // The row proves that the program saw the new size; the checks after it prove that the
        // emulator took it too.
        ASSERT_TRUE(s.wait_row(0, report)) << s.screen();
        EXPECT_EQ(s.rows(), rows);
        EXPECT_EQ(s.cols(), cols);
        EXPECT_EQ(static_cast<int>(s.row_raw(0).size()), cols);
    }
}

TEST(HarnessScreen, TerminalRepliesGoBackToTheProgram) {
    Session s(child({"query"}));
    // The request is answered by the emulator, and the answer has to travel back as input. Only
    // its beginning is checked, with ESC shown as "^[".
    EXPECT_TRUE(s.wait_text("reply=^[[?")) << s.screen();
    EXPECT_TRUE(s.wait_exit());
}

TEST(HarnessProcess, ExitStatusAndLastOutput) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // The signals are given as digits because the program reads them with atoi; 15 becomes status
    // 143 and 9 becomes 137.
    const Case cases[] = {
        {{"exit", "0"}, 0},
        {{"exit", "3"}, 3},
        {{"raise", "15"}, 128 + SIGTERM},
        {{"raise", "9"}, 128 + SIGKILL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        Session s(child(c.args));
        ASSERT_TRUE(s.wait_exit());
        EXPECT_FALSE(s.running());
        // Everything written before the exit is on the screen once the exit is seen.
        EXPECT_EQ(s.row(0), "bye");
        EXPECT_EQ(s.exit_status(), c.status);
    }
}

TEST(HarnessProcess, SignalEndsTheProgram) {
    Session s(child({"screen"}));
    start_screen(s);
    EXPECT_TRUE(s.running());
    // child_echo has no handler for SIGHUP, so the default action ends it, giving 128 + 1 = 129.
    s.signal(SIGHUP);
    EXPECT_EQ(s.exit_status(), 128 + SIGHUP);
}

TEST(HarnessProcess, PtyModesShowWhatTheProgramLeftBehind) {
    struct Case {
        std::vector<std::string> args;
        bool modes; // echo and canonical input still set
    };
    const Case cases[] = {{{"exit", "0"}, true}, {{"raw"}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0]);
        Session s(child(c.args));
        // The modes are read after the exit, when the program can no longer change them.
        ASSERT_TRUE(s.wait_exit());
        EXPECT_EQ(s.pty_echo(), c.modes);
        EXPECT_EQ(s.pty_canonical(), c.modes);
    }
}

TEST(HarnessProcess, ProgramThatCannotRunThrows) {
    Options o;
    o.argv = {"/nonexistent/program"};
    EXPECT_THROW(Session s(o), std::runtime_error);
    // The program itself is valid here, so the working directory alone must make the constructor
    // throw.
    Options bad_dir = child({"exit", "0"});
    bad_dir.cwd = "/nonexistent/dir";
    EXPECT_THROW(Session s(bad_dir), std::runtime_error);
}

TEST(HarnessProcess, SessionEndRemovesHomeAndKillsProgram) {
    std::string home;
    pid_t pid = 0;
    {
        Session s(child({"screen"}));
        start_screen(s);
        ASSERT_EQ(s.row(1).compare(0, 4, "pid="), 0) << s.screen();
        // The pid comes from the screen, "pid=123" giving 123, and is kept outside the block to be
        // checked after the session has gone.
        pid = std::stoi(s.row(1).substr(4));
        // Signal 0 delivers nothing and only tests whether the process exists. It also succeeds
        // for a zombie, so its failure below shows that the child was reaped.
        EXPECT_EQ(kill(pid, 0), 0);
        home = s.home();
        EXPECT_TRUE(std::filesystem::is_directory(home));
        // A file in a subdirectory makes sure the removal of HOME is recursive.
        s.write_file("sub/file", "x");
    }
    EXPECT_FALSE(std::filesystem::exists(home));
    EXPECT_NE(kill(pid, 0), 0); // killed and reaped
}

TEST(HarnessWait, TimesOutWithoutTheText) {
    // A quiet program, and one that writes without end (found through PATH).
    const std::vector<std::string> programs[] = {{HARNESS_CHILD, "screen"}, {"yes"}};
    for (const auto &argv : programs) {
        SCOPED_TRACE(argv[0]);
        Options o;
        o.argv = argv;
        Session s(o);
        ASSERT_TRUE(s.wait_text(argv.size() > 1 ? "size=" : "y")) << s.screen();
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(s.wait_text("never shown", 200ms));
        auto waited = std::chrono::steady_clock::now() - t0;
        // The lower bound shows that the full timeout was used, the upper one that endless output
        // can't hold off the deadline.
        EXPECT_GE(waited, 200ms);
        EXPECT_LT(waited, 2000ms);
        EXPECT_FALSE(s.wait_row(0, "size=1x1", 50ms));
    }
}

TEST(HarnessWait, EndsEarlyWhenTheProgramHasGone) {
    Session s(child({"exit", "0"}));
    ASSERT_TRUE(s.wait_exit());
    auto t0 = std::chrono::steady_clock::now();
    // No more output can come, so the wait must give up long before its 5 seconds.
    EXPECT_FALSE(s.wait_text("never shown", 5000ms));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1000ms);
}

TEST(HarnessWait, SettleTakesInTheAnswerToAKey) {
    Session s(child({"screen"}));
    start_screen(s);
    s.keys("z");
    s.settle();
    // Read without a wait of its own, so settle() alone must have brought the answer in; z is
    // 0x7a.
    EXPECT_EQ(s.row(5), "n=1 tail=7a");
}

TEST(HarnessFiles, BytesSurviveTheRoundTripThroughTheProgram) {
    // The explicit length keeps the bytes after the embedded NUL, where a plain literal would be
    // cut.
    const std::string bytes("line\r\n\0nul\xff\x80 end", 17);
    Session s(child({"copy", "in/data.bin", "out.bin"}));
    EXPECT_EQ(s.path("out.bin"), s.home() + "/out.bin");
    EXPECT_FALSE(s.file_exists("in/data.bin"));
    // This also creates the directory "in". It must come before RET, which lets the program start
    // copying.
    s.write_file("in/data.bin", bytes);
    EXPECT_TRUE(s.file_exists("in/data.bin"));
    // RET sends a carriage return; this mode leaves the terminal's line input on, which turns it
    // into the newline the program waits for.
    s.keys("RET");
    ASSERT_TRUE(s.wait_exit());
    ASSERT_EQ(s.exit_status(), 0) << s.screen();
    EXPECT_EQ(s.read_file("out.bin"), bytes);
    EXPECT_FALSE(s.file_exists("missing"));
    EXPECT_THROW(s.read_file("missing"), std::runtime_error);
    EXPECT_THROW(s.read_file("in"), std::runtime_error); // a directory
}

// The child's environment, one NAME=value per entry, and its working directory.
std::map<std::string, std::string> child_environment(Options o) {
    o.argv = {HARNESS_CHILD, "env"};
    Session s(o);
    // The file is complete only after the exit. EXPECT is used because ASSERT can't return from a
    // function with a result.
    EXPECT_TRUE(s.wait_exit());
    std::map<std::string, std::string> env;
    std::istringstream in(s.read_file("env.txt"));
    for (std::string line; std::getline(in, line);) {
        size_t eq = line.find('=');
        // Splitting at the first '=' keeps later ones in the value, so "ASAN_OPTIONS=log_path=x"
        // yields "log_path=x".
        env[line.substr(0, eq)] = line.substr(eq + 1);
    }
    env["(home)"] = s.home();
    // getcwd reports a path without symbolic links, so the comparison needs the resolved form. It
    // is taken here because HOME is gone once the session ends.
    env["(resolved home)"] = std::filesystem::canonical(s.home()).string();
    return env;
}

TEST(HarnessEnvironment, CleanWithTheTestsEntriesOnTop) {
    setenv("E2E_PARENT_ONLY", "1", 1);
    // Neither this descriptor nor those of another session reach the program.
    int stray = open("/dev/null", O_RDONLY);
    // Opened without close-on-exec, so the program would inherit it unless the harness prevents
    // that.
    ASSERT_GE(stray, 0);
    Session other(child({"screen"}));
    auto plain = child_environment(Options{});
    close(stray);
    EXPECT_EQ(plain["fds"], "0 1 2");
    EXPECT_EQ(plain.count("E2E_PARENT_ONLY"), 0u);
    EXPECT_EQ(plain.count("ESCDELAY"), 0u);
    EXPECT_EQ(plain["TERM"], "xterm");
    EXPECT_EQ(plain["PATH"], std::getenv("PATH"));
    EXPECT_EQ(plain["LC_ALL"], "C.UTF-8");
    EXPECT_EQ(plain["HOME"], plain["(home)"]);
    EXPECT_EQ(plain["cwd"], plain["(resolved home)"]);
    EXPECT_NE(plain["ASAN_OPTIONS"].find("log_path="), std::string::npos);
    EXPECT_NE(plain["UBSAN_OPTIONS"].find("log_path="), std::string::npos);

    Options o;
    o.term = "vt52";
    // env.txt is written under HOME, not the working directory, so it is still found with this
    // setting.
    o.cwd = "/";
    o.env = {{"ESCDELAY", "7"}, {"LC_ALL", "C"}};
    auto given = child_environment(o);
    EXPECT_EQ(given["TERM"], "vt52");
    EXPECT_EQ(given["ESCDELAY"], "7");
    EXPECT_EQ(given["LC_ALL"], "C");
    EXPECT_EQ(given["cwd"], "/");
    // The variable belongs to the whole test process and would otherwise stay set for later tests.
    unsetenv("E2E_PARENT_ONLY");
}

TEST(HarnessSanitizer, ReportsOfTheProgramReachTheLog) {
    struct Case {
        const char *mode;
        const char *report; // "" for a clean run
    };
    const Case cases[] = {
        {"heap", "heap-buffer-overflow"},
        {"overflow", "signed integer overflow"},
        {"leak", "detected memory leaks"},
        {"clean", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        Options o;
        // With the mode as its one argument the program has argc 2, so "heap" writes 2 + 3 = 5
        // bytes into a block of 4.
        o.argv = {HARNESS_SANITIZE_CHILD, c.mode};
        Session s(o);
        ASSERT_TRUE(s.wait_exit());
        // Leaks are reported as the program exits, so the log is read only after that.
        std::string log = s.sanitizer_log();
        if (*c.report) {
            EXPECT_NE(log.find(c.report), std::string::npos) << log << "\n--- output:\n"
                                                             << s.output();
            // Left alone, each faulty mode would return 0, so a nonzero status comes from the
            // sanitizer.
            EXPECT_NE(s.exit_status(), 0);
        } else {
            EXPECT_EQ(log, "");
            EXPECT_EQ(s.exit_status(), 0);
        }
        // The address sanitizer's report must go to the log and not the terminal. The lower-case
        // "runtime error" lines that do appear there don't match.
        EXPECT_EQ(s.screen().find("ERROR"), std::string::npos) << s.screen();
    }
}

} // namespace
