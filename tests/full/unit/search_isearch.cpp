// Incremental search: dot following each typed character, searching again forward and
// backward, undo by replay, failure with its bells, the keys that end the search (and
// the command key handed back to the command loop), the limits, and keyboard macros.
#include "search_fixture.h"

#include <ostream>

namespace {

const std::string DEL = "\x7f";

struct ISearchCase {
    const char *name;
    std::string text;   // marked text before
    std::string before; // pattern before the search
    int modes;
    bool reverse;
    std::string keys;
    std::string after; // marked text afterwards
    int result;
    std::string pattern; // pat afterwards
    int bells;
};

void PrintTo(const ISearchCase &c, std::ostream *os) {
    *os << c.name;
}

const ISearchCase iscases[] = {
    {"OneCharacter", "|xabcx\n", "", 0, false, "a" + ESC, "xa|bcx\n", TRUE, "a", 0},
    {"ThreeCharacters", "|xabcx\n", "", 0, false, "abc" + ESC, "xabc|x\n", TRUE, "abc", 0},
    {"CtrlSNext", "|xabcxabcx\n", "", 0, false, "abc\x13" + ESC, "xabcxabc|x\n", TRUE, "abc", 0},
    {"CtrlXNext", "|xabcxabcx\n", "", 0, false, "abc\x18" + ESC, "xabcxabc|x\n", TRUE, "abc", 0},
    {"CtrlSNoMore", "|xabcxabcx\n", "", 0, false, "abc\x13\x13" + ESC, "xabcxabc|x\n", TRUE, "abc",
     1},
    {"Unmatched", "|xabcx\n", "", 0, false, "abd" + ESC, "xab|cx\n", TRUE, "abd", 1},
    {"UnmatchedThenMoreBeeps", "|xabcx\n", "", 0, false, "abde" + ESC, "xab|cx\n", TRUE, "abde", 2},
    {"NextMatchFurtherOn", "|xabx abc\n", "", 0, false, "abc" + ESC, "xabx abc|\n", TRUE, "abc", 0},
    {"DelReplays", "|xabx abc\n", "", 0, false, "abc" + DEL + ESC, "xab|x abc\n", TRUE, "ab", 0},
    {"BackspaceReplays", "|xabcx\n", "", 0, false,
     "abd\x08"
     "c" +
         ESC,
     "xabc|x\n", TRUE, "abc", 1},
    {"DelUndoesCtrlS", "|ab ab\n", "", 0, false, "ab\x13" + DEL + ESC, "ab| ab\n", TRUE, "ab", 0},
    {"DelFirstKey", "x|abc\n", "old", 0, false, DEL, "x|abc\n", TRUE, "old", 0},
    {"CtrlSFirstRepeats", "|abc abc\n", "bc", 0, false, "\x13\x13" + ESC, "abc abc|\n", TRUE, "bc",
     0},
    {"CtrlSFirstThenType", "|abc abd\n", "ab", 0, false,
     "\x13"
     "d" +
         ESC,
     "abc abd|\n", TRUE, "abd", 0},
    // ^R as the first key steps dot back one character first: the match that ends at
    // dot is passed over.
    {"CtrlRFirstRepeatsBackward", "ab ab ab|\n", "ab", 0, false, "\x12" + ESC, "ab |ab ab\n", TRUE,
     "ab", 0},
    {"Abort", "x|abc\n", "", 0, false, "ab\x07", "x|abc\n", FALSE, "ab", 0},
    {"ReturnIsNewline", "|ab\ncd\n", "", 0, false, "b\rc" + ESC, "ab\nc|d\n", TRUE, "b\nc", 0},
    {"LineFeedAndTab", "|a\tb\nc\n", "", 0, false, "\tb\n" + ESC, "a\tb\n|c\n", TRUE, "\tb\n", 0},
    {"QuotedControl",
     "|a\x06"
     "b\n",
     "", 0, false,
     "\x11\x06"
     "b" +
         ESC,
     "a\x06"
     "b|\n",
     TRUE,
     "\x06"
     "b",
     0},
    {"QuotedWithCtrlV",
     "|a\x07"
     "b\n",
     "", 0, false, "\x16\x07" + ESC, "a\x07|b\n", TRUE, "\x07", 0},
    {"Fold", "|xAbc\n", "", 0, false, "ab" + ESC, "xAb|c\n", TRUE, "ab", 0},
    {"Exact", "|Abc abc\n", "", EXACT, false, "a" + ESC, "Abc a|bc\n", TRUE, "a", 0},
    {"MagicIsLiteral", "|abc a.c\n", "", MAGIC, false, "a.c" + ESC, "abc a.c|\n", TRUE, "a.c", 0},
    {"FailsAtEnd", "|ab\n", "", 0, false, "ab\x13" + ESC, "ab|\n", TRUE, "ab", 1},
    {"ReverseFindsLastFirst", "xxabxxab|\n", "", 0, true, "ab" + ESC, "xxabxx|ab\n", TRUE, "ab", 0},
    {"ReverseThenCtrlR", "xxabxxab|\n", "", 0, true, "ab\x12" + ESC, "xx|abxxab\n", TRUE, "ab", 0},
    {"ReverseExtendsAtDot", "abc ab|\n", "", 0, true, "abc" + ESC, "|abc ab\n", TRUE, "abc", 0},
    {"ReverseThenForward", "ab ab ab|\n", "", 0, true, "ab\x12\x13" + ESC, "ab ab| ab\n", TRUE,
     "ab", 0},
    {"ReverseAbort", "ab ab|\n", "", 0, true, "a\x07", "ab ab|\n", FALSE, "a", 0},
    // The line end of the last line is not text: it is not matched, so the search fails
    // there with its bell, in both directions.
    {"NewlineAtEndOfLastLineIsNotMatched", "|abc\n", "", 0, false, "c\r" + ESC, "abc|\n", TRUE,
     "c\n", 1},
    {"ReverseNewlineAtEndOfLastLineIsNotMatched", "abc|\n", "", 0, true, "c\r" + ESC, "ab|c\n",
     TRUE, "c\n", 1},
};

class ISearch : public SearchTest, public ::testing::WithParamInterface<ISearchCase> {};

TEST_P(ISearch, Runs) {
    const ISearchCase &c = GetParam();
    put(c.text);
    setpattern(c.before.c_str());
    curbp->modes = c.modes;
    clearoutput();
    EXPECT_EQ(with(c.keys, c.reverse ? risearch : fisearch), c.result);
    EXPECT_EQ(show(), c.after);
    EXPECT_EQ(std::string(pat), c.pattern);
    EXPECT_EQ(bells(), c.bells);
    EXPECT_TRUE(allread());
    EXPECT_EQ(shown("[search failed]"), c.result == FALSE) << output();
}

INSTANTIATE_TEST_SUITE_P(Search, ISearch, ::testing::ValuesIn(iscases), CaseName());

TEST_F(SearchTest, ISearchPromptShowsOldPatternAndEcho) {
    put("|a\tb%\n");
    setpattern("5%");
    clearoutput();
    EXPECT_EQ(with("a\tb%" + ESC, fisearch), TRUE);
    EXPECT_TRUE(shown("ISearch:  [5%]<META>: ")) << output();
    EXPECT_TRUE(shown("<TAB>")) << output();
    EXPECT_EQ(show(), "a\tb%|\n");
}

// A control key ends the search and runs as a command; so does a special key.
TEST_F(SearchTest, ISearchHandsTheEndingKeyToTheCommandLoop) {
    struct {
        std::string keys;
        int special; // a special key code sent after the keys, or 0
        std::string after;
    } cases[] = {
        {"\x18Sab\x06", 0, "xabc|x\n"},  // ^F: one character on
        {"\x18Sab\x01", 0, "|xabcx\n"},  // ^A: to the line start
        {"\x18Sab", 0x084D, "xabc|x\n"}, // FNM, the Right key
        {"\x18Sab", 0x084B, "xa|bcx\n"}, // FNK, the Left key
    };
    for (const auto &c : cases) {
        put("|xabcx\n");
        keys(c.keys);
        if (c.special != 0) key(c.special);
        run();
        EXPECT_EQ(show(), c.after) << c.keys;
        EXPECT_EQ(pushedkey, -1);
        EXPECT_EQ(std::string(pat), "ab");
    }
}

// The text typed becomes the pattern of the other searches: hunting backward and
// hunting in MAGIC mode use it, not the pattern before.
TEST_F(SearchTest, HuntAfterISearch) {
    put("|abc x abc x abc\n");
    setpattern("abc");
    EXPECT_EQ(with("x" + ESC, fisearch), TRUE);
    EXPECT_EQ(show(), "abc x| abc x abc\n");
    EXPECT_EQ(huntback(FALSE, 1), TRUE);
    EXPECT_EQ(show(), "abc |x abc x abc\n");

    curbp->modes = MAGIC;
    ASSERT_EQ(compile("a.c"), TRUE);
    EXPECT_EQ(with("x" + ESC, fisearch), TRUE);
    EXPECT_EQ(show(), "abc x| abc x abc\n");
    EXPECT_EQ(huntforw(FALSE, 1), TRUE);
    EXPECT_EQ(show(), "abc x abc x| abc\n");
}

TEST_F(SearchTest, ISearchLimits) {
    put("|" + std::string(130, 'a') + "\n");
    clearoutput();
    EXPECT_EQ(with(std::string(128, 'a'), fisearch), TRUE);
    EXPECT_EQ(std::string(pat), std::string(127, 'a'));
    EXPECT_TRUE(shown("? Search string too long"));
    EXPECT_EQ(epresf, TRUE) << "the message stays";
    EXPECT_TRUE(allread());

    put("|ab ab\n");
    clearoutput();
    EXPECT_EQ(with("a" + std::string(254, '\x13'), fisearch), TRUE);
    EXPECT_TRUE(shown("? command too long"));
    EXPECT_TRUE(allread());
    EXPECT_EQ(show(), "ab a|b\n");
}

// A keyboard macro that ends a search with a command key holds that key once, and
// playing it repeats both the search and the command.
TEST_F(SearchTest, ISearchInKeyboardMacro) {
    put("|abcabcabc\n");
    run("\x18(\x18Sb\x06\x18)");
    EXPECT_EQ(show(), "abc|abcabc\n");
    EXPECT_EQ(kbdstop, 6);
    run("\x18"
        "E");
    EXPECT_EQ(show(), "abcabc|abc\n");
    put("|abcabcabc\n");
    run("\x1b"
        "2\x18"
        "E");
    EXPECT_EQ(show(), "abcabc|abc\n");
    EXPECT_EQ(pushedkey, -1);
}

} // namespace
