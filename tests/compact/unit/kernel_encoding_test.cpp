// The text encoding: the decoder over valid, invalid, wide, zero-width and cut
// sequences, the display columns of lines, and the units the cursor steps over, in
// UTF-8 mode and with one byte per character.
#include "kernel_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const unsigned char *bytes(const std::string &s) {
    return reinterpret_cast<const unsigned char *>(s.data());
}

struct DecodeCase {
    const char *what;
    std::string text; // the character and what follows it
    int code;         // chardecode: code point, -1 for an invalid byte
    int len;          // its length
    int kind;         // glyphof
    int width;
};

TEST(Encoding, DecodesEveryKindOfCharacter) {
    kenv::start();
    kenv::utf8(true);
    const DecodeCase cases[] = {
        {"ASCII", "a", 'a', 1, GLYPH_TEXT, 1},
        {"a control byte", "\x01", 1, 1, GLYPH_CARET, 2},
        {"a tab", "\t", '\t', 1, GLYPH_TAB, 0},
        {"two bytes", "\xC3\xA9x", 0xE9, 2, GLYPH_TEXT, 1},
        {"three bytes", "\xE2\x82\xAC", 0x20AC, 3, GLYPH_TEXT, 1},
        {"wide CJK", "\xE4\xB8\xAD", 0x4E2D, 3, GLYPH_TEXT, 2},
        {"four bytes, wide emoji", "\xF0\x9F\x98\x80", 0x1F600, 4, GLYPH_TEXT, 2},
        {"combining acute, zero width", "\xCC\x81", 0x301, 2, GLYPH_TEXT, 0},
        {"C1 control: <C2><85>", "\xC2\x85", 0x85, 2, GLYPH_HEX, 8},
        {"overlong two bytes", "\xC0\xAF", -1, 1, GLYPH_HEX, 4},
        {"overlong three bytes", "\xE0\x80\xAF", -1, 1, GLYPH_HEX, 4},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", -1, 1, GLYPH_HEX, 4},
        {"surrogate", "\xED\xA0\x80", -1, 1, GLYPH_HEX, 4},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", -1, 1, GLYPH_HEX, 4},
        {"largest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, GLYPH_HEX, 16},
        {"lone continuation byte", "\x80", -1, 1, GLYPH_HEX, 4},
        {"no lead byte F5", "\xF5\x80\x80\x80", -1, 1, GLYPH_HEX, 4},
        {"sequence cut short", "\xE2\x82", -1, 1, GLYPH_HEX, 4},
        {"sequence broken by ASCII", "\xE2\x82x", -1, 1, GLYPH_HEX, 4},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.text.size());
        int len = 0;
        EXPECT_EQ(chardecode(bytes(c.text), n, &len), c.code);
        EXPECT_EQ(len, c.len);
        const Glyph g = glyphof(bytes(c.text), n);
        EXPECT_EQ(g.len, c.len);
        EXPECT_EQ(g.kind, c.kind);
        EXPECT_EQ(g.width, c.width);
        if (c.code >= 0x80) {
            unsigned char out[4];
            ASSERT_EQ(charencode(c.code, out), c.len);
            EXPECT_EQ(std::string(reinterpret_cast<char *>(out), 4).substr(0, c.len),
                      c.text.substr(0, c.len));
        }
    }
}

TEST(Encoding, WithoutUtf8EveryByteIsACharacter) {
    kenv::start();
    int len = 0;
    EXPECT_EQ(chardecode(bytes("\xC3\xA9"), 2, &len), 0xC3);
    EXPECT_EQ(len, 1);
    EXPECT_EQ(glyphof(bytes("\xE9"), 1).kind, GLYPH_TEXT);
    EXPECT_EQ(glyphof(bytes("\x9B"), 1).kind, GLYPH_HEX); // never raw to the terminal
    EXPECT_EQ(charupper(0xE9), 0xC9);                     // the Latin-1 classes
    EXPECT_TRUE(charword(0xE9));
    EXPECT_FALSE(charword(0xD7));
}

struct ColumnCase {
    const char *what;
    std::string line;
    int utf8col; // the display column of the line end in UTF-8 mode
    int bytecol; // and with one byte per character
};

TEST(Encoding, DisplayColumnsOfLines) {
    const ColumnCase cases[] = {
        {"ASCII", "abc", 3, 3},
        {"tab after a wide character", "\xE4\xB8\xAD\t", 8, 8},
        {"e acute", "caf\xC3\xA9", 4, 5},
        {"CJK; 0x96 and 0x87 alone as <XX>", "\xE4\xB8\xAD\xE6\x96\x87", 4, 12},
        {"e and a combining accent", "e\xCC\x81", 1, 6},
        {"combining accent alone", "\xCC\x81", 1, 5},
        {"emoji", "\xF0\x9F\x98\x80!", 3, 14},
        {"invalid bytes as <XX>", "a\xFF\xC3", 9, 3},
        {"C1 controls as <XX>, also by bytes", "\xC2\x9B", 8, 5},
        {"control byte as caret", "\x1B]", 3, 3},
    };
    for (bool on : {true, false}) {
        for (const ColumnCase &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (on ? " (UTF-8)" : " (bytes)"));
            kenv::start();
            kenv::utf8(on);
            kenv::settext(c.line + "|");
            EXPECT_EQ(linecol(curwp->dot_line, curwp->dot_offset), on ? c.utf8col : c.bytecol);
            // With a limit the count stops at the first character that reaches it.
            const int col = on ? c.utf8col : c.bytecol;
            const int limited = linecollimit(curwp->dot_line, curwp->dot_offset, 2);
            EXPECT_GE(limited, std::min(col, 2));
            EXPECT_LE(limited, col);
        }
    }
}

struct UnitCase {
    const char *what;
    std::string line;
    int off;   // a unit boundary
    int len;   // unitlen there
    int prev;  // unitprev there
    int inner; // an offset between the marks of the unit before off (-1: none)
};

TEST(Encoding, UnitsHoldACharacterAndItsZeroWidthMarks) {
    kenv::start();
    kenv::utf8(true);
    const UnitCase cases[] = {
        {"ASCII", "ab", 1, 1, 0, -1},
        {"e acute", "\xC3\xA9\xC3\xA9", 2, 2, 0, -1},
        {"e and a combining mark", "e\xCC\x81x", 3, 1, 0, 1},
        {"e with two combining marks", "e\xCC\x81\xCC\xA3x", 5, 1, 0, 3},
        {"combining mark at the line start", "\xCC\x81x", 2, 1, 0, -1},
        {"invalid byte after a valid character", "\xC3\xA9\x80", 2, 1, 0, -1},
        {"cut sequence: two units", "\xE2\x82", 1, 1, 0, -1},
        {"wide character", "\xE4\xB8\xAD\xE4\xB8\xAD", 3, 3, 0, -1},
    };
    for (const UnitCase &c : cases) {
        SCOPED_TRACE(c.what);
        kenv::settext(c.line);
        Line *lp = lforw(curbp->header);
        EXPECT_EQ(unitlen(lp, c.off), c.len);
        EXPECT_EQ(unitprev(lp, c.off), c.prev);
        EXPECT_EQ(unitstart(lp, c.off), c.off);
        if (c.inner >= 0) {
            EXPECT_EQ(unitstart(lp, c.inner), c.prev);
        }
    }
}

} // namespace
