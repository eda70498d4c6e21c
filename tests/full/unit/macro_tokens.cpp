// MacroTokens of command lines, token classes, the values of the simple classes and the
// conversions between texts, numbers and truth values.
#include "macro_fixture.h"

#include <climits>
#include <string>
#include <vector>

#include "edit/edit.h"

namespace {

using MacroTokens = MacroTest;

// Every token of text, taking tokens while text remains (at least one).
std::vector<std::string> tokenize(const char *text, int size = NSTRING) {
    // The loop body runs before its test, so an empty text still gives one empty token. It ends
    // when no text is left, which means gettoken has to step over the blanks after a token: in
    // "abc def " the last blank would otherwise add an empty third token.
    std::vector<std::string> out;
    const char *p = text;
    do {
        // The eight extra '#' characters lie beyond the size given to gettoken. One of them
        // changing shows a write past the area.
        std::vector<char> tok(static_cast<size_t>(size) + 8, '#');
        p = gettoken(p, tok.data(), size);
        out.emplace_back(tok.data());
        // Nothing is written past the area.
        for (size_t i = static_cast<size_t>(size); i < tok.size(); ++i)
            EXPECT_EQ(tok[i], '#') << text;
    } while (*p != '\0');
    return out;
}

TEST_F(MacroTokens, Splitting) {
    const struct {
        const char *text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"", {""}},
        {"abc def", {"abc", "def"}},
        {"  \t abc\tdef ", {"abc", "def"}},
        // The opening quote stays (it marks a string literal), the closing one goes.
        {"\"a b\" c", {"\"a b", "c"}},
        {"\"ab\"cd", {"\"ab", "cd"}},
        {"ab\"c d\" e", {"ab\"c d", "e"}},
        {"\"open to the end", {"\"open to the end"}},
        {"\"\" x", {"\"", "x"}},
        // Escapes, inside and outside quotes.
        {"a~nb~rc~td~be~ff", {"a\nb\rc\td\be\ff"}},
        {"\"a~tb\"", {"\"a\tb"}},
        {"a~~b ~q", {"a~b", "q"}},
        {"a~ b c", {"a b", "c"}},
        {"~\"x y", {"\"x", "y"}},
        {"\"a~\"b\" c", {"\"a\"b", "c"}},
        {"ab~", {"ab"}},
    };
    // The kept opening quote tells an empty string from no token at all: "\"\" x" gives a lone
    // quote first. A quote in mid-token also protects blanks, as in ab"c d". An escape sign at the
    // very end has nothing to escape and vanishes, so "ab~" gives "ab".
    for (const auto &c : cases) EXPECT_EQ(tokenize(c.text), c.tokens) << c.text;
}

TEST_F(MacroTokens, LongTokenIsCutToItsArea) {
    // An area of 4 holds three characters and the terminating zero. The rest of the long token is
    // read and thrown away, so the next token is "hij" and not "defg".
    EXPECT_EQ(tokenize("abcdefg hij", 4), (std::vector<std::string>{"abc", "hij"}));
    // The kept quote takes one of the three places. Quoting still holds after the cut, so the
    // blank inside does not end the token and " def" is passed over as well.
    EXPECT_EQ(tokenize("\"abc def\" g", 4), (std::vector<std::string>{"\"ab", "g"}));
    const std::string longtoken(1000, 'x');
    EXPECT_EQ(tokenize((longtoken + " y").c_str()),
              (std::vector<std::string>{std::string(NSTRING - 1, 'x'), "y"}));
}

TEST_F(MacroTokens, Classes) {
    const struct {
        const char *token;
        int cls;
    } cases[] = {
        {"", TK_EMPTY},     {"@x", TK_PROMPT},   {"#b", TK_BUFFER},     {"%v", TK_USERVAR},
        {"$e", TK_ENVVAR},  {"&f", TK_FUNCTION}, {"!if", TK_DIRECTIVE}, {"*l", TK_LABEL},
        {"0", TK_NUMBER},   {"9x", TK_NUMBER},   {"\"s", TK_STRING},    {"abc", TK_COMMAND},
        {"-2", TK_COMMAND}, {"+3", TK_COMMAND},  {" x", TK_COMMAND},
    };
    // The first character alone decides. "9x" is therefore a number, while a sign or a leading
    // blank makes a command, which is why a line cannot start with a negative count.
    for (const auto &c : cases) EXPECT_EQ(tokenclass(c.token), c.cls) << c.token;
}

TEST_F(MacroTokens, SimpleValues) {
    const struct {
        const char *token;
        const char *value;
    } cases[] = {
        {"", ""},
        {"!if", "ERROR"},
        {"*label", "1"},
        {"123", "123"},
        {"9x", "9x"},
        {"\"abc", "abc"},
        {"\"", ""},
        {"word", "word"},
        {"$nosuch", "ERROR"},
        {"%unset", "ERROR"},
        {"&nosuch", "ERROR"},
        {"&ad", "ERROR"},
    };
    // Turning the result into a std::string makes this compare characters, not addresses.
    for (const auto &c : cases) EXPECT_EQ(std::string(getvalue(c.token)), c.value) << c.token;
}

TEST_F(MacroTokens, TruthValues) {
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"T", TRUE},  {"TRUE", TRUE}, {"Tx", TRUE}, {"FALSE", FALSE}, {"F", FALSE},
        {"0", FALSE}, {"xyz", FALSE}, {"7", TRUE},  {"-1", TRUE},     {"true", FALSE},
        {" 5", TRUE}, {"5 ", FALSE},  {"", FALSE},  {"ERROR", FALSE},
    };
    // A leading capital T is enough, and "true" fails for want of it. Other texts are true when
    // they read as a number other than 0, so "5 " is false because its trailing blank makes the
    // number 0.
    for (const auto &c : cases) EXPECT_EQ(strbool(c.text), c.value) << c.text;
    EXPECT_STREQ(boolstr(TRUE), "TRUE");
    EXPECT_STREQ(boolstr(FALSE), "FALSE");
}

TEST_F(MacroTokens, Numbers) {
    EXPECT_STREQ(intstr(0), "0");
    EXPECT_STREQ(intstr(-42), "-42");
    // The smallest int has no positive counterpart, so a conversion that first negated its
    // argument would overflow on it.
    EXPECT_STREQ(intstr(INT_MIN), "-2147483648");
    EXPECT_STREQ(intstr(INT_MAX), "2147483647");
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"-+7", -7},
        {"+7", 7},
        {"4a", 0},
        {"4 ", 0},
        {"2147483648", INT_MIN},
        {"", 0},
    };
    // Leading blanks and a run of signs are accepted, but a stray character after the digits makes
    // the whole number 0, not just the part after it. 2147483648 is one more than an int holds and
    // wraps to the smallest one.
    for (const auto &c : cases) EXPECT_EQ(strint(c.text), c.value) << c.text;
}

TEST_F(MacroTokens, TextHelpersStayInTheirAreas) {
    char area[8];
    copytext(area, sizeof area, "0123456789");
    EXPECT_STREQ(area, "0123456");
    // The area already holds its 7 characters and the zero, so appending to it changes nothing.
    appendtext(area, sizeof area, "xyz");
    EXPECT_STREQ(area, "0123456");
    std::strcpy(area, "ab");
    appendtext(area, sizeof area, "cdefghij");
    EXPECT_STREQ(area, "abcdefg");
    // A doubled '%' is never split at the end of the area.
    char quoted[6];
    // The area takes five characters. "a%%b" uses four, and the next doubled sign needs two, so it
    // is left out whole. The c behind it would fit but is dropped too, as copying ends there.
    quotepercent(quoted, sizeof quoted, "a%b%c");
    EXPECT_STREQ(quoted, "a%%b");
    quotepercent(quoted, sizeof quoted, "abcd%");
    EXPECT_STREQ(quoted, "abcd");
}

} // namespace
