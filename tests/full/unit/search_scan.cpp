// The scanners and the matcher: plain and MAGIC patterns found forward and backward,
// across line ends and around the end of the buffer, with the case rule, NUL bytes in
// the text, where dot lands and what is kept as the match.
#include "search_fixture.h"

namespace {

const ScanCase scancases[] = {
    {"PlainDotIsLiteral", "|abc a.c\n", "a.c", 0, FORWARD, AT_END, "abc a.c|\n", "a.c"},
    {"MagicDotIsAny", "|abc a.c\n", "a.c", MAGIC, FORWARD, AT_END, "abc| a.c\n", "abc"},
    {"MagicDotOverDash", "|x-a-c\n", "a.c", MAGIC, FORWARD, AT_END, "x-a-c|\n", "a-c"},
    {"MagicDotNotOverLineEnd", "|a\nc\n", "a.c", MAGIC, FORWARD, AT_END, "|a\nc\n", NONE},
    {"LineStart", "|xabc\nabc\n", "^abc", MAGIC, FORWARD, AT_END, "xabc\nabc|\n", "abc"},
    {"LineEnd", "|abcx\nabc\n", "abc$", MAGIC, FORWARD, AT_END, "abcx\nabc|\n", "abc"},
    {"LineEndOfLastLine", "|ab\ncd\n", "d$", MAGIC, FORWARD, AT_END, "ab\ncd|\n", "d"},
    {"EmptyLine", "|ab\n\ncd\n", "^$", MAGIC, FORWARD, AT_END, "ab\n|\ncd\n", ""},
    {"CaretInside", "|ab a^b\n", "a^b", MAGIC, FORWARD, AT_END, "ab a^b|\n", "a^b"},
    {"DollarInside", "|ab a$b\n", "a$b", MAGIC, FORWARD, AT_END, "ab a$b|\n", "a$b"},
    {"ClosureNone", "|xac\n", "ab*c", MAGIC, FORWARD, AT_END, "xac|\n", "ac"},
    {"ClosureMany", "|abbbc\n", "ab*c", MAGIC, FORWARD, AT_END, "abbbc|\n", "abbbc"},
    {"ClosureThenStar", "|aa*\n", "a**", MAGIC, FORWARD, AT_END, "aa*|\n", "aa*"},
    {"EscapedStarClosure", "|x***y\n", "x\\**y", MAGIC, FORWARD, AT_END, "x***y|\n", "x***y"},
    {"LongestFirst", "|axxbyyb\nb\n", "a.*b", MAGIC, FORWARD, AT_END, "axxbyyb|\nb\n", "axxbyyb"},
    {"BacktrackLength", "|aaab\n", "a*aab", MAGIC, FORWARD, AT_END, "aaab|\n", "aaab"},
    {"ClassRange", "|dxb\n", "[a-cx][a-c]", MAGIC, FORWARD, AT_END, "dxb|\n", "xb"},
    {"FoldPlain", "|xAbC\n", "abc", 0, FORWARD, AT_END, "xAbC|\n", "AbC"},
    {"ExactPlain", "|xAbC abc ABC\n", "ABC", EXACT, FORWARD, AT_END, "xAbC abc ABC|\n", "ABC"},
    {"FoldClass", "|xa\n", "[A]", MAGIC, FORWARD, AT_END, "xa|\n", "a"},
    {"ExactClass", "|xa\n", "[A]", MAGIC | EXACT, FORWARD, AT_END, "|xa\n", NONE},
    {"PlainNewline", "|abc\nd\n", "c\n", 0, FORWARD, AT_END, "abc\n|d\n", "c\n"},
    {"MagicNewline", "|abc\nd\n", "b.\n", MAGIC, FORWARD, AT_END, "abc\n|d\n", "bc\n"},
    {"PlainAcrossLines", "|ab\ncd\n", "b\nc", 0, FORWARD, AT_END, "ab\nc|d\n", "b\nc"},
    {"NewlineFromLastLineEnd", "ab|\n", "\n", 0, FORWARD, AT_END, "ab|\n", NONE},
    {"FromEndOfBufferPlain", "abc\nxyz\n|", "b", 0, FORWARD, AT_END, "ab|c\nxyz\n", "b"},
    {"FromEndOfBufferMagic", "abc\nxyz\n|", "b.", MAGIC, FORWARD, AT_END, "abc|\nxyz\n", "bc"},
    {"EmptyMatchAtDot", "ab|c\n", "x*", MAGIC, FORWARD, AT_END, "ab|c\n", ""},
    {"EmptyBuffer", "|", "a", 0, FORWARD, AT_END, "|", NONE},
    {"NulByDot", "|xa" + NUL + "c\n", "a.c", MAGIC, FORWARD, AT_END, "xa" + NUL + "c|\n",
     "a" + NUL + "c"},
    {"NulByComplement", "|x" + NUL + "\n", "[^x]", MAGIC, FORWARD, AT_END, "x" + NUL + "|\n", NUL},
    {"PlainPastNul", "|" + NUL + NUL + "b\n", "b", 0, FORWARD, AT_END, NUL + NUL + "b|\n", "b"},
    {"EmptyPlainPatternFindsNothing", "|" + NUL + "\n", "", 0, FORWARD, AT_END, "|" + NUL + "\n",
     NONE},
    {"ForwardAtStart", "|abcd\n", "cd", 0, FORWARD, AT_START, "ab|cd\n", "cd"},
    {"MagicForwardAtStart", "|abcd\n", "c.", MAGIC, FORWARD, AT_START, "ab|cd\n", "cd"},
    {"Reverse", "xab yz|\n", "ab", 0, REVERSE, AT_START, "x|ab yz\n", "ab"},
    {"ReverseNearest", "ab ab|\n", "ab", 0, REVERSE, AT_START, "ab |ab\n", "ab"},
    {"ReverseFold", "xAB|\n", "ab", 0, REVERSE, AT_START, "x|AB\n", "AB"},
    {"ReverseAcrossLines", "ab\ncd|\n", "b\nc", 0, REVERSE, AT_START, "a|b\ncd\n", "b\nc"},
    {"ReverseAtStart", "|ab\n", "a", 0, REVERSE, AT_START, "|ab\n", NONE},
    {"ReverseFromEndOfBuffer", "ab\ncd\n|", "b", 0, REVERSE, AT_START, "a|b\ncd\n", "b"},
    {"ReverseLineStart", "ab ab|\n", "^ab", MAGIC, REVERSE, AT_START, "|ab ab\n", "ab"},
    {"ReverseLineEnd", "ab\nab|x\n", "b$", MAGIC, REVERSE, AT_START, "a|b\nabx\n", "b"},
    {"ReverseClosure", "axxbyyb|\n", "a.*b", MAGIC, REVERSE, AT_START, "|axxbyyb\n", "axxbyyb"},
    {"ReverseClosureAtLineStart", "x\naab|\n", "^a*b", MAGIC, REVERSE, AT_START, "x\n|aab\n",
     "aab"},
    {"ReverseNul", "a" + NUL + "a|\n", "[^a]", MAGIC, REVERSE, AT_START, "a|" + NUL + "a\n", NUL},
    {"ReverseEmptyLine", "ab\n\ncd|\n", "^$", MAGIC, REVERSE, AT_START, "ab\n|\ncd\n", ""},
    // A match lies wholly within the text: never past the end of the last line, never
    // before the start of the first, never through the header line between them. The
    // ends themselves are places where an empty match fits.
    {"NotPastLastLine", "|abc\nxyz\n", "z\n\na", 0, FORWARD, AT_END, "|abc\nxyz\n", NONE},
    {"NotIntoLastLineEnd", "|abc\nxyz\n", "z\n", 0, FORWARD, AT_END, "|abc\nxyz\n", NONE},
    {"MagicNotPastLastLine", "|abc\nxyz\n", "z\n\n.", MAGIC, FORWARD, AT_END, "|abc\nxyz\n", NONE},
    {"HeaderNewlineIsNotText", "abc\nxyz\n|", "\na", 0, FORWARD, AT_END, "abc\nxyz\n|", NONE},
    {"ReverseNotBeforeFirstLine", "a|bc\nxyz\n", "z\n\na", 0, REVERSE, AT_START, "a|bc\nxyz\n",
     NONE},
    {"MagicReverseNotBeforeFirstLine", "a|bc\nxyz\n", ".\n\na", MAGIC, REVERSE, AT_START,
     "a|bc\nxyz\n", NONE},
    {"ReverseFromEndOfBufferNewline", "ab\ncd\n|", "\n", 0, REVERSE, AT_START, "ab|\ncd\n", "\n"},
    {"LineEndAtEndOfLastLine", "ab\ncd|\n", "$", MAGIC, FORWARD, AT_END, "ab\ncd|\n", ""},
    {"EmptyLastLine", "ab|\n\n", "^$", MAGIC, FORWARD, AT_END, "ab\n|\n", ""},
    {"ReverseLineStartOfFirstLine", "|ab\n", "^", MAGIC, REVERSE, AT_START, "|ab\n", ""},
};

class Scan : public SearchTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(Scan, FindsAndPlacesDot) {
    const ScanCase &c = GetParam();
    expectscan(c);
    if (c.found != NONE) {
        EXPECT_EQ(matchsize, static_cast<int>(c.found.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Search, Scan, ::testing::ValuesIn(scancases), CaseName());

// The walker reads line ends as newlines and treats the header line as an empty line,
// in both directions.
TEST_F(SearchTest, WalkerAroundTheRing) {
    put("ab\nc\n");
    Line *lp = curbp->header->next;
    int off = 0;
    std::string forward;
    // The ring has six places: a, b and their line end, c and its line end, and the header. The
    // seventh step reads a again, which leaves lp on the first line, just after a, for the walk
    // back.
    for (int i = 0; i < 7; ++i) forward += static_cast<char>(nextchar(&lp, &off, FORWARD));
    EXPECT_EQ(forward, "ab\nc\n\na");
    std::string backward;
    for (int i = 0; i < 7; ++i) backward += static_cast<char>(nextchar(&lp, &off, REVERSE));
    EXPECT_EQ(backward, "a\n\nc\nba");
    EXPECT_EQ(lp, curbp->header->next);
    // The boundary depends on the direction: the start of the first line is one in reverse, the
    // end of the last line is one going forward. The header is a boundary in neither, in keeping
    // with the cases above that start there and still find text.
    EXPECT_TRUE(atboundary(lp, 0, REVERSE));
    EXPECT_FALSE(atboundary(lp, 0, FORWARD));
    EXPECT_TRUE(atboundary(lp->next, 1, FORWARD));
    EXPECT_FALSE(atboundary(curbp->header, 0, FORWARD));
    EXPECT_FALSE(atboundary(curbp->header, 0, REVERSE));
}

// A pattern matching the line start, walked backward, must take the line end before the
// current line: at offset 0 it matches, inside a line it does not.
TEST_F(SearchTest, ReversedLineStartElement) {
    put("ab\ncd\n");
    curbp->modes = MAGIC;
    ASSERT_EQ(compile("^c"), TRUE);
    Line *second = curbp->header->next->next;
    Line *lp = second;
    int off = 1;
    // From offset 1 the walk takes c and reaches offset 0, where the line start holds. lp still on
    // the second line shows that the newline before it is not taken into the match.
    EXPECT_EQ(matchhere(revelems, REVERSE, &lp, &off), TRUE);
    EXPECT_EQ(lp, second);
    EXPECT_EQ(off, 0);
    lp = curbp->header->next;
    off = 2;
    ASSERT_EQ(compile("^b"), TRUE);
    // Here b fits first, between offsets 2 and 1, and then the line start fails. off must still be
    // 2 afterwards, because a failed match may not move the caller's place.
    EXPECT_EQ(matchhere(revelems, REVERSE, &lp, &off), FALSE);
    EXPECT_EQ(off, 2);
}

// The kept match follows the last successful scan and survives a failing one.
TEST_F(SearchTest, KeptMatchIsTheTextFound) {
    put("|one two one\n");
    setpattern("one");
    ASSERT_EQ(patscan(FORWARD, AT_END), TRUE);
    // AT_END puts dot after the first match, so this scan goes on to the second "one". Both have
    // the same text, so it is the dot shown below that tells them apart.
    ASSERT_EQ(patscan(FORWARD, AT_END), TRUE);
    keepmatch();
    EXPECT_EQ(matched(), "one");
    EXPECT_EQ(show(), "one two one|\n");
    // From the end of the last "one" the scan does not go round to the first. keepmatch is not
    // called after it, so matched still gives the text kept earlier.
    EXPECT_EQ(patscan(FORWARD, AT_END), FALSE);
    EXPECT_EQ(show(), "one two one|\n");
    EXPECT_EQ(matched(), "one");
}

} // namespace
