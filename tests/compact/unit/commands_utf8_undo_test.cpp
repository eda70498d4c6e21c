// Edits of characters of several bytes undone and made again: redo puts back the same
// bytes of typed characters (one or a count of them, in a line or at the end of the
// buffer), and leaves dot on a unit boundary after a change of case.
#include "kernel_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Undo, RedoPutsBackTypedCharactersOfSeveralBytes) {
    // "ñ", "ü", a CJK character, an emoji.
    const std::string N = "\xC3\xB1", U = "\xC3\xBC", HAN = "\xE4\xB8\xAD",
                      EMO = "\xF0\x9F\x98\x80";
    const struct {
        const char *name;
        std::string before; // marked text
        std::string keys;
        std::string after; // after the keys, and again after undo then redo
    } cases[] = {
        {"in a line", "ab|\n", N + " " + U, "ab" + N + U + "|\n"},
        {"with a count", "a|b\n", "C-u 3 " + HAN, "a" + HAN + HAN + HAN + "|b\n"},
        {"at the end of the buffer", "x\n|", EMO + " " + N, "x\n" + EMO + N + "|\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kenv::start();
        kenv::utf8(true);
        kenv::settext(c.before);
        kenv::run(c.keys);
        EXPECT_EQ(kenv::text(), c.after);
        kenv::run("C-_");
        EXPECT_EQ(kenv::text(), c.before);
        kenv::run("M-_");
        EXPECT_EQ(kenv::text(), c.after);
    }
    kenv::utf8(false);
}

// A change of case that alters only the last byte of a character is kept as a change of
// that byte; redoing it must not leave dot inside the character.
TEST(Utf8Undo, RedoOfACaseChangeLeavesDotOnAUnitBoundary) {
    const struct {
        const char *keys;
        std::string before; // marked text
        std::string after;  // the text after redo (dot marked too)
    } cases[] = {
        {"M-u",
         "|a\xC3\xA9"
         "b\n",
         "A|\xC3\x89"
         "B\n"},
        {"M-l", "|\xC3\x80\xC3\x89\n", "\xC3\xA0|\xC3\xA9\n"},
        {"M-c", "|\xC3\xA9t\xC3\xA9\n", "|\xC3\x89t\xC3\xA9\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        kenv::start();
        kenv::utf8(true);
        kenv::settext(c.before);
        kenv::run(c.keys);
        kenv::run("C-_");
        EXPECT_EQ(kenv::text(), c.before);
        kenv::run("M-_");
        EXPECT_EQ(unitstart(curwp->dot_line, curwp->dot_offset), curwp->dot_offset);
        EXPECT_EQ(kenv::text(), c.after);
    }
    kenv::utf8(false);
}

} // namespace
