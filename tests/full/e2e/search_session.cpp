// What a user sees of searching in a real terminal: the search prompts with the
// previous pattern, the cursor on the match, "Not found", replace with its count,
// query replace answered key by key, incremental search typed letter by letter, and
// the -s switch starting on the first match.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// One editor run as data: the switches it starts with, the keys to send with the rows and cursor
// expected after them, and the file it should leave behind. Rows and columns count from 0, so row
// 23 is the message line.
struct SessionCase {
    const char *name;
    // These must come before the name because the test appends "f" last; "-sbeta" therefore runs
    // as "-sbeta f".
    std::vector<std::string> args; // before the file name "f"
    std::vector<e2e::Step> steps;
    // An empty string skips the comparison altogether; it does not check that the file is
    // unchanged.
    std::string saved; // the file after the steps ("" when not saved)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SessionCase. Without it a failure would print the raw bytes of the struct instead of the case
// name.
void PrintTo(const SessionCase &c, std::ostream *os) {
    *os << c.name;
}

// The expected cursors depend on this layout: "beta" covers columns 6 to 9 of both lines. A
// forward search stops behind the match, at column 10, and a reverse search on its first letter,
// at column 6.
const std::string TEXT = "alpha beta\ngamma beta\n";

// A prompt's cursor stands one column beyond the text given for its row: "Search []<META>:" has 16
// characters and the cursor is in column 17. Incremental search instead keeps the cursor in the
// text. QueryReplaceUndoAndAbortBack starts with ^F so that "." has to return to column 1, which
// could not be mistaken for the start of the buffer.
const SessionCase sessioncases[] = {
    {"SearchForward",
     {},
     {{"^S", {{23, "Search []<META>:"}}, {23, 17}},
      {"gamma ESC", {{23, ""}}, {1, 5}},
      {"^S", {{23, "Search [gamma]<META>:"}}, {23, 22}},
      {"ESC", {{23, "Not found"}}, {1, 5}}},
     ""},
    {"SearchNotFound", {}, {{"^S zzz ESC", {{23, "Not found"}}, {0, 0}}}, ""},
    {"SearchReverse",
     {},
     {{"M-> ^R beta ESC", {{23, ""}}, {1, 6}}, {"^R ESC", {{23, ""}}, {0, 6}}},
     ""},
    {"SearchAcrossLineEnd", {}, {{"^S beta RET gam ESC", {{23, ""}}, {1, 3}}}, ""},
    {"Replace",
     {},
     {{"M-R", {{23, "Replace []<META>:"}}, {23, 18}},
      {"beta ESC", {{23, "with []<META>:"}}, {23, 15}},
      {"delta ESC", {{0, "alpha delta"}, {1, "gamma delta"}, {23, "2 substitutions"}}, {1, 11}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, {1, 11}}},
     "alpha delta\ngamma delta\n"},
    {"QueryReplace",
     {},
     {{"M-^R beta ESC X ESC", {{23, "Replace 'beta' with 'X'?"}}, {0, 6}},
      {"y", {{0, "alpha X"}, {23, "Replace 'beta' with 'X'?"}}, {1, 6}},
      {"n", {{1, "gamma beta"}, {23, "1 substitutions"}}, {1, 7}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, {1, 7}}},
     "alpha X\ngamma beta\n"},
    {"QueryReplaceUndoAndAbortBack",
     {},
     {{"^F M-^R beta ESC X ESC y", {{0, "alpha X"}}, {1, 6}},
      {"u", {{0, "alpha beta"}, {23, "Replace 'beta' with 'X'?"}}, {0, 6}},
      {"?",
       {{23, "(Y)es, (N)o, (!)Do rest, (U)ndo last, (^G)Abort, (.)Abort back, (?)Help:"}},
       {23, 73}},
      {".", {{0, "alpha beta"}, {23, "Aborted!"}}, {0, 1}}},
     ""},
    {"IncrementalSearch",
     {},
     {{"^XS", {{23, "ISearch:  []<META>:"}}, {0, 0}},
      {"g", {{23, "ISearch:  []<META>: g"}}, {1, 1}},
      {"a", {{23, "ISearch:  []<META>: ga"}}, {1, 2}},
      {"DEL", {{23, "ISearch:  []<META>: g"}}, {1, 1}},
      {"ESC", {{23, ""}}, {1, 1}},
      {"^XS", {{23, "ISearch:  [g]<META>:"}}, {1, 1}},
      {"^S", {{23, "ISearch:  [g]<META>: g"}}, {1, 1}},
      {"^G", {{23, "[search failed]"}}, {1, 1}}},
     ""},
    {"IncrementalSearchEndsWithCommand",
     {},
     {{"^XS b e", {{23, "ISearch:  []<META>: be"}}, {0, 8}}, {"^E", {{23, ""}}, {0, 10}}},
     ""},
    {"ReverseIncrementalSearch",
     {},
     {{"M-> ^XR b", {{23, "ISearch:  []<META>: b"}}, {1, 6}},
      {"^R", {{23, "ISearch:  []<META>: b"}}, {0, 6}},
      {"ESC", {{23, ""}}, {0, 6}}},
     ""},
    {"QueryReplaceCtrlGStaysOnTheMatch",
     {},
     {{"M-^R beta ESC X ESC y", {{0, "alpha X"}, {23, "Replace 'beta' with 'X'?"}}, {1, 6}},
      {"^G", {{1, "gamma beta"}, {23, "Aborted!"}}, {1, 6}}},
     ""},
    {"ReplaceWithArgument",
     {},
     {{"M-1 M-R beta ESC X ESC",
       {{0, "alpha X"}, {1, "gamma beta"}, {23, "1 substitutions"}},
       {0, 7}}},
     ""},
    {"IncrementalSearchTooLong",
     {},
     {{"^XS " + std::string(127, 'q'), {}, e2e::ANYWHERE},
      {"q", {{23, "? Search string too long"}}, {0, 0}}},
     ""},
    {"IncrementalSearchAbortRestoresDot",
     {},
     {{"^N ^XS b", {{23, "ISearch:  []<META>: b"}}, {1, 7}},
      {"^G", {{23, "[search failed]"}}, {1, 0}},
      {"M-X hunt-forward RET", {}, {1, 7}}},
     ""},
    {"StartsOnTheMatch", {"-sbeta"}, {{"", {{0, "alpha beta"}, {23, ""}}, {0, 10}}}, ""},
    {"StartSearchThenHunt", {"-sbeta"}, {{"M-X hunt-forward RET", {}, {1, 10}}}, ""},
    {"StartSearchNotFound", {"-szzz"}, {{"", {{0, "alpha beta"}, {23, "Not found"}}, {0, 0}}}, ""},
    {"StartSearchEmpty", {"-s"}, {{"", {{23, "No pattern set"}}, {0, 0}}}, ""},
};

class SearchSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SearchSession, Shows) {
    const SessionCase &c = GetParam();
    // Declared before the session, so it is destroyed after it and the directory outlasts the
    // editor working there.
    ScratchDir dir;
    dir.writefile("f", TEXT);
    // A copy, since the parameter is const and the file name still has to be added.
    std::vector<std::string> args = c.args;
    args.push_back("f");
    e2e::Session s(e2e::morvane(args, dir.dir()));
    // A failed start ends the test here, before any keys are sent.
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    e2e::runsteps(s, c.steps);
    if (!c.saved.empty()) {
        // Cases that set this end with a step expecting "[Wrote 2 lines]", which puts the editor's
        // report of the write ahead of this read.
        EXPECT_EQ(dir.readfile("f"), c.saved);
    }
    e2e::expectrunning(s);
}

// Each array element becomes a test of its own with a fresh directory and editor, so no search
// pattern carries over between cases.
INSTANTIATE_TEST_SUITE_P(Search, SearchSession, ::testing::ValuesIn(sessioncases), CaseName());

} // namespace
