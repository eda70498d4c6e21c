// What the end-to-end cases of morvane share: starting the program with arguments, a
// working directory and environment, waiting for its first screen, steps of keys with
// the rows and cursor the screen must show after each, the mode line as drawn, and the
// checks at the end (still running, or left with the terminal restored, and no
// sanitizer report).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../test_support.h"
#include "harness.h"

namespace e2e {

// A row as the screen must show it: its text with trailing blanks trimmed. Row -1 means
// anywhere: the text must stand somewhere on the screen.
struct Row {
    int row;
    std::string text;
};

// A cursor position that is not checked.
const std::pair<int, int> ANYWHERE = {-1, -1};

// Keys sent, then the rows and the cursor the screen must show.
struct Step {
    std::string keys;                      // key-name text sent first (may be empty)
    std::vector<Row> rows;                 // then the screen must show these rows
    std::pair<int, int> cursor = ANYWHERE; // and the cursor here (ANYWHERE: not checked)
    std::string raw = "";                  // bytes sent exactly as given after the keys
};

// The options that run morvane with the arguments, in cwd (empty: the session's own
// HOME) with env added to the environment.
inline Options morvane(const std::vector<std::string> &args = {}, const std::string &cwd = "",
                       const Files &env = {}) {
    Options opts;
    opts.argv = {MORVANE_BIN};
    opts.argv.insert(opts.argv.end(), args.begin(), args.end());
    opts.cwd = cwd;
    opts.env = env;
    return opts;
}

// Waits for the first screen: keys typed before the terminal is in raw mode would be
// translated by the line discipline.
inline bool firstscreen(Session &s) {
    return s.wait_text("Morvane 3.9");
}

// TRUE when the screen shows every row.
inline bool shows(const Session &s, const std::vector<Row> &rows) {
    for (const Row &r : rows)
        if (r.row < 0 ? s.screen().find(r.text) == std::string::npos : s.row(r.row) != r.text)
            return false;
    return true;
}

// The screen and the cursor, for a failure message.
inline std::string where(const Session &s) {
    return s.screen() + "\ncursor " + std::to_string(s.cursor().first) + "," +
           std::to_string(s.cursor().second);
}

// Sends every step and waits until the screen shows its rows and cursor; a step that
// does not come is a failure, and the steps after it are not sent.
inline void runsteps(Session &s, const std::vector<Step> &steps) {
    for (const Step &step : steps) {
        if (!step.keys.empty()) s.keys(step.keys);
        if (!step.raw.empty()) s.send(step.raw);
        const bool ok = s.wait_until([&] {
            return shows(s, step.rows) && (step.cursor == ANYWHERE || s.cursor() == step.cursor);
        });
        EXPECT_TRUE(ok) << "after \"" << step.keys << "\"\n" << where(s);
        if (!ok) return;
    }
}

// Finds the file name with ^X^F; TRUE once the window shows its buffer.
inline bool findfile(Session &s, const std::string &name) {
    s.keys("^X^F");
    if (!s.wait_text("Find file:")) return false;
    s.type(name + "\r");
    return s.wait_text("== " + name + " ==");
}

// A session in its own HOME on the file "f" there, holding text, found once the first
// screen is up.
struct FileSession {
    Session s;
    bool opened; // the first screen came and then the window on "f"

    explicit FileSession(const std::string &text, const std::vector<std::string> &args = {})
        : s(morvane(args)) {
        s.write_file("f", text);
        opened = firstscreen(s) && findfile(s, "f");
    }

    // Waits until the cursor is at (row, col) and that row reads text.
    bool at(int row, int col, const std::string &text) {
        return s.wait_until(
            [&] { return s.cursor() == std::make_pair(row, col) && s.row(row) == text; });
    }
};

// A session whose HOME and working directory is a fresh directory holding files, written
// before the program starts (it reads its start-up file and its file arguments at once),
// with env added to the environment.
struct HomeSession {
    ScratchDir home;
    Session s;

    explicit HomeSession(const Files &files, const std::vector<std::string> &args = {},
                         const Files &env = {})
        : s(options(home, files, args, env)) {}

  private:
    static Options options(const ScratchDir &home, const Files &files,
                           const std::vector<std::string> &args, const Files &env) {
        home.writefiles(files);
        Files all = {{"HOME", home.dir()}};
        all.insert(all.end(), env.begin(), env.end());
        return morvane(args, home.dir(), all);
    }
};

// Key-name text that types text, its spaces as SPC.
inline std::string typed(const std::string &text) {
    std::string keys;
    for (char c : text) {
        if (c == ' ')
            keys += " SPC ";
        else
            keys += c;
    }
    return keys;
}

// The mode line of a window as a row reads: the current window's filled with "=" to the
// right edge, another's with blanks (trimmed).
inline std::string modeline(bool changed, const std::string &name, const std::string &file = "",
                            bool current = true, const std::string &modes = "", int cols = 80) {
    const std::string fill = current ? "=" : " ";
    std::string s = fill + (changed ? "*" : fill) + " Morvane 3.9 (" + modes + ") " + fill + fill +
                    " " + name + " " + fill + fill;
    if (!file.empty()) s += " File: " + file + " ";
    if (!current) return s.substr(0, s.find_last_not_of(' ') + 1);
    return s + std::string(cols - s.size(), '=');
}

// The program runs on and its sanitizers have reported nothing.
inline void expectrunning(Session &s) {
    EXPECT_TRUE(s.running());
    EXPECT_EQ(s.sanitizer_log(), "");
}

// The terminal is as the shell left it (cooked, echoing, the normal screen back) and the
// sanitizers have reported nothing.
inline void expectrestored(Session &s) {
    EXPECT_TRUE(s.pty_echo());
    EXPECT_TRUE(s.pty_canonical());
    EXPECT_FALSE(s.alt_screen());
    EXPECT_EQ(s.sanitizer_log(), "");
}

} // namespace e2e
