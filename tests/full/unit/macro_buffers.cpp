// Buffers of command lines: directives and their control flow, the errors of the block
// scan, stored macros and procedures, execute-buffer, execute-file, the trace of debug
// mode, and runs that change or delete the buffer being run.
#include "macro_fixture.h"

#include <string>
#include <vector>

#include "files/files.h"

namespace {

// Runs command lines held in buffers and compares the returned result, the text left in "main",
// the messages shown and the state of the interpreter afterwards. Inserted text works as the
// record of a run: which letters appear, how many and in what order tells which lines were
// executed. The table covers runs that need a single buffer; one parameterized test loads a row
// with script, runs it with runbuffer and checks it. The separate tests after it follow state that
// outlives a run, such as stored macros, the line a failure leaves marked, and buffers that are
// changed or deleted meanwhile. The globals skipdepth, nesting, storing and storebuf are shared by
// these paths, so they are checked after failed runs too.
struct RunCase {
    const char *name;
    std::vector<std::string> lines; // the buffer "[t]" that is run
    int result;
    std::string after;   // the text of "main", lines separated by '\n'
    std::string message; // shown during the run ("" when none is looked for)
};

// The letters count the passes. In BreakLeavesTheLoop, %i becomes 1, 2 and 3, and the third pass
// breaks before its insert, which gives "xx" and then "3". In GotoLoop the insert comes before the
// test, so %i at 1 and 2 jumps back and 3 falls through: three x's. UnmatchedWhileInASkippedPart
// fails although its !while stands under a false !if, since the block scan does not look at
// conditions.
const RunCase runcases[] = {
    {"IfElse",
     {"!if &equ 1 2", "insert-string a", "!else", "insert-string b", "!endif"},
     TRUE,
     "b",
     ""},
    {"IfTrue",
     {"!if TRUE", "insert-string a", "!else", "insert-string b", "!endif"},
     TRUE,
     "a",
     ""},
    {"NestedIfInsideFalse",
     {"!if FALSE", "!if TRUE", "insert-string a", "!endif", "insert-string b", "!else",
      "insert-string c", "!endif", "insert-string d"},
     TRUE,
     "cd",
     ""},
    {"NestedIfInsideTrue",
     {"!if TRUE", "!if FALSE", "insert-string a", "!else", "insert-string b", "!endif",
      "insert-string c", "!endif"},
     TRUE,
     "bc",
     ""},
    {"SkippedConditionIsNotEvaluated",
     {"!if FALSE", "!if &gtk", "!endif", "!endif", "insert-string ok"},
     TRUE,
     "ok",
     ""},
    {"DirectiveNamesArePrefixes",
     {"!ifx FALSE", "insert-string a", "!endif", "insert-string b"},
     TRUE,
     "b",
     ""},
    {"MissingEndifSkipsToTheEnd", {"!if FALSE", "insert-string a"}, TRUE, "", ""},
    {"WhileCountsDown",
     {"set %i 3", "!while &gre %i 0", "insert-string x", "set %i &sub %i 1", "!endwhile",
      "insert-string ."},
     TRUE,
     "xxx.",
     ""},
    {"FalseWhileSkipsItsBody",
     {"!while FALSE", "insert-string a", "!endwhile", "insert-string b"},
     TRUE,
     "b",
     ""},
    {"BreakLeavesTheLoop",
     {"set %i 0", "!while TRUE", "set %i &add %i 1", "!if &equ %i 3", "!break", "!endif",
      "insert-string x", "!endwhile", "insert-string %i"},
     TRUE,
     "xx3",
     ""},
    {"NestedWhiles",
     {"set %i 2", "!while %i", "set %j 2", "!while %j", "insert-string x", "set %j &sub %j 1",
      "!endwhile", "insert-string -", "set %i &sub %i 1", "!endwhile"},
     TRUE,
     "xx-xx-",
     ""},
    {"WhileInsideFalseIf",
     {"!if FALSE", "!while TRUE", "insert-string a", "!endwhile", "!endif", "insert-string b"},
     TRUE,
     "b",
     ""},
    {"GotoLoop",
     {"set %i 0", "*loop", "set %i &add %i 1", "insert-string x", "!if &les %i 3", "!goto loop",
      "!endif"},
     TRUE,
     "xxx",
     ""},
    {"GotoMatchesALabelPrefix",
     {"!goto loop", "insert-string a", "*loopback", "insert-string b"},
     TRUE,
     "b",
     ""},
    {"GotoInFalseIfIgnored",
     {"!if FALSE", "!goto nowhere", "!endif", "insert-string a"},
     TRUE,
     "a",
     ""},
    {"IndentedLabelNotFound", {"!goto x", "  *x", "insert-string a"}, FALSE, "", "%No such label"},
    {"LabelLinesAreSkipped", {"*here", "insert-string a"}, TRUE, "a", ""},
    {"Return", {"insert-string a", "!return", "insert-string b"}, TRUE, "a", ""},
    {"ReturnInFalseIfIgnored",
     {"!if FALSE", "!return", "!endif", "insert-string a"},
     TRUE,
     "a",
     ""},
    {"FailingLineStops",
     {"insert-string a", "frobnicate", "insert-string b"},
     FALSE,
     "a",
     "[No such Function]"},
    {"ForceGoesOn",
     {"insert-string a", "!force frobnicate", "insert-string b"},
     TRUE,
     "ab",
     "[No such Function]"},
    {"ForceRunsItsLine", {"!force insert-string a"}, TRUE, "a", ""},
    {"CommentsAndBlankLines", {"; a comment", "", "   \t", "   insert-string a"}, TRUE, "a", ""},
    {"EndmWhenNotStoring", {"!endm", "insert-string a"}, TRUE, "a", ""},
    {"UnknownDirective", {"insert-string a", "!frobnicate"}, FALSE, "a", "%Unknown Directive"},
    {"UpperCaseDirectiveIsUnknown", {"!IF TRUE"}, FALSE, "", "%Unknown Directive"},
    // The block scan runs before any line, so nothing runs at all.
    {"WhileWithoutEnd",
     {"insert-string a", "!while FALSE", "insert-string b"},
     FALSE,
     "",
     "%!WHILE with no matching !ENDWHILE in '[t]'"},
    {"EndwhileWithoutWhile",
     {"insert-string a", "!endwhile"},
     FALSE,
     "",
     "%!ENDWHILE with no preceding !WHILE in '[t]'"},
    {"BreakOutsideWhile",
     {"insert-string a", "!break"},
     FALSE,
     "",
     "%!BREAK outside of any !WHILE loop"},
    {"UnmatchedWhileInASkippedPart",
     {"insert-string a", "!if FALSE", "!while TRUE", "!endif"},
     FALSE,
     "",
     "%!WHILE with no matching !ENDWHILE in '[t]'"},
    {"DirectiveArgumentFromAVariable",
     {"set %c FALSE", "!if %c", "insert-string a", "!else", "insert-string b", "!endif"},
     TRUE,
     "b",
     ""},
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RunCase &c, std::ostream *os) {
    *os << c.name;
}

// Each row runs as a test with its own fixture object, so a variable such as %i set by one row is
// not there for the next.
class MacroRunCases : public MacroTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(MacroRunCases, Run) {
    const RunCase &c = GetParam();
    Buffer *bp = script("[t]", c.lines);
    EXPECT_EQ(runbuffer(bp), c.result);
    EXPECT_EQ(text(), c.after);
    // An empty message only leaves out this check; it does not demand that the run stayed quiet.
    if (!c.message.empty()) {
        EXPECT_TRUE(shown(c.message)) << output();
    }
    // MissingEndifSkipsToTheEnd finishes while its !if FALSE is still open, so the depth has to be
    // put back by the end of the run and not only by an !endif. A depth left above 0 would make
    // the next run skip its lines.
    EXPECT_EQ(skipdepth, 0);
    // Rows that fail in the middle or in the block scan must unwind these as well, not just the
    // rows that reach their last line.
    EXPECT_EQ(nesting, 0);
    EXPECT_FALSE(lineexec);
}

// ValuesIn takes the whole table, so a new row becomes a test without further registration.
INSTANTIATE_TEST_SUITE_P(Macro, MacroRunCases, ::testing::ValuesIn(runcases), CaseName());

using MacroBuffers = MacroTest;

TEST_F(MacroBuffers, FailingLineMarksTheBuffer) {
    Buffer *bp = script("[t]", {"insert-string a", "frobnicate", "insert-string b"});
    EXPECT_EQ(runbuffer(bp), FALSE);
    // The string is built from the used count, so the comparison does not depend on a terminator
    // after the line's text. Dot rests on the line that failed, not on the one after it.
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(bp->dot_line->text()), bp->dot_line->used),
              "frobnicate");
    EXPECT_EQ(bp->dot_offset, 0);
}

// While lines are being stored, directives are kept as text and not obeyed: the !if goes into the
// macro and takes effect only when execute-macro-3 runs it. Leading blanks and the comment line
// are dropped on the way, as the stored lines below show.
TEST_F(MacroBuffers, StoreMacroThenExecute) {
    Buffer *bp = script("[t]", {"3 store-macro", "  !if TRUE", "insert-string m", "!endif",
                                "; not stored", "!endm", "execute-macro-3"});
    EXPECT_EQ(runbuffer(bp), TRUE);
    EXPECT_EQ(text(), "m");
    // The false argument asks for a lookup without creation, so a missing macro buffer gives a
    // null pointer here instead of a new empty buffer.
    Buffer *mp = bfind("[Macro 03]", false, 0);
    ASSERT_NE(mp, nullptr);
    EXPECT_NE(mp->flags & BUF_INVISIBLE, 0);
    EXPECT_EQ(lines(mp), (std::vector<std::string>{"!if TRUE", "insert-string m", "!endif"}));
    EXPECT_FALSE(storing);
    // Shift+F3 runs it too, with a count from the keyboard.
    keys("\x1b"
         "2");
    // The escape and the digit above are separate literals because \x takes in every hex digit
    // that follows: "\x1b2" would be a single escape. The count of 2 adds two letters to the one
    // already there, 1 + 2 = 3, and the command line below makes it 5.
    key(KEY_FN | 'V');
    run();
    EXPECT_EQ(text(), "mmm");
    EXPECT_EQ(line("2 execute-macro-3"), TRUE);
    EXPECT_EQ(text(), "mmmmm");
    // Storing again replaces the old lines.
    EXPECT_EQ(
        runbuffer(script("[t]", {"3 store-macro", "insert-string n", "!endm", "execute-macro-3"})),
        TRUE);
    // mp is still the pointer found earlier, so this also expects the second store to refill the
    // same buffer and not to put another in its place.
    EXPECT_EQ(lines(mp), (std::vector<std::string>{"insert-string n"}));
    EXPECT_EQ(text(), "mmmmmn");
}

TEST_F(MacroBuffers, StoreMacroRefusals) {
    // 0 and 41 lie just outside the accepted macro numbers; 40, the highest accepted, is stored
    // after the loop. Before that, number 40 is valid but has no lines yet, hence "Macro not
    // defined".
    const struct {
        const char *line;
        const char *message;
    } cases[] = {
        {"store-macro", "No macro specified"},
        {"0 store-macro", "Macro number out of range"},
        {"41 store-macro", "Macro number out of range"},
        {"execute-macro-3", "Macro not defined"},
        {"execute-macro-40", "Macro not defined"},
        {"run nosuch", "No such procedure"},
        {"execute-procedure nosuch", "No such procedure"},
        {"execute-buffer nosuch", "No such buffer"},
    };
    for (const auto &c : cases) {
        // Several cases expect the same message. Without clearing, the text left by one case would
        // satisfy the check of the next.
        clearoutput();
        EXPECT_EQ(line(c.line), FALSE) << c.line;
        EXPECT_TRUE(shown(c.message)) << c.line << ": " << output();
        // A refused store must not switch storing on, or the command lines that follow could be
        // taken as macro text.
        EXPECT_FALSE(storing);
    }
    EXPECT_EQ(line("40 store-macro"), TRUE);
    EXPECT_TRUE(storing);
    EXPECT_EQ(storebuf, bfind("[Macro 40]", false, 0));
}

TEST_F(MacroBuffers, ProcedureStoreAndRun) {
    // The runs add one, two and no copies: 1 + 2 + 0 gives "hihihi". A count of 0 is a success
    // that does nothing.
    Buffer *bp = script("[t]", {"store-procedure greet", "insert-string hi", "!endm", "run greet",
                                "2 execute-procedure greet", "0 run greet"});
    EXPECT_EQ(runbuffer(bp), TRUE);
    EXPECT_EQ(text(), "hihihi");
    Buffer *pp = bfind("[greet]", false, 0);
    ASSERT_NE(pp, nullptr);
    EXPECT_NE(pp->flags & BUF_INVISIBLE, 0);
    // M-^E asks for the name; a numeric argument of store-procedure stores a macro.
    run("\x1b\x05greet\r");
    EXPECT_EQ(text(), "hihihihi");
    // No name is given here: the argument 5 picks the macro buffer, so nothing has to be asked
    // for.
    EXPECT_EQ(line("5 store-procedure"), TRUE);
    EXPECT_EQ(storebuf, bfind("[Macro 05]", false, 0));
    // A procedure name holds 13 characters.
    storing = false;
    // Of the 16 letters given, a to m are kept. With the two brackets the buffer name is 15
    // characters long, the same length to which setting $cbufname cuts a name.
    EXPECT_EQ(line("store-procedure abcdefghijklmnop"), TRUE);
    EXPECT_EQ(storebuf, bfind("[abcdefghijklm]", false, 0));
    // No !endm was run, so storing is ended by hand.
    storing = false;
}

TEST_F(MacroBuffers, ExecuteBuffer) {
    script("cmds", {"insert-string e"}, true);
    EXPECT_EQ(line("execute-buffer cmds"), TRUE);
    EXPECT_EQ(line("3 execute-buffer cmds"), TRUE);
    // Counts of 1, 3 and 0 give four letters in all; the refused line after this adds none.
    EXPECT_EQ(line("0 execute-buffer cmds"), TRUE);
    EXPECT_EQ(line("-1 execute-buffer cmds"), FALSE); // -1 is no count but a name
    EXPECT_EQ(text(), "eeee");
    // A stored buffer is an ordinary buffer.
    ASSERT_EQ(runbuffer(script("[t]", {"7 store-macro", "insert-string 7", "!endm"})), TRUE);
    // The quotes keep the name in one token, since it contains a space.
    EXPECT_EQ(line("execute-buffer \"[Macro 07]\""), TRUE);
    EXPECT_EQ(text(), "eeee7");
    // Repeats stop at the first failure.
    script("bad", {"insert-string b", "frobnicate"}, true);
    // The first pass inserts its b and then fails, so passes two and three never start: one b, not
    // three.
    EXPECT_EQ(line("3 execute-buffer bad"), FALSE);
    EXPECT_EQ(text(), "eeee7b");
}

TEST_F(MacroBuffers, TraceShowsEachLineAndWaits) {
    Buffer *bp = script("[t]", {"set $debug TRUE", "insert-string 100%", "; quiet",
                                "set $debug FALSE", "insert-string z"});
    // One key answers each stop: the trace of the first set, the insert-string line and the line
    // that turns tracing off. The comment line takes no key, and z runs untraced.
    keys("   "); // the set that turns tracing on is traced too
    EXPECT_EQ(runbuffer(bp), TRUE);
    EXPECT_TRUE(shown("(((TRUE:$debug:TRUE)))"));
    // The 0 is the depth of skipping. The percent sign in the line has to come out as it is, not
    // be read as a format directive.
    EXPECT_TRUE(shown("<<<[t]:0:insert-string 100%>>>")) << output();
    EXPECT_TRUE(shown("<<<[t]:0:set $debug FALSE>>>"));
    EXPECT_FALSE(shown("; quiet"));
    EXPECT_FALSE(shown("insert-string z>>>"));
    EXPECT_EQ(text(), "100%z");
    // The depth of skipping is shown; ^G stops the run.
    clearoutput();
    // The stops here are the set, the !if, the skipped insert and the !endif. Three spaces pass
    // the first three and ^G answers the fourth, so the last line is not reached. Skipped lines
    // are traced too, with depth 1.
    Buffer *skip = script("[s]", {"set $debug TRUE", "!if FALSE", "insert-string no", "!endif",
                                  "insert-string never"});
    keys(std::string("   ") + "\x07");
    EXPECT_EQ(runbuffer(skip), FALSE);
    EXPECT_TRUE(shown("<<<[s]:1:insert-string no>>>")) << output();
    EXPECT_TRUE(shown("[Macro aborted]"));
    EXPECT_EQ(text(), "100%z");
    // The run was stopped inside the false !if, so aborting has to clear the depth itself.
    EXPECT_EQ(skipdepth, 0);
}

TEST_F(MacroBuffers, RunningBufferMayEditItself) {
    // Running the buffer being edited: the first line empties itself, the second joins
    // the next line up, the third lands in the text. The run goes on from its own copy.
    settext("|kill-to-end-of-line\nkill-to-end-of-line\ninsert-string x");
    EXPECT_EQ(line("execute-buffer main"), TRUE);
    // The two kills leave the old second and third lines, with dot at the start, and x goes in
    // there. Reading the commands from the live text would have met lines already moved or
    // emptied.
    EXPECT_EQ(text(), "xkill-to-end-of-line\ninsert-string x");
}

TEST_F(MacroBuffers, RunDeletingItsOwnBuffer) {
    script("cmds", {"delete-buffer cmds", "frobnicate"}, true);
    // The FALSE comes from frobnicate, which shows that the second line still ran after its buffer
    // was deleted. Marking the failing line, as is done for other buffers, must not touch the
    // freed one.
    EXPECT_EQ(line("3 execute-buffer cmds"), FALSE);
    EXPECT_EQ(bfind("cmds", false, 0), nullptr);
    // The repeats stop once the buffer is gone.
    script("once", {"delete-buffer once", "insert-string o"}, true);
    // The first pass finishes and inserts its o. The two passes left over are dropped without
    // turning the result into a failure.
    EXPECT_EQ(line("3 execute-buffer once"), TRUE);
    EXPECT_EQ(text(), "o");
}

TEST_F(MacroBuffers, StoringIntoADeletedBufferStops) {
    ASSERT_EQ(line("9 store-macro"), TRUE);
    ASSERT_TRUE(storing);
    // The buffer goes while lines are still to be stored into it.
    ASSERT_EQ(freebuffer(bfind("[Macro 09]", false, 0)), TRUE);
    // storebuf pointed at the buffer just freed. The line must therefore be executed, not appended
    // through that pointer, and storing must end by itself.
    EXPECT_EQ(runbuffer(script("[t]", {"insert-string a"})), TRUE);
    EXPECT_FALSE(storing);
    EXPECT_EQ(text(), "a");
    // The new buffer may have been given the memory of the freed one, in which case a store
    // through the old pointer would show up here as an extra line.
    EXPECT_EQ(lines(bfind("[t]", false, 0)), (std::vector<std::string>{"insert-string a"}));
}

TEST_F(MacroBuffers, RecursionIsRefusedNotFatal) {
    ASSERT_EQ(runbuffer(script("[t]", {"store-procedure r", "insert-string r", "run r", "!endm"})),
              TRUE);
    clearoutput();
    EXPECT_EQ(line("run r"), FALSE);
    EXPECT_TRUE(shown("%Macros nested too deeply"));
    // Each level of the procedure takes two levels: its run line and its buffer.
    EXPECT_EQ(text(), std::string((MAXNESTING - 1) / 2, 'r'));
    EXPECT_EQ(nesting, 0);
    EXPECT_EQ(skipdepth, 0);
}

// Every way of nesting counts against the one limit: a command line running itself, a
// buffer line evaluating functions nested too deep, a file running itself. Each stops
// with the message and FALSE, and the next line runs normally again.
TEST_F(MacroBuffers, EveryNestingStopsAtTheLimit) {
    // Without a limit the expression would evaluate to 400. The test works only while 400 nested
    // calls stay above the limit.
    std::string adds;
    for (int i = 0; i < 400; ++i) adds += "&add 1 ";
    // The quotes keep %l from being evaluated here, so the variable holds a command that runs the
    // variable again.
    ASSERT_EQ(line("set %l \"execute-command-line %l\""), TRUE);
    script("[t]", {"set %x " + adds + "0"});
    for (const std::string &start :
         {std::string("execute-command-line %l"), std::string("execute-buffer [t]")}) {
        clearoutput();
        EXPECT_EQ(line(start), FALSE) << start;
        EXPECT_TRUE(shown("%Macros nested too deeply")) << start << output();
        EXPECT_EQ(nesting, 0);
        // If this flag stayed set, later evaluations could fail without being nested at all.
        EXPECT_FALSE(overnested);
        EXPECT_EQ(status, FALSE);
    }
    // The evaluation gave no wrong value.
    EXPECT_EQ(var("x"), "<none>");
    // A shallow evaluation of the same kind works again, which shows that the overrun left nothing
    // behind.
    EXPECT_EQ(line("set %x &add 1 &add 1 0"), TRUE);
    EXPECT_EQ(var("x"), "2");
}

TEST_F(MacroBuffers, LongLinesStayInTheirAreas) {
    const std::string longline = "insert-string " + std::string(3000, 'L');
    // Tracing stays on, so the long lines pass through the trace as well as through the token and
    // label handling. Cutting the name after !goto does no harm, because a name that is a prefix
    // of the label still finds it.
    Buffer *bp = script("[t]", {"set $debug TRUE", longline, "!goto " + std::string(500, 'g'),
                                "*" + std::string(500, 'g')});
    keys("    ");
    EXPECT_EQ(runbuffer(bp), TRUE);
    // The argument of insert-string is cut to 127 characters; the rest of the 3000 is dropped
    // without failing the line.
    EXPECT_EQ(text(), std::string(127, 'L'));
}

// A directory holding command files, removed at the end.
class MacroFiles : public MacroTest, protected ScratchDir {};

TEST_F(MacroFiles, ExecuteFileRunsItAndDropsItsBuffer) {
    const std::string path = writefile("cmds.rc", "; a command file\ninsert-string from-file\n");
    EXPECT_EQ(line("execute-file " + path), TRUE);
    EXPECT_EQ(text(), "from-file");
    // The buffer is looked up under the bare file name, without the directory, and is gone after a
    // successful run.
    EXPECT_EQ(bfind("cmds.rc", false, 0), nullptr);
    EXPECT_EQ(curbp, bfind("main", false, 0));
    EXPECT_EQ(line("2 execute-file " + path), TRUE);
    EXPECT_EQ(text(), "from-filefrom-filefrom-file");
    // Calling runfile directly adds one more copy to the 1 + 2 made by the command lines, four in
    // all.
    EXPECT_EQ(runfile(path.c_str()), TRUE);
    EXPECT_EQ(text(), "from-filefrom-filefrom-filefrom-file");
}

TEST_F(MacroFiles, FailingFileKeepsItsBufferAtTheLine) {
    const std::string path = writefile("bad.rc", "insert-string a\nfrobnicate\ninsert-string b\n");
    EXPECT_EQ(line("execute-file " + path), FALSE);
    EXPECT_EQ(text(), "a");
    Buffer *bp = bfind("bad.rc", false, 0);
    ASSERT_NE(bp, nullptr);
    // The buffer kept for looking at the failure is in VIEW mode.
    EXPECT_NE(bp->modes & VIEW, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(bp->dot_line->text()), bp->dot_line->used),
              "frobnicate");
    // Forced, the failure does not stop the file.
    writefile("bad.rc", "insert-string a\n!force frobnicate\ninsert-string b\n");
    // The buffer of the failed run still exists under this name, yet the rewritten file has to be
    // the one that runs. It adds "ab" to the earlier "a", and its success removes the buffer.
    EXPECT_EQ(line("execute-file " + path), TRUE);
    EXPECT_EQ(text(), "aab");
    EXPECT_EQ(bfind("bad.rc", false, 0), nullptr);
}

TEST_F(MacroFiles, FileNotFoundFailsSilently) {
    clearoutput();
    EXPECT_EQ(line("execute-file " + path("nosuch.rc")), FALSE);
    // Only the file name is searched for, so other output would not fail this test.
    EXPECT_EQ(output().find("nosuch"), std::string::npos);
}

TEST_F(MacroFiles, FileStoresAProcedure) {
    const std::string path = writefile(
        "proc.rc", "store-procedure twice\n  insert-string t\n  insert-string t\n!endm\n");
    EXPECT_EQ(line("execute-file " + path), TRUE);
    // The indented lines were stored, not executed, so the text is still empty after the file has
    // run.
    EXPECT_EQ(text(), "");
    // The procedure has a buffer of its own, so it can be run after the file that defined it has
    // finished.
    EXPECT_EQ(line("run twice"), TRUE);
    EXPECT_EQ(text(), "tt");
}

TEST_F(MacroFiles, ExecuteFileFromTheKeyboard) {
    const std::string path = writefile("keys.rc", "insert-string k\n");
    // Escape and x ask for a command name; the first return ends that name and the second ends the
    // path. The literal needs no split after \x1b because x is not a hex digit.
    run("\x1bxexecute-file\r" + path + "\r");
    EXPECT_EQ(text(), "k");
}

} // namespace
