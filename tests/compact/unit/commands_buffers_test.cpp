// Buffer commands: choosing a buffer by name, deleting one, and the list of buffers.
#include "kernel_env.h"

#include "commands/commands.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The names of the buffer list, newest first.
std::vector<std::string> buffernames() {
    std::vector<std::string> out;
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) out.emplace_back(bp->name);
    return out;
}

// The lines of a buffer.
std::vector<std::string> linesof(Buffer *bp) {
    std::vector<std::string> out;
    for (Line *lp = lforw(bp->header); lp != bp->header; lp = lforw(lp))
        out.emplace_back(lp->text(), static_cast<size_t>(llength(lp)));
    return out;
}

TEST(UseBuffer, MakesANewBufferAndComesBackToTheOldDotAndMark) {
    kenv::start();
    kenv::settext("one\nt~wo|\nthree\n");
    Buffer *mainbp = curbp;
    kenv::run("C-x b notes RET");
    EXPECT_STREQ(curbp->name, "notes");
    EXPECT_EQ(curwp->buffer, curbp);
    EXPECT_EQ(kenv::text(), "|");
    EXPECT_EQ(buffernames(), (std::vector<std::string>{"notes", "main"}));
    EXPECT_EQ(curwp->top_line, curbp->header);
    EXPECT_EQ(curwp->flags & (WIN_MODE | WIN_FORCE | WIN_HARD), WIN_MODE | WIN_FORCE | WIN_HARD);
    EXPECT_EQ(mainbp->windows, 0);
    kenv::run("x C-x b main RET");
    EXPECT_EQ(curbp, mainbp);
    EXPECT_EQ(kenv::text(), "one\nt~wo|\nthree\n");
    EXPECT_EQ(buffernames(), (std::vector<std::string>{"notes", "main"})) << "nothing new made";
    EXPECT_EQ(linesof(bfind("notes", FALSE)), std::vector<std::string>{"x"});
    // The next update centres dot: the top line is found from dot.
    update();
    EXPECT_EQ(curwp->top_line, lforw(curbp->header));
    // An empty answer or C-G does nothing.
    kenv::io.type(kenv::keys("RET"));
    EXPECT_EQ(usebuffer(FALSE, 1, KEY_INTERNAL), FALSE);
    kenv::io.type(kenv::keys("C-g"));
    EXPECT_EQ(usebuffer(FALSE, 1, KEY_INTERNAL), ABORT);
    EXPECT_EQ(curbp, mainbp);
}

TEST(KillBufferCommand, DeletesOnlyABufferNotShown) {
    struct Case {
        const char *what;
        std::string keys; // after C-x k
        int result;
        std::string message; // the echo line afterwards
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"an unknown name, silently",
         "none RET",
         TRUE,
         "Kill buffer: none",
         {"changed", "plain", "main"}},
        {"the buffer shown",
         "main RET",
         FALSE,
         "Buffer is being displayed",
         {"changed", "plain", "main"}},
        {"a buffer not shown", "plain RET", TRUE, "Kill buffer: plain", {"changed", "main"}},
        {"a changed one, kept when asked",
         "changed RET n RET",
         FALSE,
         "Discard changes [y/n]? n",
         {"changed", "plain", "main"}},
        {"a changed one, gone when agreed",
         "changed RET y RET",
         TRUE,
         "Discard changes [y/n]? y",
         {"plain", "main"}},
        {"an empty name", "RET", FALSE, "Kill buffer:", {"changed", "plain", "main"}},
        {"cancelled", "C-g", ABORT, "", {"changed", "plain", "main"}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        kenv::start();
        Buffer *plain = bfind("plain", TRUE);
        Buffer *changed = bfind("changed", TRUE);
        // Give both text, the changed one a remembered dot on it.
        for (Buffer *bp : {plain, changed}) {
            Line *lp = lalloc(4);
            std::memcpy(lp->text(), "text", 4);
            lp->next = lp->prev = bp->header;
            bp->header->next = bp->header->prev = lp;
            bp->dot_line = lp;
        }
        changed->flags |= BUF_CHANGED;
        kenv::io.type(kenv::keys(t.keys));
        kenv::io.take();
        EXPECT_EQ(killbuffer(FALSE, 1, KEY_INTERNAL), t.result);
        if (!t.message.empty()) {
            EXPECT_EQ(kenv::echoline(), t.message);
        }
        EXPECT_EQ(buffernames(), t.left);
        EXPECT_FALSE(kenv::io.exhausted);
    }
}

// The list of the buffers, line by line: the changed marker, the size right-aligned
// in columns 2 to 7, the name from column 9, and the file name from column 26.
TEST(ListBuffers, ListsEveryBufferNewestFirst) {
    kenv::start();
    kenv::settext("first line|\nsecond\nxxxx\n"); // 20 characters in three lines
    Buffer *notes = bfind("notes", TRUE);
    std::strcpy(notes->file_name, "/tmp/notes.txt");
    notes->flags |= BUF_CHANGED;
    Buffer *longname = bfind("fifteen-letters", TRUE);
    const std::string longfile = "/" + std::string(200, 'd') + "/file";
    std::strcpy(longname->file_name, longfile.c_str());
    Buffer *big = bfind("big", TRUE);
    Line *lp = lalloc(1234566); // with its line end 1234567 characters
    lp->next = lp->prev = big->header;
    big->header->next = big->header->prev = lp;
    kenv::run("C-x C-b");
    const std::vector<std::string> expect = {
        "C   Size Buffer           File",
        "-   ---- ------           ----",
        "  1234567 big",
        "       0 fifteen-letters  " + longfile.substr(0, 127 - 26),
        "*      0 notes            /tmp/notes.txt",
        "      23 main",
    };
    EXPECT_EQ(linesof(blistp), expect);
    EXPECT_EQ(expect[3].size(), 127u);
    // Shown in a second window from its first line; the current window stays.
    ASSERT_NE(wheadp->next, nullptr);
    Window *list = wheadp->next;
    EXPECT_EQ(list->buffer, blistp);
    EXPECT_EQ(curwp, wheadp);
    EXPECT_STREQ(curbp->name, "main");
    EXPECT_EQ(list->top_line, lforw(blistp->header));
    EXPECT_EQ(list->dot_line, list->top_line);
    EXPECT_EQ(list->mark_line, nullptr);
}

TEST(ListBuffers, ShowsTheListAgainAfterItWasEdited) {
    kenv::start();
    kenv::run("C-x C-b C-x n C-n C-k");
    EXPECT_EQ(curbp, blistp);
    EXPECT_NE(blistp->flags & BUF_CHANGED, 0);
    // The edited list is rebuilt without a question, in the window it has.
    kenv::run("C-x p a C-x C-b");
    EXPECT_EQ(linesof(blistp),
              (std::vector<std::string>{"C   Size Buffer           File",
                                        "-   ---- ------           ----", "*      2 main"}));
    EXPECT_EQ(blistp->windows, 1);
    EXPECT_EQ(wheadp->next->next, nullptr);
    EXPECT_EQ(kenv::echoline(), "") << "no question was asked";
}

} // namespace
