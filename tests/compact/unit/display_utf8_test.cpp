// The redisplay of UTF-8 text: rows filled by display columns, the bytes sent for
// them, the cursor column, and what never reaches the terminal raw.
#include "kernel_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RowCase {
    const char *what;
    std::string line;
    std::string shown; // the bytes of the row's first columns
    int cols;          // the columns they take; the rest of the 20 are blank
};

TEST(Utf8Display, RowsShowCharactersByTheirColumns) {
    const std::string a18(18, 'a');
    const RowCase cases[] = {
        {"two-byte letters", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 3},
        {"wide characters take two columns", "\xE4\xB8\xADx", "\xE4\xB8\xADx", 3},
        {"a combining mark goes with its letter", "e\xCC\x81x", "e\xCC\x81x", 2},
        {"a combining mark after a wide character", "\xE4\xB8\xAD\xCC\x81x",
         "\xE4\xB8\xAD\xCC\x81x", 3},
        {"a combining mark alone is drawn over a blank", "\xCC\x81x", " \xCC\x81x", 2},
        {"invalid bytes one by one", "a\xFF\xC3", "a<FF><C3>", 9},
        {"C1 control by its bytes",
         "\xC2\x9B"
         "2J",
         "<C2><9B>2J", 10},
        {"control bytes as carets", "\x1B]0;t\x07", "^[]0;t^G", 8},
        {"a tab after a wide character", "\xE4\xB8\xAD\tx", "\xE4\xB8\xAD      x", 9},
        {"a wide character not fitting ends the row", a18 + "a\xE4\xB8\xAD", a18 + "a$", 20},
        {"the marker over the second half leaves a blank",
         a18 + "\xE4\xB8\xAD"
               "b",
         a18 + " $", 20},
        {"a wide character filling the row exactly", a18 + "\xE4\xB8\xAD", a18 + "\xE4\xB8\xAD",
         20},
        {"marks after the last column still join it", a18 + "aa\xCC\x81", a18 + "aa\xCC\x81", 20},
        {"<XX> cut by the edge", a18 + "\xFF", a18 + "<$", 20},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.what);
        kenv::start(6, 20);
        kenv::utf8(true);
        kenv::settext(c.line);
        curwp->flags |= WIN_HARD;
        kenv::paint();
        const std::string want = c.shown + std::string(static_cast<size_t>(20 - c.cols), ' ');
        EXPECT_EQ(kenv::vrow(0), want);
        EXPECT_EQ(kenv::rowbytes(pscreen[0]), want) << "the terminal was told";
    }
}

TEST(Utf8Display, SixtyLettersFitOneRowAndTheCursorFollowsColumns) {
    kenv::start();
    kenv::utf8(true);
    std::string line;
    for (int i = 0; i < 60; ++i) line += "\xC3\xA9";
    kenv::settext(line + "|");
    const std::string sent = kenv::paint();
    EXPECT_EQ(kenv::vrow(0), line + std::string(20, ' '));
    EXPECT_EQ(ttcol, 60); // dot after the 60 letters
    EXPECT_EQ(sent.find('$'), std::string::npos);
}

TEST(Utf8Display, TheBytes0x80To0x9FNeverGoOutRaw) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "UTF-8" : "bytes");
        kenv::start();
        kenv::utf8(on);
        kenv::settext("x\x9B"
                      "2J\xC2\x9B\xC2\x85|");
        std::strcpy(curbp->file_name, "f\x9B");
        curwp->flags |= WIN_HARD | WIN_MODE;
        std::string sent = kenv::paint();
        eprintf("[%s]", "m\x9B\x85");
        sent += kenv::io.take();
        for (unsigned char b : sent) EXPECT_FALSE(b >= 0x80 && b <= 0x9F) << int(b);
        EXPECT_NE(sent.find("x<9B>2J"), std::string::npos);
        EXPECT_NE(sent.find("File:f<9B>"), std::string::npos);
        EXPECT_NE(sent.find("[m<9B><85>]"), std::string::npos);
    }
}

TEST(Utf8Display, ALongLineIsDrawnOnlyToTheRightEdge) {
    kenv::start();
    kenv::utf8(true);
    std::string line;
    for (int i = 0; i < 100000; ++i) line += "\xC3\xA9z";
    kenv::settext(line + "|");
    kenv::paint();
    std::string want;
    for (int i = 0; i < 39; ++i) want += "\xC3\xA9z";
    EXPECT_EQ(kenv::vrow(0), want + "\xC3\xA9$");
    EXPECT_EQ(ttcol, 79); // the cursor stays in the last column
    // The position report still counts the true column.
    showcpos(FALSE, 1, KEY_INTERNAL);
    EXPECT_NE(kenv::io.take().find("Col:200001 "), std::string::npos);
}

// A burst of page moves typed ahead is drawn once, after the last one is read, and
// the screen ends as it does when every page was shown.
TEST(Display, TypedAheadPagesAreDrawnOnceTheyAreRead) {
    std::string sent[2];
    std::string rows[2];
    for (bool ahead : {false, true}) {
        kenv::start();
        kenv::settext(kenv::numbered(300, 0));
        curwp->flags |= WIN_HARD;
        kenv::paint();
        kenv::io.typeahead = ahead;
        kenv::run("C-v C-v C-v C-v C-v C-v C-v C-v C-v C-v M-v C-n");
        kenv::io.typeahead = false;
        sent[ahead] = kenv::io.take() + kenv::paint();
        for (int r = 0; r < nrow - 1; ++r) rows[ahead] += kenv::vrow(r) + "\n";
        rows[ahead] += std::to_string(ttrow) + "," + std::to_string(ttcol);
    }
    EXPECT_EQ(rows[true], rows[false]);
    EXPECT_LT(sent[true].size() * 5, sent[false].size());
}

} // namespace
