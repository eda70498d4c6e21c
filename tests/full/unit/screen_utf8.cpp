// The screen in UTF-8 mode: characters drawn by their display width with their
// zero-width characters, <XX> for what does not print, wide characters never cut by an
// edge, and the physical update writing each wide character whole.
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"

namespace {

class ScreenUtf8 : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        encodinginit("C.UTF-8");
        ASSERT_TRUE(utf8mode);
    }
    void TearDown() override {
        tabshift = 0;
        EditorTest::TearDown();
        encodinginit("C");
    }

    // The text a row of an image shows, as UTF-8; trailing blanks removed.
    static std::string shows(const VideoRow &r) {
        std::string s;
        for (int c = 0; c < terminal.screen_cols; ++c) {
            if (r.text[c] == CELL_GLYPH)
                s.append(reinterpret_cast<const char *>(r.glyphs[c].bytes), r.glyphs[c].len);
            else if (r.text[c] != CELL_WIDE)
                s += static_cast<char>(r.text[c]);
        }
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    // Draws text into row 0 from column start (tabs counted from start + shift) unit by
    // unit; the row as shows() gives it.
    static std::string draw(const std::string &text, int start = 0, int shift = 0) {
        vtmove(0, 0);
        vteeol();
        tabshift = shift;
        vtmove(0, start);
        auto p = reinterpret_cast<const unsigned char *>(text.data());
        int n = static_cast<int>(text.size());
        for (int i = 0; i < n;) i += vtputunit(p + i, n - i);
        tabshift = 0;
        return shows(vscreen[0]);
    }
};

std::string repeat(const std::string &s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(ScreenUtf8, DrawsUnitsByTheirWidth) {
    const std::string e = "\xc3\xa9", han = "\xe4\xb8\xad", acute = "e\xcc\x81";
    const std::string smile = "\xf0\x9f\x98\x80";
    struct Case {
        const char *name;
        std::string text;
        int start, shift;
        std::string row;
        int vtcol;
    };
    const Case cases[] = {
        {"accent", "t" + e + "t", 0, 0, "t" + e + "t", 3},
        {"wide", han + "x", 0, 0, han + "x", 3},
        {"combining", acute + "x", 0, 0, acute + "x", 2},
        {"emoji", smile, 0, 0, smile, 2},
        {"tab after wide", han + "\tx", 0, 0, han + "      x", 9},
        {"c1 control",
         "a\xc2\x9b"
         "b",
         0, 0, "a<C2><9B>b", 10},
        {"invalid bytes", "\xa9\xe4\xb8", 0, 0, "<A9><E4><B8>", 12},
        {"lone combining", "\xcc\x81", 0, 0, "<CC><81>", 8},
        {"escape", "\x1b]0;t\x07", 0, 0, "^[]0;t^G", 8},
        {"sixty accents", repeat(e, 60), 0, 0, repeat(e, 60), 60},
        {"wide fits the last two", repeat("x", 78) + han, 0, 0, repeat("x", 78) + han, 80},
        // a wide character at the last column is not cut: the row ends early
        {"wide at the last column", repeat("x", 79) + han + "y", 0, 0, repeat("x", 79) + "$", 82},
        // the marker replaces the right half: a blank takes the left
        {"marker over wide", repeat("x", 78) + han + "y", 0, 0, repeat("x", 78) + " $", 81},
        // left of a scrolled row: a wide character cut by the edge is a blank
        {"wide cut on the left", "a" + han + "bc", -2, 2, " bc", 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(draw(c.text, c.start, c.shift), c.row) << c.name;
        EXPECT_EQ(vtcol, c.vtcol) << c.name;
    }
}

TEST_F(ScreenUtf8, WidthOfALineIsWhatIsDrawn) {
    const std::string lines[] = {"caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87\te\xcc\x81\xcc\xa7!",
                                 "\xf0\x9f\x98\x80\xc2\x9b\xa9z\x01\xe4\xb8"};
    for (const std::string &s : lines) {
        auto p = reinterpret_cast<const unsigned char *>(s.data());
        int n = static_cast<int>(s.size());
        for (int end = 0; end <= n; end = end < n ? end + decodeunit(p, n, end).len : n + 1) {
            draw(s.substr(0, end));
            EXPECT_EQ(dispcols(p, end, 0), vtcol) << s << " " << end;
        }
    }
}

// The row drawn on the terminal: the bytes of every character go out, the right half
// of a wide one is not written again, and the physical image ends equal to the virtual.
TEST_F(ScreenUtf8, UpdateWritesWideCharactersWhole) {
    settext("a\xe4\xb8\xad"
            "b|");
    sgarbf = TRUE;
    update(true);
    EXPECT_TRUE(shownplain("a\xe4\xb8\xad"
                           "b"));
    EXPECT_EQ(curscol, 4);
    EXPECT_EQ(shows(pscreen[0]), shows(vscreen[0]));
    // Replacing the wide character by two narrow ones rewrites from its column.
    clearoutput();
    curwp->dot_offset = 1;
    ldelete(3, false);
    linsert(1, 'x');
    linsert(1, 'y');
    update(true);
    EXPECT_EQ(shows(vscreen[0]), "axyb");
    EXPECT_EQ(shows(pscreen[0]), "axyb");
    EXPECT_TRUE(shownplain("xy"));
    // A character that only changes its accent is written again.
    settext("\xc3\xa9|");
    update(true);
    clearoutput();
    curwp->dot_offset = 0;
    ldelete(2, false);
    linsert(1, 0xC3);
    linsert(1, 0xA8);
    update(true);
    EXPECT_TRUE(shownplain("\xc3\xa8"));
}

} // namespace
