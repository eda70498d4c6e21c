// The buffer list: its columns character by character, and list-buffers showing it in
// a pop-up window.
#include <string>
#include <vector>

#include "editor_fixture.h"

class TextList : public EditorTest {
  protected:
    // Buffers of every kind the list shows differently.
    void SetUp() override {
        EditorTest::SetUp();
        Buffer *bp = bfind("averyveryvery15", true, 0); // a name of 15 characters
        std::strcpy(bp->file_name, "f.c");
        bp = bfind("b", true, 0);
        std::strcpy(bp->file_name, "b.txt");
        bp->active = false;
        bfind("e", true, 0);
        appendline(bfind("ten", true, 0), "0123456789");
        bp = bfind("long", true, 0);
        std::memset(bp->file_name, 'x', 200);
        bp->file_name[200] = '\0';
        bfind("[macro]", true, BUF_INVISIBLE);
        for (int i = 0; i < 7; ++i) appendline(curbp, std::string(80, 'm'));
        std::strcpy(curbp->file_name, "a.txt");
        curbp->flags |= BUF_CHANGED;
        curbp->modes = WRAP;
        gmode = EXACT | MAGIC;
    }

    const std::string heading = "AC MODES        Size Buffer        File";
    const std::string rule = "-- -----        ---- ------        ----";
    const std::string global = "   ...E..M..         Global Modes";
    const std::vector<std::string> visible = {
        "@  .........       0 averyveryvery15f.c",
        "   .........       0 b          b.txt",
        "@  .........       0 e",
        "@  .........       0 long       " + std::string(127 - 32, 'x'),
        "@* W........     567 main       a.txt",
        "@  .........      11 ten",
    };
};

TEST_F(TextList, ColumnsAsLaidOut) {
    ASSERT_EQ(makelist(false), TRUE);
    std::vector<std::string> want = {heading, rule, global};
    want.insert(want.end(), visible.begin(), visible.end());
    EXPECT_EQ(lines(blistp), want);
    // The columns the heading promises: name at 21, file name at 32, "File" at 35.
    EXPECT_EQ(heading.find("Buffer"), 21u);
    EXPECT_EQ(heading.find("File"), 35u);
    EXPECT_EQ(visible[4].find("main"), 21u);
    EXPECT_EQ(visible[4].find("a.txt"), 32u);
    EXPECT_EQ(visible[3].size(), 127u);
    EXPECT_FALSE(blistp->flags & BUF_CHANGED);
}

TEST_F(TextList, ArgumentListsInvisibleBuffersToo) {
    ASSERT_EQ(makelist(true), TRUE);
    // "[List]" counts the heading, rule and global modes lines written before its own.
    std::vector<std::string> want = {heading, rule, global, "@  .........     114 [List]",
                                     "@  .........       0 [macro]"};
    want.insert(want.end(), visible.begin(), visible.end());
    EXPECT_EQ(lines(blistp), want);
}

// list-buffers (^X^B) pops the list up in another window, at its first line; the
// current window stays. A second call reuses that window.
TEST_F(TextList, ListBuffersPopsUpTheList) {
    Window *current = curwp;
    Buffer *mainbp = curbp;
    run("\x18\x02");
    EXPECT_EQ(curwp, current);
    EXPECT_EQ(curbp, mainbp);
    Window *popup = wheadp == current ? current->next : wheadp;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->buffer, blistp);
    EXPECT_EQ(blistp->windows, 1);
    EXPECT_EQ(mainbp->windows, 1);
    EXPECT_EQ(popup->top_line, blistp->header->next);
    EXPECT_EQ(popup->dot_line, blistp->header->next);
    EXPECT_EQ(popup->dot_offset, 0);
    EXPECT_EQ(popup->mark_line, nullptr);
    EXPECT_EQ(lines(blistp).size(), 3 + visible.size());

    ASSERT_EQ(listbuffers(TRUE, 1), TRUE);
    EXPECT_EQ(windows(), 2);
    EXPECT_EQ(lines(blistp).size(), 5 + visible.size());
    EXPECT_EQ(popup->dot_line, blistp->header->next);
}

// The window the list takes over no longer shows its buffer: when that was the
// buffer's last window, the buffer keeps the window's dot and mark for next time.
TEST_F(TextList, ThePopupWindowsBufferKeepsItsDot) {
    Buffer *ten = bfind("ten", false, 0);
    ASSERT_EQ(splitwind(TRUE, 1), TRUE);
    Window *top = curwp, *lower = curwp->next;
    ASSERT_EQ(nextwind(FALSE, 1), TRUE);
    ASSERT_EQ(switchbuffer(ten), TRUE);
    lower->dot_line = lower->mark_line = ten->header->next;
    lower->dot_offset = 4;
    lower->mark_offset = 7;
    ASSERT_EQ(nextwind(FALSE, 1), TRUE);

    ASSERT_EQ(listbuffers(FALSE, 1), TRUE);
    EXPECT_EQ(curwp, top);
    EXPECT_EQ(lower->buffer, blistp);
    EXPECT_EQ(ten->windows, 0);
    EXPECT_EQ(ten->dot_line, ten->header->next);
    EXPECT_EQ(ten->dot_offset, 4);
    EXPECT_EQ(ten->mark_line, ten->header->next);
    EXPECT_EQ(ten->mark_offset, 7);
}

// With one window too small to split there is nowhere to show the list.
TEST_F(TextList, NoRoomForTheList) {
    ASSERT_EQ(setrows(TRUE, 4), TRUE); // one window of 2 text rows
    clearoutput();
    EXPECT_EQ(listbuffers(FALSE, 1), FALSE);
    EXPECT_TRUE(shown("Cannot split a 2 line window")) << output();
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(blistp->windows, 0);
    EXPECT_EQ(curwp->buffer, curbp);
}
