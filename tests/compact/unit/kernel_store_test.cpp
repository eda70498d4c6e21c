// The line store (lines of a file carved from chunks) and goto-line by the
// shortest way: the text stays exact through reads, growth, joins, splits and
// frees at the edges of chunks, the chunks of a read go when its lines do, and
// goto-line arrives where walking from the top arrives.
#include "kernel_env.h"

#include "commands/commands.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class StoreTest : public kenv::DirTest {
  protected:
    StoreTest() : DirTest("cstore-test") {}

    // Writes the lines to a file and reads it into the current buffer.
    void readlines(const std::vector<std::string> &lines) const {
        const std::string path = dir + "/f";
        {
            std::ofstream out(path, std::ios::binary);
            for (const std::string &l : lines) out << l << '\n';
        }
        ASSERT_EQ(readin(path.c_str()), TRUE);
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

std::vector<std::string> bufferlines() {
    std::vector<std::string> out;
    for (Line *lp = lforw(curbp->header); lp != curbp->header; lp = lforw(lp))
        out.emplace_back(reinterpret_cast<const char *>(ltext(lp)),
                         static_cast<size_t>(llength(lp)));
    return out;
}

// The indexes of the lines that end a chunk: the next line is carved too but
// does not follow the line in memory.
std::vector<int> chunkends() {
    std::vector<int> ends;
    int i = 0;
    for (Line *lp = lforw(curbp->header); lforw(lp) != curbp->header; lp = lforw(lp), ++i) {
        const auto *after = reinterpret_cast<const unsigned char *>(lp + 1) + lp->size;
        if (lcarved(lp) && lcarved(lforw(lp)) &&
            reinterpret_cast<const unsigned char *>(lforw(lp)) != after)
            ends.push_back(i);
    }
    return ends;
}

void putdot(int line, int off) {
    curwp->dot_line = kenv::lineno(line);
    curwp->dot_offset = off;
}

TEST_F(StoreTest, EditsAtChunkEdgesKeepTheTextAndFreedChunksGo) {
    const long chunksbefore = lchunks();
    const std::vector<std::string> original = manylines(60000);
    readlines(original);
    ASSERT_EQ(bufferlines(), original);
    ASSERT_GE(lchunks(), chunksbefore + 2);
    const std::vector<int> ends = chunkends();
    ASSERT_GE(ends.size(), 1u);
    std::vector<std::string> model = original;
    // From the last edge back, so that the indexes of the edges before stay
    // right.
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        const int i = *it;
        const auto at = [&](int k) -> std::string & { return model[static_cast<size_t>(k)]; };
        // The first line of the next chunk: split it, shorten its tail, join it to
        // the line after it.
        putdot(i + 1, 0);
        ASSERT_EQ(lnewline(), TRUE);
        model.insert(model.begin() + i + 1, "");
        putdot(i + 2, 0);
        const int cut = at(i + 2).size() < 3 ? static_cast<int>(at(i + 2).size()) : 3;
        ASSERT_EQ(ldelete(cut, FALSE), TRUE);
        at(i + 2).erase(0, static_cast<size_t>(cut));
        putdot(i + 2, static_cast<int>(at(i + 2).size()));
        ASSERT_EQ(ldelete(1, FALSE), TRUE);
        at(i + 2) += at(i + 3);
        model.erase(model.begin() + i + 3);
        // The last line of the chunk grows out of it (beyond the alignment room of
        // its text).
        putdot(i, static_cast<int>(at(i).size()));
        ASSERT_EQ(linsert(9, 'Z'), TRUE);
        at(i) += std::string(9, 'Z');
        EXPECT_FALSE(lcarved(kenv::lineno(i)));
    }
    EXPECT_EQ(bufferlines(), model);
    curbp->flags &= ~BUF_CHANGED;
    ASSERT_EQ(bclear(curbp), TRUE);
    EXPECT_EQ(lchunks(), chunksbefore);
}

TEST_F(StoreTest, GotoLineArrivesWhereWalkingDoes) {
    readlines(manylines(1000));
    const auto check = [](const char *when) {
        int count = 0;
        for (Line *lp = lforw(curbp->header); lp != curbp->header; lp = lforw(lp)) ++count;
        for (const int n : {1, 2, 3, 500, 998, 999, 1000, 1001, 1002, 1003, 5000}) {
            curwp->dot_line = lforw(curbp->header);
            const int s = kenv::runcmd(gotoline, TRUE, n);
            // Past the line after the last, dot stays where it was.
            EXPECT_EQ(s, n <= count + 1 ? TRUE : FALSE) << when << " " << n;
            EXPECT_EQ(curwp->dot_line, n <= count + 1 ? kenv::lineno(n - 1) : lforw(curbp->header))
                << when << " " << n;
        }
    };
    check("read");
    putdot(10, 2);
    ASSERT_EQ(lnewline(), TRUE);
    check("split");
    putdot(600, llength(kenv::lineno(600)));
    ASSERT_EQ(ldelete(1, FALSE), TRUE);
    putdot(700, 0);
    ASSERT_EQ(linsert(200, 'x'), TRUE);
    check("join and growth");
    // Lines linked directly, behind the primitives' back.
    kenv::settext("one\ntwo\nthree\n");
    check("set directly");
}

} // namespace
