// The search and hunt commands: their prompts with the previous pattern shown, repeated
// and counted searches, the messages of failure, MAGIC patterns compiled when needed,
// and the rendering of patterns in prompts.
#include "search_fixture.h"

#include <ostream>

namespace {

struct ShowCase {
    std::string pattern;
    int room;
    std::string shown;
    bool whole;
};

const ShowCase showcases[] = {
    {"abc", 64, "abc", true},
    {"a\nb", 64, "a<NL>b", true},
    {"50%", 64, "50%%", true},
    {"\x01\x1f\x7f", 64, "^A^_^?", true},
    {"\xe9t\xe9", 64, "\xe9t\xe9", true},
    {std::string(60, 'x'), 64, std::string(60, 'x'), true},
    {std::string(61, 'x'), 64, std::string(61, 'x') + "$", false},
    {std::string(90, 'x'), 64, std::string(61, 'x') + "$", false},
    {std::string(58, 'x') + "\n", 64, std::string(58, 'x') + "<NL>$", false},
    {std::string(38, 'x'), 42, std::string(38, 'x'), true},
    {std::string(39, 'x'), 42, std::string(39, 'x') + "$", false},
};

class ShowPattern : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowPattern, Rendering) {
    const ShowCase &c = GetParam();
    char out[80];
    EXPECT_EQ(showpat(c.pattern.c_str(), out, c.room), c.whole ? TRUE : FALSE);
    EXPECT_EQ(std::string(out), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Search, ShowPattern, ::testing::ValuesIn(showcases));

// One search command on marked text with scripted keys.
struct SearchCase {
    const char *name;
    std::string text;
    std::string before; // pattern set before the command ("" for none)
    int modes;
    CommandFn fn;
    int f, n;
    std::string keys;
    std::string after; // marked text afterwards
    int result;
    std::string wrote;    // text that must have been written ("" for none)
    std::string notwrote; // text that must not have been written ("" for none)
};

void PrintTo(const SearchCase &c, std::ostream *os) {
    *os << c.name;
}

const SearchCase searchcases[] = {
    {"Forward", "|xx abc abc\n", "", 0, forwsearch, FALSE, 1, "abc" + ESC, "xx abc| abc\n", TRUE,
     "Search []<META>: ", ""},
    {"EmptyReplyRepeats", "xx abc| abc\n", "abc", 0, forwsearch, FALSE, 1, ESC, "xx abc abc|\n",
     TRUE, "Search [abc]<META>: ", ""},
    {"EmptyReplyNoPattern", "|abc\n", "", 0, forwsearch, FALSE, 1, ESC, "|abc\n", FALSE, "",
     "Not found"},
    {"NotFound", "|abc\n", "", 0, forwsearch, FALSE, 1, "zz" + ESC, "|abc\n", FALSE, "Not found",
     ""},
    {"ThirdMatch", "|a a a a\n", "", 0, forwsearch, TRUE, 3, "a" + ESC, "a a a| a\n", TRUE, "", ""},
    {"ThirdOfTwo", "|a a\n", "", 0, forwsearch, TRUE, 3, "a" + ESC, "a a|\n", FALSE, "Not found",
     ""},
    {"NegativeGoesBack", "a a|\n", "", 0, forwsearch, TRUE, -1, "a" + ESC, "a |a\n", TRUE,
     "Reverse search []<META>: ", ""},
    {"Reverse", "ab ab ab|\n", "", 0, backsearch, FALSE, 1, "ab" + ESC, "ab ab |ab\n", TRUE,
     "Reverse search []<META>: ", ""},
    {"ReverseSecond", "ab ab ab|\n", "", 0, backsearch, TRUE, 2, "ab" + ESC, "ab |ab ab\n", TRUE,
     "", ""},
    {"ReturnEntersNewline", "|ab\ncd\n", "", 0, forwsearch, FALSE, 1, "b\rc" + ESC, "ab\nc|d\n",
     TRUE, "", ""},
    {"PromptShowsNewline", "|ab\n", "x\ny", 0, forwsearch, FALSE, 1, ESC, "|ab\n", FALSE,
     "Search [x<NL>y]<META>: ", ""},
    {"PromptShowsPercentOnce", "|ab\n", "5%", 0, forwsearch, FALSE, 1, ESC, "|ab\n", FALSE,
     "Search [5%]<META>: ", "5%%"},
    {"Cancelled", "|abc\n", "", 0, forwsearch, FALSE, 1, "ab\x07", "|abc\n", ABORT, "[Aborted]",
     ""},
    {"MagicPattern", "|a-c abc\n", "", MAGIC, forwsearch, FALSE, 1, "b.$" + ESC, "a-c abc|\n", TRUE,
     "", ""},
    {"MagicBadPattern", "|abc\n", "", MAGIC, forwsearch, FALSE, 1, "[ab" + ESC, "|abc\n", FALSE,
     "%Character class not ended", "Not found"},
    {"HuntForward", "|ab ab\n", "ab", 0, huntforw, FALSE, 1, "", "ab| ab\n", TRUE, "", "Search"},
    {"HuntForwardTwice", "|ab ab\n", "ab", 0, huntforw, TRUE, 2, "", "ab ab|\n", TRUE, "", ""},
    {"HuntBackward", "ab ab|\n", "ab", 0, huntback, FALSE, 1, "", "ab |ab\n", TRUE, "", ""},
    {"HuntNegative", "ab ab|\n", "ab", 0, huntforw, TRUE, -1, "", "ab |ab\n", TRUE, "", ""},
    {"HuntNoPattern", "|ab\n", "", 0, huntforw, FALSE, 1, "", "|ab\n", FALSE, "No pattern set", ""},
    {"HuntBackNoPattern", "ab|\n", "", 0, huntback, FALSE, 1, "", "ab|\n", FALSE, "No pattern set",
     ""},
    {"HuntNotFound", "ab|\n", "ab", 0, huntforw, FALSE, 1, "", "ab|\n", FALSE, "Not found", ""},
    // MAGIC switched on after the pattern was read: the hunt compiles it first.
    {"HuntCompilesAfterMagicOn", "|a.c abc\n", "a.c", MAGIC, huntforw, TRUE, 2, "", "a.c abc|\n",
     TRUE, "", ""},
    {"HuntBadMagicPattern", "|[ab\n", "[ab", MAGIC, huntforw, FALSE, 1, "", "|[ab\n", FALSE,
     "%Character class not ended", ""},
};

class SearchCommand : public SearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchCommand, Runs) {
    const SearchCase &c = GetParam();
    put(c.text);
    setpattern(c.before.c_str());
    curbp->modes = c.modes;
    clearoutput();
    EXPECT_EQ(with(c.keys, c.fn, c.f, c.n), c.result);
    EXPECT_EQ(show(), c.after);
    EXPECT_TRUE(allread());
    if (!c.wrote.empty()) {
        EXPECT_TRUE(shown(c.wrote)) << output();
    }
    if (!c.notwrote.empty()) {
        EXPECT_FALSE(shown(c.notwrote)) << output();
    }
}

INSTANTIATE_TEST_SUITE_P(Search, SearchCommand, ::testing::ValuesIn(searchcases), CaseName());

// search-reverse leaves dot on the match and keeps the text found, not the text after
// it; hunt-backward then finds the occurrence before.
TEST_F(SearchTest, ReverseThenHuntBackward) {
    put("one two one two|\n");
    EXPECT_EQ(with("two" + ESC, backsearch), TRUE);
    EXPECT_EQ(show(), "one two one |two\n");
    EXPECT_EQ(matched(), "two");
    EXPECT_EQ(huntback(FALSE, 1), TRUE);
    EXPECT_EQ(show(), "one |two one two\n");
    EXPECT_EQ(huntforw(FALSE, 1), TRUE);
    EXPECT_EQ(show(), "one two| one two\n");
}

// A new pattern read outside MAGIC drops the compiled form of the previous one, so that
// switching MAGIC on later compiles the new pattern, not the old.
TEST_F(SearchTest, PatternReadWithoutMagicIsCompiledLater) {
    put("|abc x.z xyz\n");
    curbp->modes = MAGIC;
    EXPECT_EQ(with("a.c" + ESC, forwsearch), TRUE);
    EXPECT_EQ(show(), "abc| x.z xyz\n");
    curbp->modes = 0;
    EXPECT_EQ(with("x.z" + ESC, forwsearch), TRUE);
    EXPECT_EQ(show(), "abc x.z| xyz\n");
    curbp->modes = MAGIC;
    EXPECT_EQ(with(ESC, forwsearch), TRUE);
    EXPECT_EQ(show(), "abc x.z xyz|\n");
    EXPECT_EQ(matched(), "xyz");
}

// A plain search reusing the pattern of a MAGIC search keeps a match of the pattern's
// length, not of the longer MAGIC match before it.
TEST_F(SearchTest, PlainMatchLengthAfterMagicMatch) {
    put("|abbbc ab*c\n");
    curbp->modes = MAGIC;
    EXPECT_EQ(with("ab*c" + ESC, forwsearch), TRUE);
    EXPECT_EQ(matched(), "abbbc");
    curbp->modes = 0;
    EXPECT_EQ(with(ESC, forwsearch), TRUE);
    EXPECT_EQ(show(), "abbbc ab*c|\n");
    EXPECT_EQ(matched(), "ab*c");
}

} // namespace

namespace {

// The abort key typed during a long scan (abortpending sees it) stops it: plain and
// MAGIC (with and without a literal to skip to), forward and backward. The scan gives
// ABORT and leaves dot; without the key the same scan finds nothing.
TEST_F(SearchTest, AbortKeyStopsALongScan) {
    struct Case {
        const char *pattern;
        int modes;
        int direction;
    };
    const Case cases[] = {
        {"zz", 0, FORWARD},        {"zz", 0, REVERSE},        {"z\nz", 0, FORWARD},
        {"z\nz", 0, REVERSE},      {"zz*", MAGIC, FORWARD},   {"zz*", MAGIC, REVERSE},
        {"[z]z*", MAGIC, FORWARD}, {"[z]z*", MAGIC, REVERSE},
    };
    std::string text;
    for (int i = 0; i < 4 * static_cast<int>(ABORT_ROUNDS); ++i) text += "abc\n";
    for (const Case &c : cases) {
        for (bool typed : {false, true}) {
            put(c.direction == FORWARD ? "|" + text : text + "|");
            const std::string before = show();
            curbp->modes = c.modes;
            ASSERT_EQ(compile(c.pattern), TRUE);
            interrupted = typed;
            EXPECT_EQ(patscan(c.direction, AT_START), typed ? ABORT : FALSE) << c.pattern;
            EXPECT_EQ(show(), before);
        }
    }
}

// A replace stopped by the abort key returns ABORT, without the count of substitutions
// over "[Aborted]".
TEST_F(SearchTest, AbortKeyStopsAReplace) {
    put("|a a\n");
    interrupted = true;
    clearoutput();
    EXPECT_EQ(with("a" + ESC + "b" + ESC, replstring), ABORT);
    EXPECT_FALSE(shown("substitutions")) << output();
}

} // namespace
