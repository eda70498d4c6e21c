// The region between dot and mark: where it starts and how long it is with the mark on
// either side of dot, and the commands that kill, copy and change the case of it.
#include "edit_fixture.h"

namespace {

using EditRegion = EditTest;

TEST_F(EditRegion, GetRegion) {
    struct RegionCase {
        const char *text;
        int line, offset;
        long size;
    };
    const RegionCase cases[] = {
        {"ab|@cd\n", 0, 2, 0},
        {"a@bc|d\n", 0, 1, 2},
        {"a|bc@d\n", 0, 1, 2},
        // 5 to the line end, the line end, 2 on the next line.
        {"01234|56789\nab@cdef\n", 0, 5, 8},
        {"x@yz\nline\nab|c\n", 0, 1, 10},
        {"a\nb\nc|\nd\ne\nf\ng@\n", 2, 1, 8},
        {"@a\nb\nc\nd\nx|y\nz\n", 0, 0, 9},
        // A mark at the end of the buffer: the region covers the whole buffer.
        {"|abc\ndef\n@", 0, 0, 8},
        {"@abc\ndef\n|", 0, 0, 8},
    };
    for (const RegionCase &c : cases) {
        put(c.text);
        Region r{};
        ASSERT_EQ(getregion(&r), TRUE) << c.text;
        EXPECT_EQ(lineindex(r.start_line), c.line) << c.text;
        EXPECT_EQ(r.start_offset, c.offset) << c.text;
        EXPECT_EQ(r.size, c.size) << c.text;
        EXPECT_EQ(show(), c.text) << c.text;
    }
}

TEST_F(EditRegion, NoMarkIsReportedByEveryRegionCommand) {
    const char *commands[] = {"kill-region", "copy-region", "case-region-upper",
                              "case-region-lower", "count-words"};
    for (const char *command : commands) {
        put("ab|c\n");
        kdelete();
        kinsert('k');
        clearoutput();
        EXPECT_EQ(cmd(command), FALSE) << command;
        EXPECT_TRUE(shown("No mark set in this window")) << command;
        EXPECT_EQ(show(), "ab|c\n") << command;
        EXPECT_EQ(killtext(), "k") << command;
    }
}

// A mark on a line that is not in the buffer is never met by either walker: the region
// commands fail and change nothing.
TEST_F(EditRegion, AMarkOutsideTheBufferIsALostMark) {
    Buffer *other = bfind("other", true, 0);
    ASSERT_NE(other, nullptr);
    const char *commands[] = {"kill-region", "copy-region", "case-region-upper"};
    for (const char *command : commands) {
        put("ab\nc|d\ne\n");
        curwp->mark_line = other->header;
        curwp->mark_offset = 0;
        kdelete();
        kinsert('k');
        curbp->flags = 0;
        lastflag = 0;
        clearoutput();
        EXPECT_EQ(cmd(command), FALSE) << command;
        EXPECT_TRUE(shown("Bug: lost mark")) << command;
        EXPECT_EQ(EditTest::text('|'), "ab\nc|d\ne") << command;
        EXPECT_EQ(killtext(), "k") << command;
        EXPECT_EQ(curbp->flags & BUF_CHANGED, 0) << command;
    }
}

TEST_F(EditRegion, KillCopyAndCase) {
    struct RegionCommandCase {
        const char *command;
        const char *before;
        const char *after;
        const char *kill;
    };
    const RegionCommandCase cases[] = {
        {"kill-region", "a@bc|d\n", "a|@d\n", "bc"},
        {"kill-region", "a|bc@d\n", "a|@d\n", "bc"},
        {"kill-region", "ab|c\nde@f\n", "ab|@f\n", "c\nde"},
        {"kill-region", "ab|@c\n", "ab|@c\n", ""},
        {"copy-region", "a@bc|d\n", "a@bc|d\n", "bc"},
        {"copy-region", "ab|c\nde@f\n", "ab|c\nde@f\n", "c\nde"},
        {"copy-region", "ab|@c\n", "ab|@c\n", ""},
        {"case-region-upper", "a@bc\nde|f\n", "a@BC\nDE|f\n", ""},
        {"case-region-upper", "a|b1c@d\n", "a|B1C@d\n", ""},
        // Bytes above 127 are left alone.
        {"case-region-upper",
         "@\xe9"
         "a\xc9"
         "b|\n",
         "@\xe9"
         "A\xc9"
         "B|\n",
         ""},
        {"case-region-lower", "A|BC\nDE@F\n", "A|bc\nde@F\n", ""},
        {"case-region-lower", "@\xc9X|Y\n", "@\xc9x|Y\n", ""},
    };
    for (const RegionCommandCase &c : cases) {
        put(c.before);
        kdelete();
        kinsert('k');
        lastflag = 0;
        EXPECT_EQ(cmd(c.command), TRUE) << c.command << " on " << c.before;
        EXPECT_EQ(show(), c.after) << c.command << " on " << c.before;
        const bool kills = std::string(c.command).find("case") == std::string::npos;
        EXPECT_EQ(killtext(), kills ? std::string(c.kill) : "k") << c.command << " on " << c.before;
    }
}

TEST_F(EditRegion, KillRegionKeepsNulBytes) {
    put("x|\n");
    curwp->mark_line = curwp->dot_line;
    curwp->mark_offset = 1;
    linsert(1, 0);
    linsert(1, 'y');
    lnewline();
    linsert(1, 'z');
    curwp->flags = 0;
    lastflag = 0;
    EXPECT_EQ(cmd("kill-region"), TRUE);
    EXPECT_EQ(killtext(), std::string("\0y\nz", 4));
    EXPECT_EQ(show(), "x|@\n");
}

TEST_F(EditRegion, CopyRegionReportsAndYankDuplicates) {
    put("@ab|c\nd\n");
    clearoutput();
    EXPECT_EQ(cmd("copy-region"), TRUE);
    EXPECT_TRUE(shown("[region copied]"));
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    EXPECT_EQ(cmd("yank"), TRUE);
    EXPECT_EQ(EditTest::text('|'), "abab|c\nd");
    // Copying a region over a line end and yanking it at the end of the buffer.
    put("a@b\nc|d\n");
    EXPECT_EQ(cmd("copy-region"), TRUE);
    EXPECT_EQ(cmd("end-of-file"), TRUE);
    EXPECT_EQ(cmd("yank"), TRUE);
    EXPECT_EQ(EditTest::text('|'), "ab\ncd\nb\nc|");
}

TEST_F(EditRegion, KillRegionAppendsOnlyRightAfterAKill) {
    // After kill-to-end-of-line the region goes to the same kill buffer.
    put("one\ntw@o th|ree\n");
    EXPECT_EQ(cmd("kill-to-end-of-line"), TRUE);
    EXPECT_EQ(cmd("kill-region"), TRUE);
    EXPECT_EQ(killtext(), "reeo th");
    EXPECT_EQ(EditTest::text('|'), "one\ntw|");
    // After any other command it replaces it.
    put("one\ntw@o th|ree\n");
    EXPECT_EQ(cmd("kill-to-end-of-line"), TRUE);
    EXPECT_EQ(cmd("backward-character"), TRUE);
    EXPECT_EQ(cmd("kill-region"), TRUE);
    EXPECT_EQ(killtext(), "o t");
    // Even an empty region empties the kill buffer after another command.
    put("ab|@c\n");
    kdelete();
    kinsert('k');
    lastflag = 0;
    EXPECT_EQ(cmd("kill-region"), TRUE);
    EXPECT_EQ(killtext(), "");
    // A kill right after copy-region appends to the copy.
    put("@ab|c\n");
    kdelete();
    EXPECT_EQ(cmd("copy-region"), TRUE);
    EXPECT_EQ(cmd("kill-to-end-of-line"), TRUE);
    EXPECT_EQ(killtext(), "abc");
}

TEST_F(EditRegion, ViewModeRefusesKillAndCaseButAllowsCopy) {
    const char *refused[] = {"kill-region", "case-region-upper", "case-region-lower"};
    for (const char *command : refused) refusesinview(command, "a@bc|d\n");
    curbp->modes = 0;
    put("a@bc|d\n");
    curbp->modes = VIEW;
    EXPECT_EQ(cmd("copy-region"), TRUE);
    EXPECT_EQ(killtext(), "bc");
}

// The VIEW refusal comes before the region is measured; copying measures it at once.
TEST_F(EditRegion, ViewModeWithoutAMark) {
    const std::pair<const char *, const char *> cases[] = {
        {"kill-region", "[Key illegal in VIEW mode]"},
        {"case-region-lower", "[Key illegal in VIEW mode]"},
        {"copy-region", "No mark set in this window"},
    };
    for (const auto &c : cases) {
        curbp->modes = 0;
        put("ab|c\n");
        curbp->modes = VIEW;
        clearoutput();
        EXPECT_EQ(cmd(c.first), FALSE) << c.first;
        EXPECT_TRUE(shown(c.second)) << c.first;
    }
}

// The case commands mark the buffer changed once they have a region, even an empty one.
TEST_F(EditRegion, CaseCommandsMarkTheBufferChanged) {
    for (const char *command : {"case-region-upper", "case-region-lower"}) {
        put("ab|@c\n");
        curbp->flags = 0;
        EXPECT_EQ(cmd(command), TRUE) << command;
        EXPECT_NE(curbp->flags & BUF_CHANGED, 0) << command;
        EXPECT_EQ(show(), "ab|@c\n") << command;
    }
}

TEST_F(EditRegion, RegionCommandsThroughTheirKeys) {
    // M-SPC sets the mark, ^X^U upper-cases, M-W copies, ^W kills, ^Y yanks, ^X^L
    // lower-cases.
    put("|abc def\n");
    run("\x1b \x1b"
        "F\x18\x15");
    EXPECT_EQ(show(), "@ABC |def\n");
    run("\x1bW\x06\x06\x17");
    EXPECT_EQ(show(), "|@f\n");
    EXPECT_EQ(killtext(), "ABC de");
    run("\x19\x1b \x01\x18\x0c");
    EXPECT_EQ(show(), "|abc de@f\n");
}

} // namespace
