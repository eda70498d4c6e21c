// Single rows on the vt52 test terminal: the bytes uline sends to turn one row into
// another, the hash and cost of a row, and how characters fill the virtual screen.
#include "kernel_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The vt52 cursor address of (row, col).
std::string cup(int row, int col) {
    // Each coordinate goes out as one byte offset by 32, row first: (5, 3) becomes ESC Y followed
    // by 37 '%' and 35 '#'.
    return std::string("\033Y") + static_cast<char>(row + 32) + static_cast<char>(col + 32);
}

// A row of the given colour holding text padded with spaces to ncol.
struct TestRow {
    // Backing store for the cells that row points into, so a TestRow must outlive every use of its
    // row, and a copy's row would still point at the original's cells.
    std::vector<Cell> text;
    VideoRow row;
    // Reads ncol, so kenv::start must have run first. Text beyond ncol is dropped.
    TestRow(const std::string &t, int colour) : text(static_cast<size_t>(ncol), bytecell(' ')) {
        for (size_t i = 0; i < t.size() && i < text.size(); ++i)
            text[i] = bytecell(static_cast<unsigned char>(t[i]));
        // Starting with ROW_REHASH set makes the first hash() compute the values instead of
        // keeping these zeros.
        row = VideoRow{0, ROW_REHASH, colour, 0, text.data()};
    }
};

class RowTest : public ::testing::Test {
  protected:
    // The width of 80 is what the literal lengths in the cases below (77, 79, 80) rest on.
    void SetUp() override { kenv::start(24, 80, &vt52driver, "test"); }
};

struct UlineCase {
    const char *what;
    std::string oldtext;
    int oldcolour;
    std::string newtext;
    int newcolour;
    std::string bytes; // expected output, colour already COLOUR_TEXT, cursor unknown
    int col;           // the remembered cursor column afterwards (-1: not checked)
};

TEST_F(RowTest, UlineSendsOnlyTheChangedStretch) {
    const std::string full(80, 'y');
    // Erasing costs two bytes (ESC K), so it is chosen for three or more trailing blanks, while
    // two blanks are a tie and are written as spaces. In "helXlo world" the first difference is
    // column 3 and the last is column 11, so nine characters go out and the cursor ends at 12.
    const UlineCase cases[] = {
        {"equal rows send nothing", "hello world", COLOUR_TEXT, "hello world", COLOUR_TEXT, "", -1},
        {"a character typed mid-line sends up to the last changed column, no erase", "hello world",
         COLOUR_TEXT, "helXlo world", COLOUR_TEXT, cup(5, 3) + "Xlo world", 12},
        {"a changed character with a matching tail sends that character", "abcdef", COLOUR_TEXT,
         "abXdef", COLOUR_TEXT, cup(5, 2) + "X", 3},
        {"deleting the last 5 characters erases", "hello world", COLOUR_TEXT, "hello ", COLOUR_TEXT,
         cup(5, 6) + "\033K", 6},
        {"deleting the last 3 characters erases", "hello world", COLOUR_TEXT, "hello wo",
         COLOUR_TEXT, cup(5, 8) + "\033K", 8},
        {"deleting the last 2 characters writes two spaces", "hello world", COLOUR_TEXT,
         "hello wor", COLOUR_TEXT, cup(5, 9) + "  ", 11},
        {"blanks inside the row before a non-blank tail are written", "abcdef  xyz", COLOUR_TEXT,
         "ab      xyz", COLOUR_TEXT, cup(5, 2) + "    ", 6},
        {"a mode row never erases", "abcdefgh", COLOUR_MODE, "ab", COLOUR_MODE,
         cup(5, 2) + "\033p" + "      ", 8},
        {"a change of colour rewrites the whole row", "abc", COLOUR_TEXT, "abc", COLOUR_MODE,
         cup(5, 0) + "\033p" + "abc" + std::string(77, ' '), 80},
        {"a full row drawn over blanks", "", COLOUR_TEXT, full, COLOUR_TEXT, cup(5, 0) + full, 80},
    };
    for (const UlineCase &c : cases) {
        SCOPED_TRACE(c.what);
        TestRow oldrow(c.oldtext, c.oldcolour);
        TestRow newrow(c.newtext, c.newcolour);
        tthue = COLOUR_TEXT;
        // A position off the screen matches no real column, so uline has to send a full cursor
        // address and the expected bytes don't depend on the case before.
        ttrow = ttcol = 1000;
        uline(5, &newrow.row, &oldrow.row);
        // Output is buffered until the flush; without it take() would miss the bytes uline just
        // produced.
        ttflush();
        EXPECT_EQ(kenv::io.take(), c.bytes);
        if (c.col >= 0) {
            EXPECT_EQ(ttcol, c.col);
        }
    }
}

struct HashCase {
    std::string text;
    int cost;
    int hash; // -1: only the cost is checked
};

TEST_F(RowTest, HashAndCostOfARow) {
    // The hash runs from the last non-blank back to the first character, times 33 at each step:
    // "ab" gives 98 * 33 + 97 = 3331, and "a b" gives 107875, kept as 42339. The cost is the text
    // length plus the cheaper of erasing (2) or writing the remaining blanks, so 79 characters
    // cost 79 + 1.
    const HashCase cases[] = {
        {"", 2, 0},
        {"a", 3, 97},
        {"ab", 4, 98 * 33 + 97},
        {"ab  ", 4, 98 * 33 + 97},                       // trailing blanks count as none
        {"a b", 5, ((98 * 33 + 32) * 33 + 97) & 0xFFFF}, // wraps at 16 bits
        {"\xE9", 3, 0x10000 - 23},                       // bytes count as signed
        {std::string(79, 'x'), 80, -1},                  // text and one blank
        {std::string(80, 'x'), 80, -1},                  // a full row
    };
    for (const HashCase &c : cases) {
        SCOPED_TRACE(c.text);
        TestRow r(c.text, COLOUR_TEXT);
        hash(&r.row);
        EXPECT_EQ(r.row.cost, c.cost);
        if (c.hash >= 0) {
            EXPECT_EQ(r.row.hash, c.hash);
        }
        // hash() clears the request once served, which is why a second call does no work.
        EXPECT_EQ(r.row.flags & ROW_REHASH, 0);
    }
}

TEST_F(RowTest, HashIsKeptUntilRehashIsAsked) {
    TestRow r("ab", COLOUR_TEXT);
    hash(&r.row);
    // Changing a cell alone goes unnoticed: whoever alters a row's cells must also set ROW_REHASH,
    // or the old hash stays.
    r.text[0] = bytecell('z');
    hash(&r.row);
    EXPECT_EQ(r.row.hash, 98 * 33 + 97);
    r.row.flags |= ROW_REHASH;
    hash(&r.row);
    EXPECT_EQ(r.row.hash, 98 * 33 + 'z');
}

TEST_F(RowTest, EraseCostFollowsTheDriver) {
    // Replaces the vt52 terminal from SetUp; the same "a" that costs 3 there costs 4 here, since
    // the erase sequence is a byte longer.
    kenv::start(24, 80, &ansidriver, "test");
    TestRow r("a", COLOUR_TEXT);
    hash(&r.row);
    EXPECT_EQ(r.row.cost, 1 + tceeol);
    EXPECT_EQ(tceeol, 3);
}

struct FillCase {
    const char *what;
    std::string line;
    std::string shown; // the row's first columns; the rest are blank unless full
};

TEST_F(RowTest, CharactersAsTheyAreShown) {
    // A tab in column 78 stops at 80, exactly filling the row, so no "$" appears. With 79
    // characters before a control character, the caret lands in column 79 and its letter falls
    // outside, so "$" takes the caret's place.
    const FillCase cases[] = {
        {"plain text", "abc", "abc"},
        {"control characters as caret pairs", "a\001b\177", "a^Ab^?"},
        {"bytes 0xA0 and up unchanged, 0x80..0x9F never raw", "\xE9\x80\x9F\xA0",
         "\xE9<80><9F>\xA0"},
        {"a tab to the next multiple of 8", "ab\tc", "ab      c"},
        {"a tab on a multiple of 8 still puts one space", "abcdefgh\tX", "abcdefgh        X"},
        {"a long row ends with $", std::string(100, 'q'), std::string(79, 'q') + "$"},
        {"a tab in column 78 fills 78 and 79 only", std::string(78, 'q') + "\t",
         std::string(78, 'q') + "  "},
        {"a caret pair split by the edge", std::string(79, 'q') + "\001",
         std::string(79, 'q') + "$"},
    };
    for (const FillCase &c : cases) {
        SCOPED_TRACE(c.what);
        vscreen[3]->flags = 0;
        vtmove(3, 0);
        // The cast keeps bytes from 0x80 up positive where char is signed; 0xE9 would otherwise
        // arrive as -23.
        for (char ch : c.line) vtputc(static_cast<unsigned char>(ch));
        // Row 3 is reused by every case, so the rest of it must be blanked or a longer earlier
        // text would show through.
        vteeol();
        std::string expect = c.shown;
        expect.resize(80, ' ');
        EXPECT_EQ(kenv::vrow(3), expect);
    }
}

} // namespace
