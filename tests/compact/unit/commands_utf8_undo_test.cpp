// Typed characters of several bytes undone and made again: redo puts back the same
// bytes, one character or a count of them, in a line or at the end of the buffer.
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

} // namespace
