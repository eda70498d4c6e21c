// The pattern compiler: which characters become which elements (metacharacters where
// their conditions hold, ordinary characters elsewhere), the reversed copy, class
// bitmaps with ranges, escapes and case folding, and the messages of bad patterns.
#include "search_fixture.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// One element as text: 'x' a character, . any, [] a class, [^] a complement class,
// ^ line start, $ line end; * after an element that repeats.
std::string elemtext(const PatElem &pe) {
    std::string s;
    // The closure is a flag bit in kind, not an element of its own, so the mask takes it off
    // before the switch and the test below puts it back as a star. "ab*" thus gives two texts, 'a'
    // and 'b'*.
    switch (pe.kind & PE_KIND) {
    case PE_CHAR: s = std::string("'") + static_cast<char>(pe.ch) + "'"; break;
    case PE_ANY: s = "."; break;
    case PE_CLASS: s = "[]"; break;
    case PE_NCLASS: s = "[^]"; break;
    case PE_BOL: s = "^"; break;
    case PE_EOL: s = "$"; break;
    default: s = "?"; break;
    }
    if (pe.kind & PE_CLOSURE) s += "*";
    return s;
}

std::vector<std::string> elements(const PatElem *pe) {
    std::vector<std::string> v;
    // The walk stops at PE_END without adding it, so an emptied pattern gives an empty list.
    for (; pe->kind != PE_END; ++pe) v.push_back(elemtext(*pe));
    return v;
}

std::string join(const std::vector<std::string> &v) {
    std::string s;
    for (const std::string &e : v) s += (s.empty() ? "" : " ") + e;
    return s;
}

struct CompileCase {
    const char *pattern;
    const char *elements; // patelems as text
    // TRUE does not mean that a metacharacter is left among the elements: "\\*" compiles to a
    // plain '*' but sets the flag, while the lone backslash ending "a\\" is an ordinary character
    // and does not.
    bool magic;           // patismagic afterwards
};

// A star repeats only an element that can take it. In "a**" the first star marks 'a' and the
// second, finding it already repeating, is a character; after ^ or a newline a star is a character
// too.
const CompileCase compilecases[] = {
    {"abc", "'a' 'b' 'c'", false},
    {"a.c", "'a' . 'c'", true},
    {"^abc$", "^ 'a' 'b' 'c' $", true},
    {"a^b", "'a' '^' 'b'", false},
    {"a$b", "'a' '$' 'b'", false},
    {"$", "$", true},
    {"^", "^", true},
    {"*a", "'*' 'a'", false},
    {"^*", "^ '*'", true},
    {"a**", "'a'* '*'", true},
    {"\\*", "'*'", true},
    {"\\**", "'*'*", true},
    {"a\\", "'a' '\\'", false},
    {"\\.\\[", "'.' '['", true},
    {"\n*", "'\n' '*'", false},
    {"\\\n*", "'\n' '*'", true},
    {"ab*c", "'a' 'b'* 'c'", true},
    {".*", ".*", true},
    {"[a-c]*x", "[]* 'x'", true},
    {"[^a]", "[^]", true},
    {"$*", "'$'*", true}, // '$' not last is ordinary and may repeat
};

// GoogleTest finds this by argument-dependent lookup and prints the pattern with a failing case;
// the instances themselves are told apart only by their index.
void PrintTo(const CompileCase &c, std::ostream *os) {
    *os << '"' << c.pattern << '"';
}

class PatCompile : public SearchTest, public ::testing::WithParamInterface<CompileCase> {};

TEST_P(PatCompile, Elements) {
    const CompileCase &c = GetParam();
    ASSERT_EQ(compile(c.pattern), TRUE);
    EXPECT_EQ(join(elements(patelems)), c.elements);
    EXPECT_EQ(patismagic, c.magic);
    // Whole elements change places, so a star stays with its element: "ab*c" must reverse to 'c'
    // 'b'* 'a'. The anchors keep their kind, and "^abc$" becomes $ 'c' 'b' 'a' ^.
    std::vector<std::string> reversed = elements(patelems);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(join(elements(revelems)), join(reversed));
}

INSTANTIATE_TEST_SUITE_P(Pattern, PatCompile, ::testing::ValuesIn(compilecases));

struct ClassCase {
    const char *pattern;
    bool exact;
    std::string in;  // characters the class matches
    std::string out; // characters it does not match
};

// In "[a-c-e]" the second '-' makes a range from c to e, which adds d and e. In "[c-a]" the c is a
// member by itself before the range is seen. The string built with length 5 keeps its final NUL as
// a character to test.
const ClassCase classcases[] = {
    {"[a-cx]", true, "abcx", "dwyA"},
    {"[a-cx]", false, "abcxABCX", "dD"},
    {"[-a]", true, "-a", "b"},
    {"[a-]", true, "a-", "b"},
    {"[^a-z]", false, std::string("0-!\n\0", 5), "aqzAQZ"},
    {"[^a-z]", true, "AQZ0", "aqz"},
    {"[\\]]", true, "]", "\\["},
    {"[a\\-z]", true, "a-z", "b"},
    {"[\\^a]", true, "^a", "b"},
    {"[c-a]", true, "c", "ab"}, // an empty range adds nothing
    {"[a-cf-h]", true, "abcfgh", "de"},
    {"[a-c-e]", true, "abcde", "f"}, // a range may start where another ended
    {"[A]", false, "Aa", "b"},
    {"[A]", true, "A", "a"},
    {"[\xe9]", false, "\xe9", "\xc9"}, // only a to z fold
    {"[.*]", true, ".*", "a"},
};

void PrintTo(const ClassCase &c, std::ostream *os) {
    *os << '"' << c.pattern << '"' << (c.exact ? " EXACT" : "");
}

class PatClass : public SearchTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(PatClass, Members) {
    const ClassCase &c = GetParam();
    // The mode is set before compiling and stays the same through the elemeq calls, so both work
    // under one case rule.
    curbp->modes = c.exact ? EXACT : 0;
    ASSERT_EQ(compile(c.pattern), TRUE);
    // Element 1 means something only if element 0 is not the end; the whole class must take up a
    // single element.
    ASSERT_NE(patelems[0].kind, PE_END);
    EXPECT_EQ(patelems[1].kind, PE_END);
    // The cast keeps '\xe9' at 233; where char is signed it would otherwise reach elemeq as a
    // negative number.
    for (char ch : c.in)
        EXPECT_TRUE(elemeq(static_cast<unsigned char>(ch), &patelems[0])) << int(ch);
    for (char ch : c.out)
        EXPECT_FALSE(elemeq(static_cast<unsigned char>(ch), &patelems[0])) << int(ch);
}

INSTANTIATE_TEST_SUITE_P(Pattern, PatClass, ::testing::ValuesIn(classcases));

struct BadCase {
    const char *pattern;
    const char *message; // as shown
};

// A ']' straight after "[" or "[^" closes the class instead of joining it, hence the empty class.
const BadCase badcases[] = {
    {"[]", "%No characters in character class"},
    {"[^]", "%No characters in character class"},
    {"ab[]c", "%No characters in character class"},
    {"[abc", "%Character class not ended"},
    {"[", "%Character class not ended"},
    {"a[b-", "%Character class not ended"},
    {"[\\", "%Character class not ended"},
    {"[a]x[b]y[c", "%Character class not ended"}, // the classes before it are freed
    {"[x][]", "%No characters in character class"},
};

void PrintTo(const BadCase &c, std::ostream *os) {
    *os << '"' << c.pattern << '"';
}

class PatBad : public SearchTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PatBad, MessageAndEmptyPatterns) {
    const BadCase &c = GetParam();
    ASSERT_EQ(compile("a[b]"), TRUE); // a compiled pattern that the bad one must replace
    // Output from the good compile is dropped, so the message found below belongs to the bad
    // pattern.
    clearoutput();
    EXPECT_EQ(compile(c.pattern), FALSE);
    EXPECT_TRUE(shown(c.message)) << output();
    EXPECT_EQ(patelems[0].kind, PE_END);
    EXPECT_EQ(revelems[0].kind, PE_END);
}

INSTANTIATE_TEST_SUITE_P(Pattern, PatBad, ::testing::ValuesIn(badcases));

TEST_F(SearchTest, ClearKeepsMagicFlagAndEmptiesBoth) {
    ASSERT_EQ(compile("[ab]*c"), TRUE);
    patclear();
    EXPECT_EQ(patelems[0].kind, PE_END);
    EXPECT_EQ(revelems[0].kind, PE_END);
    // The flag was set by the compile above, so on its own it does not show that there are
    // elements to match.
    EXPECT_TRUE(patismagic);
}

TEST_F(SearchTest, UnknownElementKindDoesNotMatch) {
    // 0x42 is the 66 in the message. The character equals the one tested, so a match by character
    // alone would be noticed.
    const PatElem odd = {0x42, 'a', nullptr, nullptr};
    clearoutput();
    EXPECT_FALSE(elemeq('a', &odd));
    EXPECT_TRUE(shown("mceq: what is 66?")) << output();
}

TEST_F(SearchTest, CaseRule) {
    struct {
        int x, p;
        bool fold, exact;
    } cases[] = {
        {'a', 'A', true, false},  {'A', 'a', true, false},    {'z', 'Z', true, false},
        {'[', '{', false, false}, // only letters fold, not their neighbours in bit 0x20
        {'@', '`', false, false}, {0xE9, 0xC9, false, false}, {'a', 'a', true, true},
        {0, 0, true, true},
    };
    for (const auto &c : cases) {
        // The previous round left EXACT set, so the mode is reset before the folding comparison.
        curbp->modes = 0;
        EXPECT_EQ(eq(c.x, c.p) == TRUE, c.fold) << c.x << " " << c.p;
        curbp->modes = EXACT;
        EXPECT_EQ(eq(c.x, c.p) == TRUE, c.exact) << c.x << " " << c.p;
    }
}

TEST_F(SearchTest, SetPatternKeepsAtMost127AndRefreshesTheRest) {
    ASSERT_EQ(compile("[x]"), TRUE);
    const std::string longtext(200, 'q');
    // Of these 202 characters the first 127 are kept, "ab" and 125 q's, so the reversed copy is
    // 125 q's and then "ba".
    setpattern((std::string("ab") + longtext).c_str());
    EXPECT_EQ(std::string(pat).size(), 127u);
    EXPECT_EQ(std::string(revpat), std::string(125, 'q') + "ba");
    EXPECT_EQ(matchsize, 127);
    // The elements of "[x]" must not outlive the text they came from, so setting a new pattern
    // empties them until the next compile.
    EXPECT_EQ(patelems[0].kind, PE_END);
    char out[8];
    strrevcpy(out, "abc");
    EXPECT_STREQ(out, "cba");
}

} // namespace
