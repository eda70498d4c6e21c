// Running command lines: counts, command names, arguments feeding the prompts of real
// commands, execute-command-line and execute-named-command, from lines and from keys.
#include "macro_fixture.h"

#include <string>
#include <vector>

namespace {

using MacroLines = MacroTest;

// The start and the expected text both carry the dot as '|', so one comparison covers the contents
// and the position. Earlier lines only prepare the last one, for instance by setting a variable.
struct LineCase {
    const char *name;
    std::string start;              // text with the dot marker '|'
    std::vector<std::string> lines; // run in order; the last one's result is checked
    int result;
    std::string after;   // text with the dot marker
    std::string message; // shown by the last line ("" when none is looked for)
};

// A first token counts as a repeat count only if its value can be one. "-2" is classed as a
// command, so it is looked up as a name and fails, and so is the "abc" held by %n. An empty string
// is a count of 0: the command does not run and the line succeeds. In CommandLineNested, each ~"
// puts a quote into the outer argument, which the inner line then reads as its own quoting.
const LineCase linecases[] = {
    {"CountRepeats", "|abcdef", {"3 forward-character"}, TRUE, "abc|def", ""},
    {"UnaskedArgumentIgnored", "|abcdef", {"forward-character 3"}, TRUE, "a|bcdef", ""},
    {"CountFromVariable", "|abcdef", {"set %n 4", "%n forward-character"}, TRUE, "abcd|ef", ""},
    {"VariableThatIsNoCount",
     "|abcdef",
     {"set %n abc", "%n forward-character"},
     FALSE,
     "|abcdef",
     "[No such Function]"},
    {"NegativeCountIsAName",
     "|abcdef",
     {"-2 forward-character"},
     FALSE,
     "|abcdef",
     "[No such Function]"},
    {"UnknownCommand", "|ab", {"frobnicate"}, FALSE, "|ab", "[No such Function]"},
    {"CountThenUnknown", "|ab", {"2 frobnicate"}, FALSE, "|ab", "[No such Function]"},
    {"QuotedArgumentWithSpace", "|", {"insert-string \"a b\""}, TRUE, "a b|", ""},
    {"EscapedTab", "|", {"insert-string a~tb"}, TRUE, "a\tb|", ""},
    {"EscapedNewline", "|", {"insert-string one~ntwo"}, TRUE, "one\ntwo|", ""},
    {"EscapedQuoteStartsTheString", "|", {"insert-string \"~\"q\""}, TRUE, "\"q|", ""},
    {"MissingArgumentIsEmpty", "|ab", {"insert-string"}, TRUE, "|ab", ""},
    {"CountedInsert", "|ab", {"2 insert-string xy"}, TRUE, "xyxy|ab", ""},
    {"EmptyCountIsZero", "|ab", {"\"\" insert-string xy"}, TRUE, "|ab", ""},
    {"ArgumentFromVariable", "|", {"set %w hello", "insert-string %w"}, TRUE, "hello|", ""},
    {"ArgumentFromFunction", "|", {"insert-string &cat ab cd"}, TRUE, "abcd|", ""},
    {"GotoLine", "a\nb\nc\nd", {"goto-line 3"}, TRUE, "a\nb\n|c\nd", ""},
    {"GotoLineFromCount", "a\nb\nc\nd", {"4 goto-line"}, TRUE, "a\nb\nc\n|d", ""},
    {"CommandLine", "|abc", {"execute-command-line \"2 forward-character\""}, TRUE, "ab|c", ""},
    {"CommandLineNested",
     "|",
     {"execute-command-line \"execute-command-line ~\"insert-string x~\"\""},
     TRUE,
     "x|",
     ""},
    {"EmptyCommandLine", "|ab", {"execute-command-line \"\""}, FALSE, "|ab", "[No such Function]"},
    {"NamedCommand", "|abc", {"execute-named-command forward-character"}, TRUE, "a|bc", ""},
    {"NamedCommandGetsTheCount",
     "|abcd",
     {"3 execute-named-command forward-character"},
     TRUE,
     "abc|d",
     ""},
    {"NamedCommandUnknown",
     "|abc",
     {"execute-named-command frobnicate"},
     FALSE,
     "|abc",
     "[No such function]"},
    {"LeftoverTokensIgnored", "|", {"insert-string a b c"}, TRUE, "a|", ""},
};

void PrintTo(const LineCase &c, std::ostream *os) {
    *os << c.name;
}

class MacroLineCases : public MacroTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MacroLineCases, Run) {
    const LineCase &c = GetParam();
    settext(c.start);
    int s = TRUE;
    for (const std::string &l : c.lines) {
        // Clearing before each line means that the message checked below can only come from the
        // last one.
        clearoutput();
        s = line(l);
    }
    EXPECT_EQ(s, c.result);
    EXPECT_EQ(text('|'), c.after);
    if (!c.message.empty()) {
        EXPECT_TRUE(shown(c.message)) << output();
    }
    // A line naming no command runs none, so status keeps the last command's result.
    if (c.message != "[No such Function]") {
        EXPECT_EQ(status, c.result);
    }
    EXPECT_FALSE(lineexec);
    // execline points into the text of the line being run, so it has to be put back before that
    // text goes away. SetUp left it null.
    EXPECT_EQ(execline, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Macro, MacroLineCases, ::testing::ValuesIn(linecases), CaseName());

TEST_F(MacroLines, LongArgumentIsCutToThePromptsArea) {
    settext("|");
    EXPECT_EQ(line("insert-string " + std::string(5000, 'x')), TRUE);
    EXPECT_EQ(text(), std::string(127, 'x'));
    // A name far longer than its area is cut and then simply not found; it fails as any other
    // unknown name does.
    EXPECT_EQ(line(std::string(5000, 'y')), FALSE);
    EXPECT_TRUE(shown("[No such Function]"));
}

TEST_F(MacroLines, NothingRunsWhileSkipping) {
    settext("|ab");
    skipdepth = 1;
    // An unknown name returns TRUE here because it is never looked up. That is what lets a skipped
    // part of a buffer hold lines that would fail if they ran.
    EXPECT_EQ(line("frobnicate"), TRUE);
    EXPECT_EQ(line("forward-character"), TRUE);
    skipdepth = 0;
    EXPECT_EQ(text('|'), "|ab");
}

TEST_F(MacroLines, YesNoQuestionStillReadsAKey) {
    Buffer *other = bfind("other", true, 0);
    // The changed mark is what brings up the question. Without it the key y would stay unread and
    // the test would show nothing about where the answer comes from.
    other->flags |= BUF_CHANGED; // deleting it asks "Discard changes"
    keys("y");
    // The "n" on the line is not the answer: the key y is.
    EXPECT_EQ(line("delete-buffer other n"), TRUE);
    EXPECT_EQ(bfind("other", false, 0), nullptr);
}

TEST_F(MacroLines, NamedCommandCompletesTyping) {
    settext("|abc");
    // The space completes "forw" to forward-character and runs it at once, without a return.
    run("\x1bxforw ");
    EXPECT_EQ(text('|'), "a|bc");
    clearoutput();
    run("\x1b"
        "2\x1bxforward-character\r");
    // ESC 2 before the command gives it a count, so the dot moves two characters on from "a|bc".
    EXPECT_EQ(text('|'), "abc|");
    run("\x1bxfrob\r");
    EXPECT_TRUE(shown("[No such function]"));
}

TEST_F(MacroLines, CommandLineTypedAtItsPrompt) {
    settext("|");
    run("\x1bxexecute-command-line\rinsert-string typed\r");
    EXPECT_EQ(text('|'), "typed|");
    clearoutput();
    // An empty reply runs nothing.
    keys("\r");
    // This differs from the EmptyCommandLine row: an empty argument on a line is run and reports
    // an unknown name, while an empty reply at the keyboard returns FALSE without a message.
    EXPECT_EQ(execcmd(FALSE, 1), FALSE);
    EXPECT_FALSE(shown("[No such Function]"));
    EXPECT_EQ(text('|'), "typed|");
}

TEST_F(MacroLines, CommandLinePromptsAnswerFromTheLineNotTheKeys) {
    settext("|");
    // The queued text ends in ESC because the prompt at the end of the test is closed by metakey.
    // If insert-string read the keyboard, it would use up these keys first.
    keys("keyboard\x1b");
    EXPECT_EQ(line("insert-string fromline"), TRUE);
    EXPECT_EQ(text('|'), "fromline|");
    // The keys are still there for the next interactive prompt.
    char buf[NSTRING];
    // Getting the whole word back shows that the earlier line took no key from the queue.
    EXPECT_EQ(ereplyend("> ", buf, sizeof buf, metakey), TRUE);
    EXPECT_STREQ(buf, "keyboard");
}

} // namespace
