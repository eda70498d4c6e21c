// The bytes the ansi and vt52 drivers write for each terminal operation, recorded by
// the test terminal: cursor addressing, erasing, colour pairs with suppression of an
// unchanged pair, reverse video, the bell, and opening and closing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen/screen.h"
#include "text/text.h"

namespace {

// The bytes an action writes on a freshly chosen test terminal with the given driver.
std::string bytesof(const char *term, const std::function<void()> &action) {
    // Choosing the driver first also forgets any colour pair left by an earlier action, so every
    // action starts with no pair known.
    ttselect_test(24, 80, term);
    action();
    return testoutput();
}

// The action runs once per driver, and each string is the whole output expected from it: an empty
// one means that nothing may be sent.
struct OpCase {
    const char *what;
    std::function<void()> action;
    std::string ansi;
    std::string vt52;
};

TEST(ScreenDriver, OperationBytes) {
    // Ansi counts rows and columns from 1, in decimal; vt52 sends each as one byte, 32 plus the
    // index from 0. So row 4, column 9 gives "5;10" and "$)" (36 and 41). Vt52 colour digits are
    // taken from colour_map: colour 3 goes out as 6, colour 4 as 1.
    const OpCase cases[] = {
        {"move to the origin", [] { terminal.move(0, 0); }, "\x1b[1;1H", "\x1bY  "},
        {"move", [] { terminal.move(4, 9); }, "\x1b[5;10H", "\x1bY$)"},
        {"erase to end of line", [] { terminal.erase_eol(); }, "\x1b[K", "\x1bK"},
        {"erase to end of page sets the global colours first", [] { terminal.erase_eop(); },
         "\x1b[37;40m\x1b[J", "\x1bm70\x1bJ"},
        {"a half pair sends nothing", [] { terminal.set_fore(3); }, "", ""},
        {"a complete pair is sent once, foreground first",
         [] {
             // The background alone is held back; the foreground completes the pair and sends it,
             // and the last two calls change nothing.
             terminal.set_back(0);
             terminal.set_fore(3);
             terminal.set_fore(3);
             terminal.set_back(0);
         },
         "\x1b[33;40m", "\x1bm60"},
        {"each changed half resends the pair",
         [] {
             terminal.set_fore(7);
             terminal.set_back(4);
             terminal.set_back(1);
         },
         "\x1b[37;44m\x1b[37;41m", "\x1bm71\x1bm72"},
        {"colour indices outside 0 to 7 are ignored",
         [] {
             terminal.set_fore(7);
             terminal.set_back(0);
             terminal.set_fore(8);
             terminal.set_back(-1);
         },
         "\x1b[37;40m", "\x1bm70"},
        {"reverse always sends black on white",
         [] {
             // Unlike a colour pair, a repeated reverse is not suppressed.
             terminal.reverse(TRUE);
             terminal.reverse(TRUE);
         },
         "\x1b[30;47m\x1b[30;47m", "\x1bm07\x1bm07"},
        {"reverse off resends the current pair",
         [] {
             // The first copy comes from set_back completing the pair, the second from reverse.
             terminal.set_fore(2);
             terminal.set_back(0);
             terminal.reverse(FALSE);
         },
         "\x1b[32;40m\x1b[32;40m", "\x1bm40\x1bm40"},
        {"reverse off with no pair known sends nothing", [] { terminal.reverse(FALSE); }, "", ""},
        {"bell", [] { terminal.beep(); }, "\x07", "\x07"},
        {"characters",
         [] {
             terminal.put_char('a');
             terminal.put_char(0xE9);
         },
         "a\xe9", "a\xe9"},
        {"open", [] { terminal.open(); }, "\x1b[?1049h\x1b[?2004h", ""},
        {"close", [] { terminal.close(); }, "\x1b[0m\x1b[?2004l\x1b[?1049l", "\x1bz"},
        {"key open", [] { terminal.key_open(); }, "", "\x1b=\x1by?"},
        {"key close", [] { terminal.key_close(); }, "", "\x1bz"},
    };
    for (const OpCase &c : cases) {
        EXPECT_EQ(bytesof(nullptr, c.action), c.ansi) << "ansi: " << c.what;
        EXPECT_EQ(bytesof("vt52", c.action), c.vt52) << "vt52: " << c.what;
    }
}

TEST(ScreenDriver, ColoursGoThroughTheColourMap) {
    std::string out = bytesof("vt52", [] {
        // Set inside the action, since choosing the driver would overwrite it.
        colour_map[1] = 9;
        terminal.set_fore(1);
        terminal.set_back(1);
    });
    EXPECT_EQ(out, "\x1bm99");
    EXPECT_EQ(bytesof("vt52", [] {}), ""); // choosing the driver restores its map
    EXPECT_EQ(colour_map[1], 2);
}

TEST(ScreenDriver, OpenSetsTheTerminalState) {
    // The cast is needed because a bare nullptr among string literals would leave the list without
    // one element type.
    for (const char *term : {static_cast<const char *>(nullptr), "vt52", "vt52-basic"}) {
        ttselect_test(30, 100, term);
        // Values that open must replace, so that none can pass by being left over.
        has_reverse = FALSE;
        sres[0] = '\0';
        ttrow = ttcol = 5;
        terminal.open();
        EXPECT_EQ(has_reverse, TRUE);
        EXPECT_STREQ(sres, "NORMAL");
        EXPECT_EQ(ttrow, TT_LOST);
        EXPECT_EQ(ttcol, TT_LOST);
        // The row limit is the last row's index, 30 - 1, while the column limit is the full count.
        EXPECT_EQ(terminal.max_rows, 29);
        EXPECT_EQ(terminal.screen_rows, 29);
        EXPECT_EQ(terminal.max_cols, 100);
        EXPECT_EQ(terminal.screen_cols, 100);
        EXPECT_EQ(terminal.set_resolution("CGA"), TRUE);
    }
    // Only a TERM beginning with vt52 picks the vt52 bytes.
    EXPECT_EQ(bytesof("xterm-vt52", [] { terminal.erase_eol(); }), "\x1b[K");
}

TEST(ScreenDriver, StartAndEndOfTheScreen) {
    ttselect_test(24, 80);
    vtinit();
    EXPECT_EQ(testoutput(), "\x1b[?1049h\x1b[?2004h"); // reverse(FALSE) sends nothing yet
    EXPECT_EQ(sgarbf, TRUE);
    // Output accumulates until cleared; without this the opening bytes would precede those of
    // vttidy.
    testclear();
    vttidy();
    // Row 23, the last, is addressed as 24. The colours are sent separately because erase_eol
    // sends none itself.
    EXPECT_EQ(testoutput(), "\x1b[24;1H\x1b[37;40m\x1b[K\x1b[0m\x1b[?2004l\x1b[?1049l");
    ttselect_test(24, 80, "vt52");
    vtinit();
    // Opening sends nothing on vt52, so these bytes are those of key_open.
    EXPECT_EQ(testoutput(), "\x1b=\x1by?");
    testclear();
    vttidy();
    // Row 23 is the byte 55, '7', and column 0 a space. The closing sequence appears twice because
    // key_close and close each send it.
    EXPECT_EQ(testoutput(), "\x1bY7 \x1bm70\x1bK\x1bz\x1bz");
}

} // namespace
