// Searching in UTF-8 mode: `.` and classes take whole characters, classes list
// multi-byte characters and ranges of them, case folds by towupper where that keeps
// the byte length (also for characters that share an upper case, such as the Greek
// sigmas, beta and its symbol form), and no match begins or ends inside a character,
// plain or MAGIC, forward or backward.
#include "search_fixture.h"

namespace {

const ScanCase utf8cases[] = {
    {"DotTakesACharacter", "|x\xc3\xa9y\n", "x.y", MAGIC, FORWARD, AT_END, "x\xc3\xa9y|\n",
     "x\xc3\xa9y"},
    {"DotTakesOnlyOne", "|x\xc3\xa9y\n", "x..y", MAGIC, FORWARD, AT_END, "|x\xc3\xa9y\n", NONE},
    {"DotTakesAnEmoji",
     "|a\xf0\x9f\x98\x80"
     "b\n",
     "a.b", MAGIC, FORWARD, AT_END,
     "a\xf0\x9f\x98\x80"
     "b|\n",
     "a\xf0\x9f\x98\x80"
     "b"},
    {"DotTakesAnInvalidByte",
     "|a\xff"
     "b\n",
     "a.b", MAGIC, FORWARD, AT_END,
     "a\xff"
     "b|\n",
     "a\xff"
     "b"},
    {"ClassOfCharacters", "|e\xc3\xbc\n", "[\xc3\xa9\xc3\xbc]", MAGIC, FORWARD, AT_END,
     "e\xc3\xbc|\n", "\xc3\xbc"},
    {"ClassRangeOfCharacters", "|abc\xce\xbb\n", "[\xce\xb1-\xcf\x89]", MAGIC, FORWARD, AT_END,
     "abc\xce\xbb|\n", "\xce\xbb"},
    {"ComplementTakesACharacter",
     "|\xc3\xa9"
     "e\n",
     "[^e]e", MAGIC, FORWARD, AT_END,
     "\xc3\xa9"
     "e|\n",
     "\xc3\xa9"
     "e"},
    {"ComplementClosure", "|\xc3\xa9\xc3\xa8x\n", "[^x]*x", MAGIC, FORWARD, AT_END,
     "\xc3\xa9\xc3\xa8x|\n", "\xc3\xa9\xc3\xa8x"},
    {"ClassFolds", "|\xc3\xa9\n", "[\xc3\x89]", MAGIC, FORWARD, AT_END, "\xc3\xa9|\n", "\xc3\xa9"},
    {"ClassExact", "|\xc3\xa9\n", "[\xc3\x89]", MAGIC | EXACT, FORWARD, AT_END, "|\xc3\xa9\n",
     NONE},
    {"PlainFolds",
     "|x\xc3\x89"
     "CLAIR\n",
     "\xc3\xa9"
     "clair",
     0, FORWARD, AT_END,
     "x\xc3\x89"
     "CLAIR|\n",
     "\xc3\x89"
     "CLAIR"},
    {"PlainExact", "|\xc3\x89 \xc3\xa9\n", "\xc3\xa9", EXACT, FORWARD, AT_END,
     "\xc3\x89 \xc3\xa9|\n", "\xc3\xa9"},
    {"MagicFolds", "|x\xc3\x89\n", "\xc3\xa9", MAGIC, FORWARD, AT_END, "x\xc3\x89|\n", "\xc3\x89"},
    // Characters whose upper case is another's: final and medial sigma, the beta
    // symbol, the micro sign and mu.
    {"PlainFoldsSigmas", "|x\xcf\x82\n", "\xcf\x83", 0, FORWARD, AT_END, "x\xcf\x82|\n",
     "\xcf\x82"},
    {"PlainFoldsBetaSymbol", "|xy\xcf\x90\n", "\xce\xb2", 0, FORWARD, AT_END, "xy\xcf\x90|\n",
     "\xcf\x90"},
    {"ReverseFoldsMicroSign", "x\xc2\xb5y|\n", "\xce\xbc", 0, REVERSE, AT_START, "x|\xc2\xb5y\n",
     "\xc2\xb5"},
    {"MagicFoldsBetaSymbol", "|xy\xcf\x90\n", "\xce\xb2", MAGIC, FORWARD, AT_END, "xy\xcf\x90|\n",
     "\xcf\x90"},
    // A change of case that changes the byte length does not fold.
    {"KelvinSignIsNotK", "|\xe2\x84\xaa\n", "k", 0, FORWARD, AT_END, "|\xe2\x84\xaa\n", NONE},
    // An invalid byte of the pattern matches that byte alone, never a byte inside a
    // character of the text.
    {"NoStartInsideACharacter", "|\xc3\xa9\xa9\n", "\xa9", 0, FORWARD, AT_END, "\xc3\xa9\xa9|\n",
     "\xa9"},
    {"NoEndInsideACharacter", "|\xc3\xa9\xc3x\n", "\xc3", 0, FORWARD, AT_END, "\xc3\xa9\xc3|x\n",
     "\xc3"},
    {"ReverseNoStartInsideACharacter", "\xa9\xc3\xa9|\n", "\xa9", 0, REVERSE, AT_START,
     "|\xa9\xc3\xa9\n", "\xa9"},
    {"MagicNoStartInsideACharacter", "|\xc3\xa9\xa9\n", "\xa9x*", MAGIC, FORWARD, AT_END,
     "\xc3\xa9\xa9|\n", "\xa9"},
    {"MagicNoEndInsideACharacter", "|\xc3\xa9\xc3x\n", "\\\xc3", MAGIC, FORWARD, AT_END,
     "\xc3\xa9\xc3|x\n", "\xc3"},
    {"ReverseDotTakesACharacter", "a\xc3\xa9|\n", "a.", MAGIC, REVERSE, AT_START, "|a\xc3\xa9\n",
     "a\xc3\xa9"},
    {"ReverseMultiByteLiteral", "\xc3\xa9x \xc3\xa9x y|\n", "\xc3\xa9x", MAGIC, REVERSE, AT_START,
     "\xc3\xa9x |\xc3\xa9x y\n", "\xc3\xa9x"},
    {"PlainAcrossLineEnd", "|\xc3\xa9\n\xc3\xbc\n", "\xc3\x89\n\xc3\x9c", 0, FORWARD, AT_END,
     "\xc3\xa9\n\xc3\xbc|\n", "\xc3\xa9\n\xc3\xbc"},
};

class Utf8Scan : public SearchTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(Utf8Scan, FindsWholeCharacters) {
    encodinginit("C.UTF-8");
    ASSERT_TRUE(utf8mode);
    expectscan(GetParam());
    encodinginit("C");
}

INSTANTIATE_TEST_SUITE_P(Search, Utf8Scan, ::testing::ValuesIn(utf8cases), CaseName());

// A search leaves dot on a unit boundary: after an e that a combining accent follows,
// dot goes past the accent forward, and back before the e backward.
TEST_F(SearchTest, SearchLeavesDotOnAUnitBoundary) {
    encodinginit("C.UTF-8");
    ASSERT_TRUE(utf8mode);
    put("|xe\xcc\x81y\n");
    EXPECT_EQ(with("e" + ESC, forwsearch), TRUE);
    EXPECT_EQ(show(), "xe\xcc\x81|y\n");
    EXPECT_EQ(matched(), "e");
    EXPECT_EQ(with("\xcc\x81" + ESC, backsearch), TRUE);
    EXPECT_EQ(show(), "x|e\xcc\x81y\n");
    encodinginit("C");
}

// Without UTF-8 mode the same bytes are characters of their own.
TEST_F(SearchTest, ByteModeDotTakesAByte) {
    ASSERT_FALSE(utf8mode);
    put("|x\xc3\xa9y\n");
    curbp->modes = MAGIC;
    ASSERT_EQ(compile("x..y"), TRUE);
    EXPECT_EQ(patscan(FORWARD, AT_END), TRUE);
    EXPECT_EQ(show(), "x\xc3\xa9y|\n");
}

} // namespace
