// The text encoding: decoding characters and units in UTF-8 mode and without it, unit
// boundaries in both directions, display columns of lines, word characters and case.
#include <gtest/gtest.h>

#include <string>

#include "text/text.h"

namespace {

const unsigned char *bytes(const std::string &s) {
    return reinterpret_cast<const unsigned char *>(s.data());
}

// Runs the test in the C.UTF-8 locale and leaves the C locale behind.
class Utf8Test : public ::testing::Test {
  protected:
    void SetUp() override {
        encodinginit("C.UTF-8");
        ASSERT_TRUE(utf8mode);
    }
    void TearDown() override { encodinginit("C"); }
};

struct CharCase {
    const char *name;
    std::string text; // the bytes there are
    Char want;        // the character at the start
};

// Decodes the character at the start of c.text and checks its length, width, kind and
// code; the decoded character.
Char expectdecoded(const CharCase &c) {
    const Char got = decodechar(bytes(c.text), static_cast<Offset>(c.text.size()));
    EXPECT_EQ(got.len, c.want.len) << c.name;
    EXPECT_EQ(got.width, c.want.width) << c.name;
    EXPECT_EQ(got.kind, c.want.kind) << c.name;
    EXPECT_EQ(got.code, c.want.code) << c.name;
    return got;
}

TEST_F(Utf8Test, DecodesEveryKindOfSequence) {
    const CharCase cases[] = {
        {"ascii", "a", {1, 1, CH_PRINT, 'a', true}},
        {"control", "\x01", {1, 2, CH_CTRL, 1, true}},
        {"del", "\x7f", {1, 2, CH_CTRL, 0x7F, true}},
        {"two bytes", "\xc3\xa9", {2, 1, CH_PRINT, 0xE9, true}},
        {"wide", "\xe4\xb8\xad", {3, 2, CH_PRINT, 0x4E2D, true}},
        {"emoji", "\xf0\x9f\x98\x80", {4, 2, CH_PRINT, 0x1F600, true}},
        {"combining", "\xcc\x81", {2, 0, CH_PRINT, 0x301, true}},
        {"c1 control", "\xc2\x9b", {2, 8, CH_HEX, 0x9B, true}},
        {"unassigned", "\xcd\xb8x", {2, 8, CH_HEX, 0x378, true}},
        {"lone continuation", "\xa9z", {1, 4, CH_HEX, 0xA9, false}},
        {"overlong two", "\xc0\xaf", {1, 4, CH_HEX, 0xC0, false}},
        {"overlong three", "\xe0\x80\xaf", {1, 4, CH_HEX, 0xE0, false}},
        {"overlong four", "\xf0\x82\x82\xac", {1, 4, CH_HEX, 0xF0, false}},
        {"surrogate", "\xed\xa0\x80", {1, 4, CH_HEX, 0xED, false}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", {1, 4, CH_HEX, 0xF4, false}},
        {"lead F5", "\xf5\x80\x80\x80", {1, 4, CH_HEX, 0xF5, false}},
        {"broken by ascii", "\xe4\xb8z", {1, 4, CH_HEX, 0xE4, false}},
        {"cut at line end", "\xe4\xb8", {1, 4, CH_HEX, 0xE4, false}},
    };
    for (const CharCase &c : cases) EXPECT_EQ(expectdecoded(c).valid, c.want.valid) << c.name;
}

TEST(ByteModeTest, EveryByteIsOneCharacterAndC1BytesAreHex) {
    ASSERT_FALSE(utf8mode);
    const CharCase cases[] = {
        {"ascii", "a", {1, 1, CH_PRINT, 'a', true}},
        {"control", "\x1b", {1, 2, CH_CTRL, 0x1B, true}},
        {"c1 byte", "\x9b", {1, 4, CH_HEX, 0x9B, true}},
        {"latin-1", "\xe9\x80", {1, 1, CH_PRINT, 0xE9, true}},
        {"utf-8 lead", "\xc3\xa9", {1, 1, CH_PRINT, 0xC3, true}},
    };
    for (const CharCase &c : cases) expectdecoded(c);
    std::string line = "\xc3\xa9\x9b\t";
    EXPECT_EQ(dispcols(bytes(line), 4, 0), 8);
    EXPECT_EQ(dispcols(bytes(line), 3, 0), 6);
    EXPECT_EQ(unitprev(bytes(line), 2), 1);
    EXPECT_EQ(unitalign(bytes(line), 4, 1), 1);
    EXPECT_FALSE(wordcode(decodechar(bytes(line), 1)));
    EXPECT_EQ(casecode(0xE9, true), 0xE9);
}

// A line and its units: the byte offset where each unit starts, and the columns after
// it from column 0.
struct UnitCase {
    const char *name;
    std::string text;
    std::vector<Offset> starts;
    std::vector<Column> ends;
};

const UnitCase unitcases[] = {
    {"ascii and tab", "a\tb", {0, 1, 2}, {1, 8, 9}},
    {"accent", "\xc3\xa9t\xc3\xa9", {0, 2, 3}, {1, 2, 3}},
    {"wide", "\xe4\xb8\xad\xe6\x96\x87", {0, 3}, {2, 4}},
    {"combining", "e\xcc\x81\xcc\xa7x", {0, 5}, {1, 2}},
    {"lone combining",
     "\xcc\x81"
     "a",
     {0, 2},
     {8, 9}},
    {"combining after tab", "\t\xcc\x81", {0, 1}, {8, 16}},
    {"combining after hex", "\x9b\xcc\x81", {0, 1}, {4, 12}},
    {"emoji", "\xf0\x9f\x98\x80!", {0, 4}, {2, 3}},
    {"invalid bytes", "\xa9\xc3\xe4\xb8", {0, 1, 2, 3}, {4, 8, 12, 16}},
    {"c1 and control", "\xc2\x9b\x1b", {0, 2}, {8, 10}},
    {"wide then cut", "\xe4\xb8\xad\xe4", {0, 3}, {2, 6}},
};

TEST_F(Utf8Test, StepsOverUnitsBothWaysWithTheirColumns) {
    for (const UnitCase &c : unitcases) {
        const unsigned char *p = bytes(c.text);
        Offset used = static_cast<Offset>(c.text.size());
        std::vector<Offset> starts;
        std::vector<Column> ends;
        for (Offset off = 0; off < used; off += decodeunit(p, used, off).len) {
            starts.push_back(off);
            ends.push_back(0);
        }
        EXPECT_EQ(starts, c.starts) << c.name;
        for (size_t i = 0; i < starts.size(); ++i) {
            Offset end = i + 1 < starts.size() ? starts[i + 1] : used;
            ends[i] = dispcols(p, end, 0);
            // Back from each boundary to the unit's start, and every offset inside the
            // unit aligned to it.
            EXPECT_EQ(unitprev(p, end), starts[i]) << c.name << " unit " << i;
            for (Offset off = starts[i]; off < end; ++off)
                EXPECT_EQ(unitalign(p, used, off), starts[i]) << c.name << " offset " << off;
        }
        EXPECT_EQ(ends, c.ends) << c.name;
        EXPECT_EQ(unitalign(p, used, used), used) << c.name;
    }
}

TEST_F(Utf8Test, SkipsWholeUnitsUpToAColumn) {
    // e + acute, a wide character, x: skipping to column 2 stops before the wide one,
    // to column 1 takes the accent with its e.
    std::string line = "e\xcc\x81\xe4\xb8\xadx";
    const unsigned char *p = bytes(line);
    const struct {
        Column stop;
        Offset passed;
        Column col;
    } cases[] = {{0, 0, 0}, {1, 3, 1}, {2, 3, 1}, {3, 6, 3}, {9, 7, 4}};
    for (const auto &c : cases) {
        Column col = 0;
        EXPECT_EQ(dispskip(p, 7, &col, c.stop), c.passed) << "stop " << c.stop;
        EXPECT_EQ(col, c.col) << "stop " << c.stop;
    }
}

// A long line measured by the chunked counter gives the columns a walk of its units
// gives, whatever kind of text breaks the chunks, and wherever a chunk cuts a sequence.
TEST_F(Utf8Test, LongLinesMeasureAsTheirUnits) {
    // The counter has runs to measure fast: Latin letters and common CJK ideographs.
    EXPECT_TRUE(fastlead2_first <= 0xC3 && 0xC3 <= fastlead2_last);
    EXPECT_TRUE(fastlead3_first <= 0xE6 && 0xE6 <= fastlead3_last);
    const std::string pieces[] = {"ab",       "\xc3\xa9",  "\xe6\x96\x87",     "\t",
                                  "\x01",     "e\xcc\x81", "\xf0\x9f\x98\x80", "\xa9",
                                  "\xe4\xb8", "\xc2\x9b",  "\xce\xb1",         "xyz",
                                  "\xe0",     "\x80\x80",  "\xed\xa0\x80",     "\xf4"};
    unsigned seed = 7;
    for (int round = 0; round < 400; ++round) {
        std::string line;
        while (line.size() < 700) {
            seed = seed * 1103515245 + 12345;
            // Mostly the kinds the chunked counter takes, now and then one it does not.
            unsigned pick = (seed >> 16) % 200;
            if (pick >= 194) seed = seed * 1103515245 + 12345;
            line += pick < 194 ? pieces[pick % 3] : pieces[(seed >> 16) % 16];
        }
        const unsigned char *p = bytes(line);
        Offset used = static_cast<Offset>(line.size());
        Column walked = 0;
        for (Offset off = 0; off < used;) {
            Char u = decodeunit(p, used, off);
            walked = u.kind == CH_CTRL && u.code == '\t' ? (walked | 7) + 1 : walked + u.width;
            off += u.len;
        }
        EXPECT_EQ(dispcols(p, used, 0), walked) << "round " << round;
    }
}

TEST_F(Utf8Test, WordsAndCaseOfMultiByteCharacters) {
    const struct {
        std::string text;
        bool word;
        int upper, lower;
    } cases[] = {
        {"\xc3\xa9", true, 0xC9, 0xE9},   // é É: both two bytes
        {"\xc3\x89", true, 0xC9, 0xE9},   //
        {"\xce\xb1", true, 0x391, 0x3B1}, // Greek alpha
        {"\xc4\xb1", true, 0x131, 0x131}, // dotless i: upper case I has one byte, kept
        {"\xe4\xb8\xad", true, 0x4E2D, 0x4E2D},
        {"\xc2\xab", false, 0xAB, 0xAB}, // «
        {"\xa9", false, 0xA9, 0xA9},     // invalid byte
        {"_", false, '_', '_'},
        {"q", true, 'Q', 'q'},
    };
    for (const auto &c : cases) {
        Char ch = decodechar(bytes(c.text), static_cast<Offset>(c.text.size()));
        EXPECT_EQ(wordcode(ch), c.word) << c.text;
        if (!ch.valid) continue;
        EXPECT_EQ(casecode(ch.code, true), c.upper) << c.text;
        EXPECT_EQ(casecode(ch.code, false), c.lower) << c.text;
    }
    unsigned char out[4];
    const struct {
        int code;
        std::string form;
    } forms[] = {
        {'a', "a"}, {0xE9, "\xc3\xa9"}, {0x4E2D, "\xe4\xb8\xad"}, {0x1F600, "\xf0\x9f\x98\x80"}};
    for (const auto &f : forms) {
        int len = encodechar(f.code, out);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(out), len), f.form);
    }
}

} // namespace
