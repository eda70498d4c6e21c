// The line store (lines of a file carved from chunks) and lines found by number: the
// text stays exact through reads, growth, joins, splits and frees at the edges of
// chunks, chunks go when their last line does, and every way to a line by number
// arrives where walking from the top arrives.
#include <string>
#include <vector>

#include "edit/edit.h"
#include "editor_fixture.h"
#include "files/files.h"

namespace {

class StoreTest : public FilesTest {
  protected:
    static void putdot(int line, int off) {
        curwp->dot_line = nthline(line);
        curwp->dot_offset = off;
    }
};

// Lines of 0 to 89 bytes, enough for several chunks.
std::vector<std::string> manylines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::string s;
        for (int j = 0; j < (i * 37) % 90; ++j) s += static_cast<char>('a' + (i + j) % 26);
        lines.push_back(s);
    }
    return lines;
}

std::string filetext(const std::vector<std::string> &lines) {
    std::string s;
    for (const std::string &l : lines) s += l + "\n";
    return s;
}

// The indexes of the lines that end a chunk: the next line is carved too but does not
// follow the line in memory.
std::vector<int> chunkends() {
    std::vector<int> ends;
    int i = 0;
    for (const Line *lp = curbp->header->next; lp->next != curbp->header; lp = lp->next, ++i) {
        const auto *after = reinterpret_cast<const unsigned char *>(lp + 1) + lp->size;
        if (lcarved(lp) && lcarved(lp->next) &&
            reinterpret_cast<const unsigned char *>(lp->next) != after)
            ends.push_back(i);
    }
    return ends;
}

TEST_F(StoreTest, EditsAtChunkEdgesKeepTheTextAndFreedChunksGo) {
    const std::vector<std::string> original = manylines(60000);
    writefile("f", filetext(original));
    ASSERT_EQ(readin(path("f").c_str(), TRUE), TRUE);
    ASSERT_EQ(lines(), original);
    ASSERT_GE(lchunks(), 2);
    std::vector<int> ends = chunkends();
    ASSERT_GE(ends.size(), 1u);
    std::vector<std::string> model = original;
    // From the last edge back, so that the indexes of the edges before stay right.
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        const int i = *it;
        undostep(false);
        // The first line of the next chunk: split it, shorten its tail, join it to the
        // line after it.
        putdot(i + 1, 0);
        ASSERT_EQ(lnewline(), TRUE);
        model.insert(model.begin() + i + 1, "");
        putdot(i + 2, 0);
        const long cut = model[i + 2].size() < 3 ? static_cast<long>(model[i + 2].size()) : 3;
        ASSERT_EQ(ldelete(cut, false), TRUE);
        model[i + 2].erase(0, static_cast<size_t>(cut));
        putdot(i + 2, static_cast<int>(model[i + 2].size()));
        ASSERT_EQ(ldelete(1, false), TRUE);
        model[i + 2] += model[i + 3];
        model.erase(model.begin() + i + 3);
        // The last line of the chunk grows out of it (beyond the alignment room of its
        // text area).
        putdot(i, static_cast<int>(model[i].size()));
        ASSERT_EQ(linsert(9, 'Z'), TRUE);
        model[i] += std::string(9, 'Z');
        EXPECT_FALSE(lcarved(nthline(i)));
    }
    EXPECT_EQ(lines(), model);
    // Undo finds its lines by number through the same lookups.
    EXPECT_EQ(undo(TRUE, 1000), TRUE);
    EXPECT_EQ(lines(), original);
    // A killed run of lines spanning a whole chunk (from the line after the first edge
    // to the line after the second), then everything else.
    const int first = ends[0] + 1;
    const int last = (ends.size() > 1 ? ends[1] : ends[0]) + 1;
    long bytes = 0;
    for (int i = first; i <= last; ++i)
        bytes += static_cast<long>(original[static_cast<size_t>(i)].size()) + 1;
    putdot(first, 0);
    ASSERT_EQ(ldelete(bytes, true), TRUE);
    model = original;
    model.erase(model.begin() + first, model.begin() + last + 1);
    EXPECT_EQ(lines(), model);
    curbp->flags &= ~BUF_CHANGED;
    ASSERT_EQ(bclear(curbp), TRUE);
    EXPECT_EQ(lchunks(), 0);
}

TEST_F(StoreTest, ALineReadLongerThanACarvingTakesABlockOfItsOwn) {
    const std::string longline(100000, 'q');
    writefile("f", "a\n" + longline + "\nb\n");
    ASSERT_EQ(readin(path("f").c_str(), TRUE), TRUE);
    EXPECT_EQ(lines(), (std::vector<std::string>{"a", longline, "b"}));
    EXPECT_TRUE(lcarved(nthline(0)));
    EXPECT_FALSE(lcarved(nthline(1)));
    EXPECT_TRUE(lcarved(nthline(2)));
}

TEST_F(StoreTest, LinesByNumberArriveWhereWalkingDoes) {
    writefile("f", filetext(manylines(1000)));
    ASSERT_EQ(readin(path("f").c_str(), TRUE), TRUE);
    const long wanted[] = {0, 1, 2, 499, 500, 997, 998, 999, 1000, 1001, 5000};
    const auto check = [&](const char *when) {
        const int count = lineindex(curbp->header);
        EXPECT_EQ(lcount(curbp), count) << when;
        for (const long n : wanted) {
            EXPECT_EQ(lfind(curbp, n), nthline(static_cast<int>(n))) << when << " " << n;
            // From a known line on either side, near or far.
            for (const long k : {0L, 3L, 500L, static_cast<long>(count) - 1})
                EXPECT_EQ(lfind(curbp, n, nthline(static_cast<int>(k)), k),
                          nthline(static_cast<int>(n)))
                    << when << " " << n << " from " << k;
            if (n >= 1 && n <= count) {
                lastflag = 0;
                EXPECT_EQ(gotoline(TRUE, static_cast<int>(n)), TRUE);
                EXPECT_EQ(curwp->dot_line, nthline(static_cast<int>(n - 1))) << when << n;
                EXPECT_EQ(curwp->dot_offset, 0);
            }
        }
    };
    check("read");
    // Splits and joins keep the count; a line that grows moves its record.
    putdot(10, 2);
    ASSERT_EQ(lnewline(), TRUE);
    check("split");
    putdot(600, static_cast<int>(nthline(600)->used));
    ASSERT_EQ(ldelete(1, false), TRUE);
    lfind(curbp, 700);
    putdot(700, 0);
    ASSERT_EQ(linsert(200, 'x'), TRUE);
    check("join and growth");
    // Lines linked directly, behind the primitives' back, after a line was made.
    appendline(curbp, "direct");
    check("direct link");
    curwp->dot_line = curbp->header;
    curwp->dot_offset = 0;
    ASSERT_EQ(linsert(1, 'e'), TRUE);
    check("insert at the end");
    EXPECT_EQ(gotoline(TRUE, 0), FALSE);
}

TEST_F(StoreTest, GotoLineInAnEmptyBufferFails) {
    EXPECT_EQ(gotoline(TRUE, 1), FALSE);
    EXPECT_EQ(curwp->dot_line, curbp->header);
}

} // namespace
