// The terminal operations of both drivers, byte for byte through the test driver:
// cursor and colour bookkeeping, erases, line insertion and deletion in a band, the
// costs, opening and closing, the screen size and resizes.
#include "kernel_env.h"

#include <cstdlib>
#include <string>

namespace {

// Opens a bare terminal of rows x cols with the driver; the opening bytes are
// dropped.
void open(const TermDriver *drv, int rows = 24, int cols = 80) {
    // A fresh TestIO drops the bytes and the state of an earlier terminal. The size is set before
    // ttsetup and ttopen, so that they find it.
    kenv::io = TestIO();
    kenv::io.rows = rows;
    kenv::io.cols = cols;
    ttsetup(&kenv::io, drv);
    ttopen();
    ttflush();
    kenv::io.take();
}

// The bytes of what op sends, flushed.
template <typename F> std::string sent(F op) {
    // Output is buffered, so without the flush take would miss it. Bytes still pending from before
    // would be counted as those of op, which is why tests flush and take after a set-up motion.
    op();
    ttflush();
    return kenv::io.take();
}

// A VT52 cursor address.
std::string vtmove(int row, int col) {
    // Both coordinates are sent as one character each, offset by 32: row 5, column 3 becomes "%#"
    // (37 and 35).
    return std::string("\x1bY") + static_cast<char>(row + 32) + static_cast<char>(col + 32);
}

TEST(Vt52, CursorAndColourAreSentOnlyWhenTheyChange) {
    open(&vt52driver);
    EXPECT_EQ(nrow, 24);
    EXPECT_EQ(ncol, 80);
    EXPECT_EQ(sent([] { ttmove(0, 0); }), vtmove(0, 0)) << "the first motion is always sent";
    EXPECT_EQ(sent([] { ttmove(0, 0); }), "");
    EXPECT_EQ(sent([] {
                  ttmove(5, 3);
                  ttmove(5, 3);
              }),
              vtmove(5, 3));
    EXPECT_EQ(ttrow, 5);
    EXPECT_EQ(ttcol, 3);
    // The limits are nrow and ncol themselves, and ttrow and ttcol keep the clamped position, not
    // the one asked for.
    EXPECT_EQ(sent([] { ttmove(30, 90); }), vtmove(24, 80)) << "clamped to the screen";
    EXPECT_EQ(ttrow, 24);
    EXPECT_EQ(ttcol, 80);
    EXPECT_EQ(sent([] { ttcolor(COLOUR_MODE); }), "\x1bp");
    EXPECT_EQ(sent([] { ttcolor(COLOUR_MODE); }), "");
    EXPECT_EQ(sent([] { ttcolor(COLOUR_TEXT); }), "\x1bq");
    // Marks the colour of the terminal as unknown, so the next ttcolor cannot be skipped as
    // unchanged.
    tthue = COLOUR_NONE;
    EXPECT_EQ(sent([] { ttcolor(COLOUR_TEXT); }), "\x1bq") << "after a repaint it is sent again";
    sent([] { ttmove(5, 3); });
    EXPECT_EQ(sent(tteeol), "\x1bK");
    EXPECT_EQ(sent(tteeop), "\x1bJ");
    // Counted around a bare ttbeep, because sent would add a flush of its own and hide a missing
    // one.
    int writes = kenv::io.writes;
    ttbeep();
    EXPECT_EQ(kenv::io.writes, writes + 1) << "a beep is flushed at once";
    EXPECT_EQ(kenv::io.take(), "\a");
    EXPECT_EQ(tceeol, 2);
    EXPECT_EQ(tcinsl, 11);
    EXPECT_EQ(tcdell, 11);
}

TEST(Vt52, BandInsertionAndDeletionKeepTheRowsBelow) {
    open(&vt52driver);
    ttmove(0, 0);
    ttflush();
    kenv::io.take();
    // This driver sets no scrolling region, so a band takes two steps: delete 2 lines at row 5,
    // then insert 2 at row 19 (20 - 2 + 1). The second step pushes the rows below 20 back to their
    // place.
    EXPECT_EQ(sent([] { ttdell(5, 20, 2); }),
              vtmove(5, 0) + "\x1bM\x1bM" + vtmove(19, 0) + "\x1bL\x1bL");
    EXPECT_EQ(ttrow, 19);
    EXPECT_EQ(ttcol, 0);
    // Deletes at the end of the band first. Inserting first would push the rows below the band
    // down, and off the screen at its bottom.
    EXPECT_EQ(sent([] { ttinsl(5, 20, 2); }), "\x1bM\x1bM" + vtmove(5, 0) + "\x1bL\x1bL")
        << "the cursor is already on row 19";
    EXPECT_EQ(ttrow, 5);
    EXPECT_EQ(ttcol, 0);
    EXPECT_EQ(sent([] { ttinsl(7, 7, 1); }), vtmove(7, 0) + "\x1bK") << "a one-row band is erased";
    EXPECT_EQ(sent([] { ttdell(9, 9, 1); }), vtmove(9, 0) + "\x1bK");
    // Insertion with the cursor elsewhere moves to the band's end first.
    EXPECT_EQ(sent([] { ttinsl(2, 10, 1); }), vtmove(10, 0) + "\x1bM" + vtmove(2, 0) + "\x1bL");
}

TEST(Ansi, SequencesAndBookkeeping) {
    open(&ansidriver);
    // The sequences count rows and columns from 1, the editor from 0.
    EXPECT_EQ(sent([] { ttmove(0, 0); }), "\x1b[1;1H");
    EXPECT_EQ(sent([] { ttmove(22, 79); }), "\x1b[23;80H");
    EXPECT_EQ(sent([] { ttmove(22, 79); }), "");
    EXPECT_EQ(sent([] { ttcolor(COLOUR_MODE); }), "\x1b[7m");
    EXPECT_EQ(sent([] { ttcolor(COLOUR_TEXT); }), "\x1b[0m");
    EXPECT_EQ(sent([] { ttcolor(COLOUR_TEXT); }), "");
    EXPECT_EQ(sent(tteeol), "\x1b[K");
    // A full echo line: the erase would blank the character just written in the last column.
    sent([] {
        // Writes through the last column, so the cursor has no free cell left on the row and
        // tteeol must send nothing.
        ttmove(nrow - 1, 0);
        for (int i = 0; i < ncol; ++i) eputc('x');
    });
    EXPECT_EQ(sent(tteeol), "");
    EXPECT_EQ(sent(tteeop), "\x1b[J");
    EXPECT_EQ(sent(ttbeep), "\a");
}

TEST(Ansi, BandsUseAScrollingRegion) {
    open(&ansidriver);
    // Rows 5 to 20 become 6;21 in the region. Setting a region homes the cursor, so the motion has
    // to come after it.
    EXPECT_EQ(sent([] { ttinsl(5, 20, 2); }), "\x1b[6;21r\x1b[6;1H\x1b[2L");
    EXPECT_EQ(ttrow, 5);
    EXPECT_EQ(ttcol, 0);
    EXPECT_EQ(sent([] { ttinsl(5, 20, 1); }), "\x1b[L") << "same band, cursor in place";
    EXPECT_EQ(sent([] { ttdell(5, 20, 3); }), "\x1b[3M");
    // A new top row means a new region, and with it a new motion. A count of 1 is left out of the
    // sequence.
    EXPECT_EQ(sent([] { ttdell(3, 20, 1); }), "\x1b[4;21r\x1b[4;1H\x1b[M");
    EXPECT_EQ(sent([] { ttinsl(7, 7, 1); }), "\x1b[8;1H\x1b[K") << "a one-row band is erased";
    EXPECT_EQ(sent(ttnowindow), "\x1b[r");
    EXPECT_EQ(sent(ttnowindow), "");
    // Row 7, column 0 is where the cursor was before the region was cleared. The motion is sent
    // all the same, since the kept position no longer holds.
    EXPECT_EQ(sent([] { ttmove(7, 0); }), "\x1b[8;1H") << "the region homed the cursor";
    // Sets a region again, so that ttclose has one to clear. The first reset below is that
    // clearing; the second opens the leaving sequence.
    ttwindow(0, 23);
    ttflush();
    kenv::io.take();
    // Closing clears the region before the terminal is left.
    EXPECT_EQ(sent(ttclose), "\x1b[r\x1b[r\x1b[0m\x1b[?2004l\x1b[?1049l");
    EXPECT_FALSE(kenv::io.isopen);
}

TEST(Ansi, CostsAreTheBytesOfAMidScreenLineInsertion) {
    const std::pair<int, int> sizes[] = {{24, 80}, {60, 200}, {8, 40}, {150, 100}};
    for (const auto &[rows, cols] : sizes) {
        open(&ansidriver, rows, cols);
        EXPECT_EQ(tceeol, 3);
        // With 24 rows the band is 11 to 22, and the insertion sends a region (8 bytes), a motion
        // (7) and the insertion itself (3), 18 in all. The other sizes change the number of digits
        // and so the cost.
        int mid = (nrow - 2) / 2;
        EXPECT_EQ(static_cast<int>(sent([&] { ttinsl(mid, nrow - 2, 1); }).size()), tcinsl) << rows;
        // Drops the region and moves the cursor away, so that the deletion pays for both again.
        // Otherwise only its own 3 bytes would be sent.
        ttnowindow();
        ttmove(0, 0);
        ttflush();
        kenv::io.take();
        EXPECT_EQ(static_cast<int>(sent([&] { ttdell(mid, nrow - 2, 1); }).size()), tcdell) << rows;
    }
}

TEST(Terminal, OpenAndCloseEnterAndLeaveTheAlternateScreen) {
    kenv::io = TestIO();
    ttsetup(&kenv::io, &ansidriver);
    ttopen();
    EXPECT_TRUE(kenv::io.isopen);
    // The leaving bytes are already with the TestIO once ttopen returns, before anything is
    // flushed.
    EXPECT_EQ(kenv::io.leave, "\x1b[r\x1b[0m\x1b[?2004l\x1b[?1049l");
    ttflush();
    EXPECT_EQ(kenv::io.take(), "\x1b[?1049h\x1b[?2004h");
    ttclose();
    EXPECT_EQ(kenv::io.take(), "\x1b[r\x1b[0m\x1b[?2004l\x1b[?1049l");
    EXPECT_FALSE(kenv::io.isopen);
    ttclose();
    EXPECT_EQ(kenv::io.take(), "") << "closing twice sends nothing more";
    // The vt52 terminal has nothing to enter or leave.
    kenv::io = TestIO();
    ttsetup(&kenv::io, &vt52driver);
    ttopen();
    ttclose();
    EXPECT_EQ(kenv::io.take(), "");
}

TEST(Terminal, DriverChosenByTerm) {
    const std::pair<const char *, const TermDriver *> cases[] = {
        {"vt52", &vt52driver},  {"vt52-basic", &vt52driver}, {"xterm", &ansidriver},
        {"vt100", &ansidriver}, {"linux", &ansidriver},      {"", &ansidriver},
        {nullptr, &ansidriver},
    };
    // Names that start with vt52 get that driver; an unknown, empty or unset name falls back to
    // ansi. The message replaces a null name, which must not be streamed as a string.
    for (const auto &[term, drv] : cases)
        EXPECT_EQ(ttdriverfor(term), drv) << (term ? term : "(unset)");
}

TEST(Terminal, SizeHasALeastUsableValue) {
    open(&ansidriver, 1, 2);
    EXPECT_EQ(nrow, 3);
    EXPECT_EQ(ncol, 10);
    open(&ansidriver, 100, 300);
    EXPECT_EQ(nrow, 100);
    EXPECT_EQ(ncol, 300);
}

TEST(Terminal, ResizeIsSeenAtTheNextKeyRead) {
    kenv::start();
    // Only announces the new size; nrow, ncol and the window change when ttgetc runs.
    kenv::io.resize(30, 100);
    kenv::io.type("x");
    EXPECT_EQ(ttgetc(), 'x');
    EXPECT_EQ(nrow, 30);
    EXPECT_EQ(ncol, 100);
    EXPECT_EQ(curwp->rows, 28) << "the window follows the new size";
    EXPECT_NE(kenv::io.output.find("Morvane"), std::string::npos) << "the screen is repainted";
}

TEST(Terminal, EscDelayComesFromTheEnvironment) {
    // Only a whole number from 0 up is taken. A sign, trailing letters or no digits at all give
    // the default 25, while 0 is a valid delay of its own.
    const std::pair<const char *, int> cases[] = {
        {"100", 100}, {"0", 0}, {nullptr, 25}, {"", 25}, {"abc", 25}, {"-5", 25}, {"12x", 25},
    };
    for (const auto &[value, delay] : cases) {
        if (value == nullptr)
            unsetenv("ESCDELAY");
        else
            setenv("ESCDELAY", value, 1);
        open(&ansidriver);
        // A lone ESC could begin a longer key sequence, so ttgetc waits for more input before it
        // returns the ESC. The length of that wait is what lasttimeout shows.
        kenv::io.type("\x1b");
        EXPECT_EQ(ttgetc(), 0x1b);
        EXPECT_EQ(kenv::io.lasttimeout, delay) << (value ? value : "(unset)");
    }
    // The environment belongs to the whole process, so a value left here would reach later tests.
    unsetenv("ESCDELAY");
}

} // namespace
