// The kill buffer across its 250-byte chunks, and yank and insert-space on a bare
// buffer.
#include "text_fixture.h"

using TextKill = TextTest;

// count bytes of a pattern that holds NUL, high bytes and line ends.
static std::string pattern(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>(i % 7 == 6 ? '\n' : (i * 37) % 256);
    return s;
}

static void killall(const std::string &s) {
    for (unsigned char c : s) ASSERT_EQ(kinsert(c), TRUE);
}

static int chunks() {
    int n = 0;
    for (const KillChunk *kp = killhead; kp != nullptr; kp = kp->next) ++n;
    return n;
}

TEST_F(TextKill, ChunksFillToTwoHundredFiftyBytes) {
    const struct {
        int count, chunks, kused;
    } cases[] = {{1, 1, 1}, {249, 1, 249}, {250, 1, 250}, {251, 2, 1}, {500, 2, 250}, {501, 3, 1}};
    for (const auto &c : cases) {
        kdelete();
        EXPECT_EQ(killhead, nullptr);
        EXPECT_EQ(kused, KILL_CHUNK);
        const std::string text = pattern(c.count);
        killall(text);
        EXPECT_EQ(chunks(), c.chunks) << c.count;
        EXPECT_EQ(kused, c.kused) << c.count;
        EXPECT_EQ(killtext(), text) << c.count;
        EXPECT_EQ(killtail->next, nullptr);
    }
    kdelete();
    EXPECT_EQ(killhead, nullptr);
    EXPECT_EQ(killtail, nullptr);
    EXPECT_EQ(kused, KILL_CHUNK);
}

// A backward kill goes in front of what the kill buffer holds, whatever the chunks of
// either side; the chunks stay full but for the last.
TEST_F(TextKill, BackwardKillGoesInFront) {
    const struct { int held, killed; } cases[] = {{0, 3}, {5, 3}, {250, 1}, {251, 250}, {600, 260}};
    for (const auto &c : cases) {
        kdelete();
        const std::string held = pattern(c.held);
        killall(held);
        std::string text(static_cast<size_t>(c.killed), 'k');
        text[0] = 'K';
        setlines(mainbp, {text + "rest"});
        EXPECT_EQ(lkillback(c.killed), TRUE) << c.held;
        EXPECT_EQ(killtext(), text + held) << c.held << " + " << c.killed;
        EXPECT_EQ(textof(mainbp), "rest") << c.held;
        EXPECT_EQ(kused, (c.held + c.killed - 1) % KILL_CHUNK + 1) << c.held;
    }
}

// Yanking a kill of 250 or 251 bytes (with NULs and line ends) n times into an empty
// buffer gives back exactly n copies; the kill buffer stays as it was.
TEST_F(TextKill, YankRepeatsTheKillAcrossChunks) {
    const struct { int count, n; } cases[] = {{250, 1}, {251, 1}, {251, 3}, {600, 2}, {5, 0}};
    for (const auto &c : cases) {
        kdelete();
        setlines(mainbp, {});
        const std::string text = pattern(c.count);
        killall(text);
        EXPECT_EQ(yank(TRUE, c.n), TRUE) << c.count;
        std::string want;
        for (int i = 0; i < c.n; ++i) want += text;
        EXPECT_EQ(textof(mainbp), want) << c.count << " x" << c.n;
        EXPECT_EQ(killtext(), text);
        expectring(mainbp);
    }
}

TEST_F(TextKill, YankRefusesNegativeCountAndEmptyKillIsNoOp) {
    setlines(mainbp, {"abc"});
    EXPECT_EQ(yank(FALSE, 1), TRUE); // nothing killed yet
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc"}));
    kinsert('x');
    EXPECT_EQ(yank(TRUE, -1), FALSE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(mainbp->flags & BUF_CHANGED);
}

// Killing across a line end puts a newline into the kill buffer; yanking it back at
// the same place recreates the line break, dot after the yanked text.
TEST_F(TextKill, KillAcrossLineEndAndYankBack) {
    setlines(mainbp, {"abc", "def"});
    setdot(curwp, {0, 2});
    ASSERT_EQ(ldelete(3, true), TRUE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abef"}));
    EXPECT_EQ(killtext(), "c\nd");
    ASSERT_EQ(yank(FALSE, 1), TRUE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc", "def"}));
    EXPECT_EQ(dot(curwp), (Pos{1, 1}));
    ASSERT_EQ(yank(TRUE, 2), TRUE);
    EXPECT_EQ(lines(mainbp), (std::vector<std::string>{"abc", "dc", "dc", "def"}));
    EXPECT_EQ(dot(curwp), (Pos{3, 1}));
}

// insert-space: n spaces at dot, dot left before them; other windows' dots behind dot
// stay where they were.
TEST_F(TextKill, InsertSpaceLeavesDotBeforeTheSpaces) {
    const struct {
        int n;
        std::string text;
    } cases[] = {{1, "a bc"}, {3, "a   bc"}};
    for (const auto &c : cases) {
        setlines(mainbp, {"abc"});
        setdot(curwp, {0, 1});
        EXPECT_EQ(insspace(TRUE, c.n), TRUE);
        EXPECT_EQ(lines(mainbp), (std::vector<std::string>{c.text}));
        EXPECT_EQ(dot(curwp), (Pos{0, 1}));
    }
}
