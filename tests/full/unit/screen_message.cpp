// The message line: eprintf's directives, the bytes of a message and of erasing it
// (with and without erase-to-end), discmd suppressing messages but not eforce,
// cursor moves skipped when the cursor is in place, and the right edge.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "editor_fixture.h"

namespace {

class ScreenMessage : public EditorTest {
  protected:
    // What action writes, starting in the text colours with the cursor position lost.
    static std::string written(const std::function<void()> &action) {
        setcolours(7, 0);
        ttrow = ttcol = TT_LOST;
        clearoutput();
        action();
        return output();
    }
};

TEST_F(ScreenMessage, Directives) {
    struct Case {
        std::function<void()> message;
        std::string text;
    };
    const Case cases[] = {
        {[] { eprintf("Read %d line", 1); }, "Read 1 line"},
        {[] { eprintf("%d", -5); }, "-5"},
        {[] { eprintf("%d|%d", 0, INT_MIN); }, "0|-2147483648"},
        {[] { eprintf("%D", 100000L); }, "100000"},
        {[] { eprintf("%D", -2147483648L); }, "-2147483648"},
        {[] { eprintf("%o %o", 8, -8); }, "10 -10"},
        {[] { eprintf("0x%x 0x%x", 255, 0xabc); }, "0xFF 0xABC"},
        {[] { eprintf("%s!", "abc"); }, "abc!"},
        {[] { eprintf("[%s]", "50% off %d"); }, "[50% off %d]"},
        {[] { eprintf("%f %f %f %f", 50, 567, 5, 0); }, "0.50 5.67 0.05 0.00"},
        {[] { eprintf("%f", -5); }, "-0.05"},
        {[] { eprintf("100%%"); }, "100%"},
        {[] { eprintf("%q%"); }, "q%"},
        {[] {
             eprintf("Line %d/%d Col %d/%d Char %D/%D (%d%%) char = 0x%x", 3, 10, 4, 20, 50L, 200L,
                     25, 0x41);
         },
         "Line 3/10 Col 4/20 Char 50/200 (25%) char = 0x41"},
    };
    for (const Case &c : cases) {
        std::string out = written(c.message);
        EXPECT_EQ(plain(out), c.text);
        EXPECT_EQ(ttrow, 23);
        EXPECT_EQ(ttcol, static_cast<int>(c.text.size())) << c.text;
        EXPECT_EQ(epresf, TRUE);
    }
}

TEST_F(ScreenMessage, MessageAndEraseBytes) {
    EXPECT_EQ(written([] { eprintf("Hi"); }), "\x1b[24;1HHi\x1b[K");
    EXPECT_EQ(written([] { eerase(); }), "\x1b[24;1H\x1b[K");
    EXPECT_EQ(epresf, FALSE);
    // From the start of the message line no move is sent.
    EXPECT_EQ(written([] {
                  cursorto(23, 0);
                  clearoutput();
                  eprintf("x");
              }),
              "x\x1b[K");
    // A message is written in the message colours.
    EXPECT_EQ(written([] {
                  setcolours(0, 7);
                  clearoutput();
                  eprintf("c");
              }),
              "\x1b[37;40m\x1b[24;1Hc\x1b[K");
}

TEST_F(ScreenMessage, WithoutEraseToEndTheLineIsBlankedWithSpaces) {
    has_eeol = FALSE;
    std::string erase = written([] { eerase(); });
    std::string message = written([] { eprintf("Hi"); });
    has_eeol = TRUE;
    EXPECT_EQ(erase, "\x1b[24;1H" + std::string(79, ' ') + "\x1b[24;2H\x1b[24;1H");
    EXPECT_EQ(message, erase + "Hi");
}

TEST_F(ScreenMessage, DiscmdSuppressesMessagesButNotEforce) {
    discmd = FALSE;
    epresf = FALSE;
    EXPECT_EQ(written([] { eprintf("hidden %d", 1); }), "\x1b[24;1H");
    EXPECT_EQ(epresf, FALSE);
    EXPECT_EQ(written([] { eerase(); }), "\x1b[24;1H");
    EXPECT_EQ(written([] { eforce("shown 100%%"); }), "\x1b[24;1Hshown 100%\x1b[K");
    EXPECT_EQ(discmd, FALSE);
    EXPECT_EQ(epresf, TRUE);
    discmd = TRUE;
}

TEST_F(ScreenMessage, ControlCharactersAreShownNotSent) {
    // A file name holding an escape sequence or a line feed must not reach the terminal raw.
    std::string out = written([] { eprintf("[Saving %s]", "a\x1b[2Jb\nc\x7f"); });
    EXPECT_EQ(plain(out), "[Saving a^[[2Jb^Jc^?]");
    EXPECT_EQ(ttcol, 21);
}

TEST_F(ScreenMessage, TextPastTheRightEdgeIsDropped) {
    std::string out = written([] { eprintf("%s", std::string(100, 'x').c_str()); });
    EXPECT_EQ(plain(out), std::string(79, 'x'));
    EXPECT_EQ(ttcol, 79);
}

} // namespace
