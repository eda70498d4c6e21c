// Undo and redo over characters of several bytes: a change of case that alters only a
// character's last byte is kept as a change of that byte, and redoing it must leave
// dot on a unit boundary, never inside the character.
#include "edit_fixture.h"

#include <string>

namespace {

TEST_F(EditUtf8, RedoOfACaseChangeLeavesDotOnAUnitBoundary) {
    const struct {
        const char *name;
        CommandFn fn;
        std::string before; // marked text
        std::string after;  // the text after redo (dot marked too)
    } cases[] = {
        {"upper", upperword,
         "|a\xc3\xa9"
         "b\n",
         "A|\xc3\x89"
         "B\n"},
        {"lower", lowerword, "|\xc3\x80\xc3\x89\n", "\xc3\xa0|\xc3\xa9\n"},
        {"capitalize", capword, "|\xc3\xa9t\xc3\xa9\n", "|\xc3\x89t\xc3\xa9\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put(c.before);
        undostep(false);
        ASSERT_EQ(exec(c.fn), TRUE);
        undostep(false);
        ASSERT_EQ(exec(undo), TRUE);
        EXPECT_EQ(show(), c.before);
        ASSERT_EQ(exec(redo), TRUE);
        const Line *lp = curwp->dot_line;
        EXPECT_EQ(unitalign(lp->text(), lp->used, curwp->dot_offset), curwp->dot_offset);
        EXPECT_EQ(show(), c.after);
    }
}

} // namespace
