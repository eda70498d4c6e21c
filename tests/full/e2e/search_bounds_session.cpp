// Searches that stop where the text stops: no search, hunt, replace or query replace
// matches text running past the end of the last line, through the end of the buffer,
// into the first line, in either direction and in MAGIC mode too; and $ matches the end
// of the last line as it does every other line end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

struct BoundsCase {
    const char *name;
    std::vector<e2e::Step> steps;
    std::string saved; // the file after the steps ("" when not saved)
};

void PrintTo(const BoundsCase &c, std::ostream *os) {
    *os << c.name;
}

const std::string TEXT = "abc\nxyz\n";

const BoundsCase boundscases[] = {
    {"SearchStopsAtTheEnd", {{"^S z RET RET a ESC", {{23, "Not found"}}, {0, 0}}}, ""},
    {"SearchStopsAtTheLastLineEnd", {{"^S z RET ESC", {{23, "Not found"}}, {0, 0}}}, ""},
    {"MagicSearchStopsAtTheEnd",
     {{"^XM magic RET ^S z RET RET . ESC", {{23, "Not found"}}, {0, 0}}},
     ""},
    {"ReverseSearchStopsAtTheStart", {{"^F ^R z RET RET a ESC", {{23, "Not found"}}, {0, 1}}}, ""},
    {"HuntBackFromTheEndSkipsTheLastLineEnd",
     {{"^S RET ESC", {{23, ""}}, {1, 0}},
      {"M-> M-X hunt-backward RET", {}, {0, 3}},
      {"M-X hunt-backward RET", {{23, "Not found"}}, {0, 3}}},
     ""},
    {"ReplaceLeavesTheText",
     {{"M-R z RET RET a ESC Q ESC", {{0, "abc"}, {1, "xyz"}, {23, "0 substitutions"}}, {0, 0}}},
     ""},
    {"QueryReplaceFromTheEnd",
     {{"M-> M-^R RET a ESC Q ESC", {{0, "abc"}, {1, "xyz"}, {23, "0 substitutions"}}, {2, 0}}},
     ""},
    {"ReplaceEveryLineEnd",
     {{"^XM magic RET M-R $ ESC ; ESC",
       {{0, "abc;"}, {1, "xyz;"}, {23, "2 substitutions"}},
       {1, 4}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, {1, 4}}},
     "abc;\nxyz;\n"},
};

class BoundsSession : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsSession, Shows) {
    const BoundsCase &c = GetParam();
    ScratchDir dir;
    dir.writefile("f", TEXT);
    e2e::Session s(e2e::morvane({"f"}, dir.dir()));
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    e2e::runsteps(s, c.steps);
    EXPECT_EQ(dir.readfile("f"), c.saved.empty() ? TEXT : c.saved);
    e2e::expectrunning(s);
}

INSTANTIATE_TEST_SUITE_P(Search, BoundsSession, ::testing::ValuesIn(boundscases), CaseName());

} // namespace
