// Line scoring through update on the vt52 test terminal (24 x 80: text rows 0-21,
// the mode line on row 22): the operations chosen for a band of changed rows, their
// cost in the score matrix, and every byte sent.
#include "kernel_env.h"

#include <gtest/gtest.h>

namespace {

std::string cup(int row, int col) {
    return std::string("\033Y") + static_cast<char>(row + 32) + static_cast<char>(col + 32);
}

const std::string TEXT = "\033q"; // normal video
const std::string DELL = "\033M"; // delete line
const std::string INSL = "\033L"; // insert line

// The buffer holds `lines`; the screen shows them from the first, the buffer is
// already changed (so the mode line stays), the terminal is left in reverse video
// and its cursor position unknown, so the first operation sends both.
void showlines(const std::vector<std::string> &lines, int dotline) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<int>(i) == dotline) text += '|';
        text += lines[i] + "\n";
    }
    kenv::settext(text);
    curbp->flags = BUF_CHANGED;
    kenv::paint();
    ttcolor(COLOUR_MODE);
    ttrow = ttcol = 1000;
    ttflush();
    kenv::io.take();
}

// `n` short numbered lines "line 0" ...
std::vector<std::string> numbered(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("line " + std::to_string(i));
    return v;
}

// The cost the score matrix holds for a band of `size` rows.
int bandcost(int size) {
    return score[nrow * size + size].cost;
}

// Deletes the dot line with its line end.
void deletedotline() {
    ASSERT_EQ(ldelete(llength(curwp->dot_line) + 1, FALSE), TRUE);
}

class ScoreTest : public ::testing::Test {
  protected:
    void SetUp() override { kenv::start(24, 80, &vt52driver, "test"); }
};

TEST_F(ScoreTest, TwoRowBandOfFullRowsDeletesAndDrawsTheNewLastRow) {
    // Rows 20 and 21 show X and Y; deleting X brings up Y and Z.
    std::vector<std::string> lines = numbered(20);
    const std::string y(80, 'y'), z(80, 'z');
    lines.insert(lines.end(), {"x", y, z, "after"});
    showlines(lines, 20);
    deletedotline();
    EXPECT_EQ(kenv::paint(), TEXT + cup(20, 0) + DELL + cup(21, 0) + INSL + z + cup(20, 0));
    EXPECT_EQ(bandcost(2), 91);
}

TEST_F(ScoreTest, TwoRowBandOfShortRowsRewritesBothInPlace) {
    std::vector<std::string> lines = numbered(20);
    lines.insert(lines.end(), {"xxxxxxxx", "yyyyyyyy", "zzzzzzzz", "after"});
    showlines(lines, 20);
    deletedotline();
    EXPECT_EQ(kenv::paint(), cup(20, 0) + TEXT + "yyyyyyyy" + cup(21, 0) + "zzzzzzzz" + cup(20, 0));
    EXPECT_EQ(bandcost(2), 20);
}

// Rows 18-21 show the full rows A, B, C, D, followed in the buffer by E.
std::vector<std::string> abcde() {
    std::vector<std::string> lines = numbered(18);
    for (char c : std::string("abcde")) lines.push_back(std::string(80, c));
    return lines;
}

TEST_F(ScoreTest, LineInsertedAboveFourFullRowsIsOneInsertion) {
    showlines(abcde(), 18);
    ASSERT_EQ(linsert(80, 'n'), TRUE);
    ASSERT_EQ(lnewline(), TRUE); // N now stands before A
    EXPECT_EQ(kenv::paint(),
              TEXT + cup(21, 0) + DELL + cup(18, 0) + INSL + std::string(80, 'n') + cup(19, 0));
    EXPECT_EQ(bandcost(4), 91);
}

TEST_F(ScoreTest, FirstOfFourFullRowsDeletedIsOneDeletion) {
    showlines(abcde(), 18);
    deletedotline();
    EXPECT_EQ(kenv::paint(),
              TEXT + cup(18, 0) + DELL + cup(21, 0) + INSL + std::string(80, 'e') + cup(18, 0));
    EXPECT_EQ(bandcost(4), 91);
}

TEST_F(ScoreTest, LineDeletedNearTheTopDrawsOnlyTheRowScrollingIn) {
    showlines(numbered(40), 2);
    deletedotline();
    EXPECT_EQ(kenv::paint(), TEXT + cup(2, 0) + DELL + cup(21, 0) + INSL + "line 22" + cup(2, 0));
}

TEST_F(ScoreTest, MatchingRowsAroundTheBandAreStillCompared) {
    // Rows whose hashes agree are updated in place, so a difference the hash misses
    // would still be sent; here only row 5 differs and nothing else is sent.
    showlines(numbered(40), 5);
    ASSERT_EQ(linsert(1, 'Q'), TRUE);
    curwp->flags |= WIN_HARD;
    EXPECT_EQ(kenv::paint(), cup(5, 0) + TEXT + "Qline 5" + cup(5, 1));
}

TEST_F(ScoreTest, TypingMidLineSendsTheChangedStretchOnly) {
    showlines({"hello world", "second"}, 0);
    curwp->dot_offset = 3;
    ttcolor(COLOUR_TEXT);
    ttflush();
    kenv::io.take();
    ASSERT_EQ(linsert(1, 'X'), TRUE);
    EXPECT_EQ(kenv::paint(), cup(0, 3) + "Xlo world" + cup(0, 4));
}

} // namespace
