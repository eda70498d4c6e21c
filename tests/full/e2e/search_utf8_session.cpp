// Searching UTF-8 text in a UTF-8 terminal: the cursor lands after the whole character
// matched, case folds for accented letters, . takes one whole character, and replace
// writes the file's bytes exactly; under LANG=C the same file is bytes as designed (.
// takes a byte, and only a to z fold).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

struct Utf8SessionCase {
    const char *name;
    const char *lang; // LC_ALL and LANG of the session
    std::vector<e2e::Step> steps;
    std::string saved; // the file after the steps ("" when not saved)
};

void PrintTo(const Utf8SessionCase &c, std::ostream *os) {
    *os << c.name;
}

// "café crème žena", "naïve Škola"
const std::string TEXT = "caf\xc3\xa9 cr\xc3\xa8me \xc5\xbe"
                         "ena\nna\xc3\xafve \xc5\xa0kola\n";

const Utf8SessionCase utf8sessioncases[] = {
    {"SearchFoldsAccentedLetters",
     "C.UTF-8",
     {{"^S \xc5\xbd"
       "ENA ESC",
       {{23, ""}},
       {0, 15}},
      {"^S \xc5\xa1kola ESC", {{23, ""}}, {1, 11}}},
     ""},
    {"MagicDotTakesOneCharacter",
     "C.UTF-8",
     {{"^XM magic RET ^S na.ve ESC", {{23, ""}}, {1, 5}},
      {"^R [\xc3\xa8\xc3\xa9] ESC", {{23, ""}}, {0, 7}}},
     ""},
    {"ReplaceAccentedLetter",
     "C.UTF-8",
     {{"M-R \xc5\xa1 ESC s ESC", {{1, "na\xc3\xafve skola"}, {23, "1 substitutions"}}, {1, 7}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, {1, 7}}},
     "caf\xc3\xa9 cr\xc3\xa8me \xc5\xbe"
     "ena\nna\xc3\xafve skola\n"},
    {"ByteModeIsBytes",
     "C",
     {{"^XM magic RET ^S na..ve ESC", {{23, ""}}, e2e::ANYWHERE},
      {"M-R \xc5\xa1 ESC s ESC", {{23, "0 substitutions"}}, e2e::ANYWHERE}},
     ""},
};

class Utf8SearchSession : public ::testing::TestWithParam<Utf8SessionCase> {};

TEST_P(Utf8SearchSession, Shows) {
    const Utf8SessionCase &c = GetParam();
    ScratchDir dir;
    dir.writefile("f", TEXT);
    e2e::Session s(e2e::morvane({"f"}, dir.dir(), {{"LANG", c.lang}, {"LC_ALL", c.lang}}));
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    e2e::runsteps(s, c.steps);
    EXPECT_EQ(dir.readfile("f"), c.saved.empty() ? TEXT : c.saved);
    e2e::expectrunning(s);
}

INSTANTIATE_TEST_SUITE_P(Search, Utf8SearchSession, ::testing::ValuesIn(utf8sessioncases),
                         CaseName());

} // namespace
