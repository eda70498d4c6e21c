// The refusal of every editing command in a VIEW buffer: the command, run by its name,
// beeps, says "[Key illegal in VIEW mode]" and returns FALSE before it reads a key or
// an answer, and leaves the text, the changed flag, dot, mark and the kill buffer alone.
#include "editor_fixture.h"

namespace {

// The commands that refuse in a VIEW buffer, by their names.
const char *const viewrefused[] = {
    "insert-file",
    "save-file",
    "yank",
    "transpose-characters",
    "quote-character",
    "detab-line",
    "entab-line",
    "trim-line",
    "open-line",
    "newline",
    "delete-blank-lines",
    "newline-and-indent",
    "delete-next-character",
    "delete-previous-character",
    "kill-to-end-of-line",
    "kill-region",
    "case-region-lower",
    "case-region-upper",
    "replace-string",
    "query-replace-string",
    "filter-buffer",
    "case-word-upper",
    "case-word-lower",
    "case-word-capitalize",
    "delete-next-word",
    "delete-previous-word",
    "fill-paragraph",
};

} // namespace

TEST_F(EditorTest, EveryEditingCommandRefusesInAViewBufferBeforeItAsks) {
    for (const char *name : viewrefused) {
        const CommandFn fn = symlookup(name);
        ASSERT_NE(fn, nullptr) << name;
        settext("one  tw|o\tx  \n\n\nthr@ee four", '|', '@');
        Line *const markline = curwp->mark_line;
        kdelete();
        for (const char *p = "kept"; *p != '\0'; ++p) kinsert(*p);
        // Kills append to the kill buffer only after another kill.
        lastflag = CF_KILL;
        curbp->modes |= VIEW;
        const std::string before = text('|');
        Line *const dotline = curwp->dot_line;
        clearoutput();
        // No key is scripted: a command that reads one before refusing throws.
        int result = TRUE;
        try {
            result = fn(FALSE, 1);
        } catch (const TestKeysExhausted &) {
            ADD_FAILURE() << name << " read a key before refusing";
        }
        curbp->modes &= ~VIEW;
        EXPECT_EQ(result, FALSE) << name;
        EXPECT_NE(output().find("[Key illegal in VIEW mode]"), std::string::npos) << name;
        EXPECT_NE(output().find('\a'), std::string::npos) << name;
        EXPECT_EQ(text('|'), before) << name;
        EXPECT_EQ(curbp->flags & BUF_CHANGED, 0) << name;
        EXPECT_EQ(curwp->dot_line, dotline) << name;
        EXPECT_EQ(curwp->mark_line, markline) << name;
        EXPECT_EQ(curwp->mark_offset, 3) << name;
        EXPECT_EQ(killtext(), "kept") << name;
    }
}
