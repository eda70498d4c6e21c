// The functions of the macro language, with normal and edge inputs: wrapping 32-bit
// arithmetic, division by zero, substrings out of range, nesting, truth values, the
// key, random, environment and binding functions.
#include "macro_fixture.h"

#include <cstdlib>
#include <string>

#include "text/text.h"

namespace {

// Both members are std::string rather than C strings, as some rows are joined from generated text.
struct EvalCase {
    std::string expr;
    std::string value;
};

class MacroFunctions : public MacroTest {
  protected:
    // Each expression goes through eval, which takes only its first token and lets that token
    // fetch its own arguments from the rest. A mismatch is reported with its expression and the
    // remaining rows still run.
    static void expectvalues(const std::vector<EvalCase> &cases) {
        for (const EvalCase &c : cases) EXPECT_EQ(eval(c.expr), c.value) << c.expr;
    }
};

// Results wrap at 32 bits: 65536 times 65536 is 2^32, which leaves 0. Division cuts toward zero,
// so -7 by 2 gives -3 with remainder -1, and -3 * 2 - 1 is -7 again. The smallest number divided
// by -1 has its own rows because that quotient does not fit an int and would be undefined if
// computed directly in C++.
TEST_F(MacroFunctions, Arithmetic) {
    expectvalues({
        {"&add 2 3", "5"},
        {"&add 2 x", "2"},
        {"&add \"2 \" 3", "3"}, // a trailing space makes the text 0
        {"&add -2 -3", "-5"},
        {"&add 2147483647 1", "-2147483648"},
        {"&sub &len abc 1", "2"},
        {"&sub -2147483648 1", "2147483647"},
        {"&tim 6 7", "42"},
        {"&tim 65536 65536", "0"},
        {"&tim -2147483648 -1", "-2147483648"},
        {"&div 7 2", "3"},
        {"&div -7 2", "-3"},
        {"&div -2147483648 -1", "-2147483648"},
        {"&div 1 0", "ERROR"},
        {"&mod 7 3", "1"},
        {"&mod -7 3", "-1"},
        {"&mod -2147483648 -1", "0"},
        {"&mod 1 0", "ERROR"},
        {"&neg 5", "-5"},
        {"&neg -2147483648", "-2147483648"},
        {"&abs -5", "5"},
        {"&abs 5", "5"},
        {"&abs -2147483648", "-2147483648"},
    });
}

// Positions count from 1. &rig takes a starting position, not a length: from 3, "abcdef" gives
// "cdef", and a start below 1 gives the whole text. &chr keeps the low eight bits, so 321 - 256
// and -191 + 256 both give 65, "A". Changing case leaves bytes above ASCII alone.
TEST_F(MacroFunctions, Texts) {
    const std::string a127(127, 'a'), b127(127, 'b');
    expectvalues({
        {"&cat ab cd", "abcd"},
        {"&cat \"\" \"\"", ""},
        // A value is cut to the area receiving it.
        {"&cat " + a127 + " " + b127, a127},
        {"&len &cat " + a127 + " " + b127, "127"},
        {"&lef abcdef 2", "ab"},
        {"&lef abc 10", "abc"},
        {"&lef abc 0", ""},
        {"&lef abc -1", ""},
        {"&rig abcdef 3", "cdef"},
        {"&rig abc 1", "abc"},
        {"&rig abc 0", "abc"},
        {"&rig abc -5", "abc"},
        {"&rig abc 4", ""},
        {"&rig abc 99", ""},
        {"&mid abcdef 2 3", "bcd"},
        {"&mid abc 2 10", "bc"},
        {"&mid abc 5 1", ""},
        {"&mid abc 0 2", "ab"},
        {"&mid abc 2 -1", ""},
        {"&mid abc -2147483648 2147483647", "abc"},
        {"&len \"\"", "0"},
        {"&len \"a b\"", "3"},
        {"&upp \"aBz1 \xe9\"", "ABZ1 \xe9"},
        {"&low \"AbZ1 \xc9\"", "abz1 \xc9"},
        {"&asc A", "65"},
        {"&asc \"\"", "0"},
        {"&asc \xe9", "233"},
        {"&chr 65", "A"},
        {"&chr 321", "A"},
        {"&chr -191", "A"},
        {"&sin Hello L", "3"},
        {"&sin Hello lo", "4"},
        {"&sin Hello x", "0"},
        {"&sin ab abc", "0"},
        {"&ind \"%nosuch\"", "ERROR"},
    });
}

// &equ compares numbers, so "01" equals "1", while &seq compares texts exactly. The &les row with
// both extremes would go wrong if the comparison subtracted: -2147483648 - 2147483647 wraps to 1,
// which looks greater. &tru accepts 42 only among the two numbers here, although 1 counts as true
// for &or.
TEST_F(MacroFunctions, TruthValues) {
    expectvalues({
        {"&not TRUE", "FALSE"},
        {"&not 0", "TRUE"},
        {"&not xyz", "TRUE"},
        {"&equ 1 1", "TRUE"},
        {"&equ 1 01", "TRUE"},
        {"&equ 1 2", "FALSE"},
        {"&les 1 2", "TRUE"},
        {"&les 2 1", "FALSE"},
        {"&les -2147483648 2147483647", "TRUE"},
        {"&gre 1 2", "FALSE"},
        {"&gre 2 1", "TRUE"},
        {"&seq a A", "FALSE"},
        {"&seq abc abc", "TRUE"},
        {"&sle a b", "TRUE"},
        {"&sle b a", "FALSE"},
        {"&sle \xe9 a", "FALSE"}, // byte order: 0xE9 sorts after 'a'
        {"&sgr b a", "TRUE"},
        {"&sgr a a", "FALSE"},
        {"&and TRUE T", "TRUE"},
        {"&and TRUE FALSE", "FALSE"},
        {"&or F 0", "FALSE"},
        {"&or F 1", "TRUE"},
        {"&tru 42", "TRUE"},
        {"&tru 1", "FALSE"},
    });
}

// Three letters in either case select the function and further ones are ignored, so "ADDITION" is
// add but "ad" is nothing. If &and stopped at its F, the T would be left for &cat and the result
// would be "FALSET" instead of "FALSEz".
TEST_F(MacroFunctions, NamesAndArguments) {
    expectvalues({
        {"&ADDITION 1 2", "3"},
        {"&AdD 1 2", "3"},
        {"&ad 1 2", "ERROR"},
        {"&xyz 1 2", "ERROR"},
        {"&add &add 1 2 &tim 2 3", "9"},
        // Every argument is fetched, even one that cannot change the result.
        {"&cat &and F T z", "FALSEz"},
        {"&cat &or T F z", "TRUEz"},
        // Missing arguments are empty.
        {"&add 5", "5"},
        {"&cat ab", "ab"},
    });
}

TEST_F(MacroFunctions, IndirectionThroughAVariable) {
    ASSERT_EQ(line("set %v 5"), TRUE);
    ASSERT_EQ(line("set %name \"%v\""), TRUE);
    // The quotes in the set above store the two characters %v, not the value 5. Fetching %name
    // gives that text, and &ind then evaluates it once more.
    EXPECT_EQ(eval("&ind %name"), "5");
    EXPECT_EQ(eval("&ind \"$version\""), "3.9");
    // The text is evaluated as a token: the arguments of a function it names come from
    // the line, here "3" and then nothing.
    EXPECT_EQ(eval("&IND \"&add 1 2\" 3"), "3");
}

TEST_F(MacroFunctions, SearchCaseRule) {
    EXPECT_EQ(eval("&sin Hello L"), "3");
    // Whether case counts is decided by the mode of the current buffer, so the same call finds L
    // at position 3 before this line and nowhere after it.
    curbp->modes |= EXACT;
    EXPECT_EQ(eval("&sin Hello L"), "0");
    EXPECT_EQ(eval("&sin Hello l"), "3");
}

TEST_F(MacroFunctions, KeyReadsARawKey) {
    keys("q");
    EXPECT_EQ(eval("&gtk"), "q");
    keys("\x07");
    // ^G, which stops a traced run, is handed over here as an ordinary character.
    EXPECT_EQ(eval("&gtk"), "\x07");
}

TEST_F(MacroFunctions, RandomNumbers) {
    // SetUp leaves the seed at 0, and the first call turns it into 10007. The result fits 10007
    // mod 100, which is 7, plus 1. This has to be the first random call of the test.
    EXPECT_EQ(eval("&rnd 100"), "8"); // seed 10007
    EXPECT_EQ(seed, 10007);
    std::vector<std::string> first;
    for (int i = 0; i < 20; ++i) first.push_back(eval("&rnd 6"));
    for (const std::string &v : first) {
        EXPECT_GE(std::stoi(v), 1);
        EXPECT_LE(std::stoi(v), 6);
    }
    // The same seed gives the same sequence.
    ASSERT_EQ(line("set $seed 10007"), TRUE);
    // The twenty numbers above were drawn starting from seed 10007, as checked there, so setting
    // that seed again has to replay them in order.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(eval("&rnd 6"), first[static_cast<size_t>(i)]);
    EXPECT_EQ(eval("&rnd -1"), "1");
    EXPECT_EQ(eval("&rnd 0"), "ERROR");
}

TEST_F(MacroFunctions, Environment) {
    ::setenv("MORVANE_MACRO_TEST", "value with spaces", 1);
    // The spaces survive: a fetched value is not split into tokens again.
    EXPECT_EQ(eval("&env MORVANE_MACRO_TEST"), "value with spaces");
    ::unsetenv("MORVANE_MACRO_TEST");
    // An unset variable gives an empty text, not ERROR as an unset user variable does.
    EXPECT_EQ(eval("&env MORVANE_MACRO_TEST"), "");
    ::setenv("MORVANE_MACRO_TEST", std::string(5000, 'v').c_str(), 1);
    EXPECT_EQ(eval("&env MORVANE_MACRO_TEST"), std::string(NSTRING - 1, 'v'));
    ::unsetenv("MORVANE_MACRO_TEST");
}

// A key with no binding gives ERROR, and the letter after ^ may be in either case.
TEST_F(MacroFunctions, Bindings) {
    expectvalues({
        {"&bin ^F", "forward-character"},
        {"&bin ^f", "forward-character"},
        {"&bin M-X", "execute-named-command"},
        {"&bin ^XA", "set"},
        {"&bin FNT", "execute-macro-1"},
        {"&bin M-^E", "execute-procedure"},
        {"&bin ^X^Q", "ERROR"},
    });
}

TEST_F(MacroFunctions, DeepNestingGivesErrorNotACrash) {
    std::string expr;
    for (int i = 0; i < 20000; ++i) expr += "&ind ";
    EXPECT_EQ(eval(expr), "ERROR");
    // Past the limit the whole evaluation fails and says so: no level gives a sum of
    // the levels below it as if it were the answer.
    std::string adds;
    for (int i = 0; i < 20000; ++i) adds += "&add 1 ";
    clearoutput();
    EXPECT_EQ(eval(adds + "1"), "ERROR");
    EXPECT_TRUE(shown("%Macros nested too deeply")) << output();
    EXPECT_EQ(nesting, 0);
    EXPECT_FALSE(overnested);
}

} // namespace
