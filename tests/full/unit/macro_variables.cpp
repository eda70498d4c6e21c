// MacroVariables: every environment variable read and set, user variables with their
// limits, the command set from lines and keys, its trace in debug mode, and the
// interactive (@) and buffer-reading (#) arguments.
#include "macro_fixture.h"

#include <string>

#include "files/files.h"
#include "screen/screen.h"
#include "search/search.h"
#include "window/window.h"

namespace {

using MacroVariables = MacroTest;

// The static_assert ties the list to NENVVARS, so a variable added to the table without a name
// here stops the build. The loop then proves that each listed name can be found and read.
TEST_F(MacroVariables, EnvironmentTableIsComplete) {
    const char *names[] = {
        "fillcol",  "pagelen", "curcol",  "curline", "ram",     "flicker",  "curwidth",
        "cbufname", "cfname",  "sres",    "debug",   "status",  "palette",  "asave",
        "acount",   "lastkey", "curchar", "discmd",  "version", "progname", "seed",
        "disinp",   "wline",   "cwline",  "target",  "search",  "replace",  "match",
        "kill",     "cmode",   "gmode",   "tpause",  "pending", "lwidth",   "line",
    };
    static_assert(sizeof names / sizeof names[0] == NENVVARS, "35 variables");
    for (const char *n : names) {
        EXPECT_GE(findenvvar(n), 0) << n;
        EXPECT_NE(eval(std::string("$") + n), "ERROR") << n;
    }
    EXPECT_EQ(findenvvar("FILLCOL"), -1);
    EXPECT_EQ(eval("$nosuch"), "ERROR");
}

TEST_F(MacroVariables, ReadingTheEditorsState) {
    // Dot stands before y on the second line. The tab fills columns 0 to 7 and x takes column 8,
    // so $curcol is 9, while $lwidth counts characters and gives 4 for the tab and xyz. $curchar
    // is 121, the code of y.
    settext("one\n\tx|yz\nthree");
    fillcol = 30;
    asave = 100;
    acount = 7;
    gmode = WRAP | EXACT;
    curbp->modes = CMODE;
    const struct {
        const char *name;
        std::string value;
    } cases[] = {
        {"$fillcol", "30"},    {"$pagelen", "24"},       {"$curcol", "9"},    {"$curline", "2"},
        {"$ram", "0"},         {"$flicker", "FALSE"},    {"$curwidth", "80"}, {"$cbufname", "main"},
        {"$cfname", ""},       {"$debug", "FALSE"},      {"$status", "TRUE"}, {"$palette", ""},
        {"$asave", "100"},     {"$acount", "7"},         {"$curchar", "121"}, {"$discmd", "TRUE"},
        {"$version", "3.9"},   {"$progname", "Morvane"}, {"$seed", "0"},      {"$disinp", "TRUE"},
        {"$wline", "22"},      {"$cwline", "2"},         {"$cmode", "2"},     {"$gmode", "9"},
        {"$pending", "FALSE"}, {"$lwidth", "4"},         {"$line", "\txyz"},  {"$kill", ""},
        {"$search", ""},       {"$replace", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(eval(c.name), c.value) << c.name;
    // At the end of a line the character is a line end.
    settext("ab|\ncd");
    EXPECT_EQ(eval("$curchar"), "10");
    settext("|");
    EXPECT_EQ(eval("$curchar"), "10");
    EXPECT_EQ(eval("$lwidth"), "0");
}

TEST_F(MacroVariables, LineAndKillAreCutTo127) {
    settext("|" + std::string(200, 'q'));
    EXPECT_EQ(eval("$line"), std::string(127, 'q'));
    ASSERT_EQ(line("kill-to-end-of-line"), TRUE);
    EXPECT_EQ(eval("$kill"), std::string(127, 'q'));
    settext("|abc");
    thisflag = 0; // a command in between: the next kill starts afresh
    ASSERT_EQ(line("kill-to-end-of-line"), TRUE);
    EXPECT_EQ(eval("$kill"), "abc");
}

TEST_F(MacroVariables, LastKeyAndPending) {
    keys("z");
    keyin();
    EXPECT_EQ(eval("$lastkey"), "122");
    keys("k");
    // Scripted keys count as typeahead only while this switch is on; without it the waiting k
    // would leave $pending FALSE.
    testtypeahead(true);
    EXPECT_EQ(eval("$pending"), "TRUE");
    testtypeahead(false);
}

// A row loads start, where '|' marks dot, runs line, and compares its return value with result.
// The variable read back need not be the one that was set: CurcharNewline sets $curchar but checks
// $curline, which stays 1 because dot remains in front of the new line end.
struct SetCase {
    const char *name;
    std::string start;
    std::string line;
    int result;
    std::string after;    // text with dot ("" when the text is not checked)
    std::string variable; // read back afterwards
    std::string value;    // its value
};

const SetCase setcases[] = {
    {"Fillcol", "|", "set $fillcol 40", TRUE, "", "$fillcol", "40"},
    {"Curcol", "|abcdef", "set $curcol 3", TRUE, "abc|def", "$curcol", "3"},
    {"CurcolPastTheEnd", "|ab", "set $curcol 9", FALSE, "ab|", "$curcol", "2"},
    {"CurcolInTabs", "|\t\tx", "set $curcol 9", TRUE, "\t\t|x", "$curcol", "16"},
    {"Curline", "a\nb\n|c", "set $curline 2", TRUE, "a\n|b\nc", "$curline", "2"},
    {"CurlineZero", "a\n|b", "set $curline 0", FALSE, "a\n|b", "$curline", "2"},
    {"Flicker", "|", "set $flicker TRUE", TRUE, "", "$flicker", "TRUE"},
    {"CbufnameCut", "|", "set $cbufname abcdefghijklmnopqrst", TRUE, "", "$cbufname",
     "abcdefghijklmno"},
    // A buffer is never left without a name.
    {"CbufnameEmpty", "|", "set $cbufname \"\"", FALSE, "", "$cbufname", "main"},
    {"Cfname", "|", "set $cfname notes.txt", TRUE, "", "$cfname", "notes.txt"},
    {"Debug", "|", "set $debug FALSE", TRUE, "", "$debug", "FALSE"},
    // The set command's own result then becomes the status.
    {"Status", "|", "set $status FALSE", TRUE, "", "$status", "TRUE"},
    {"PaletteCut", "|", "set $palette " + std::string(60, 'p'), TRUE, "", "$palette",
     std::string(48, 'p')},
    {"Asave", "|", "set $asave 10", TRUE, "", "$asave", "10"},
    {"Acount", "|", "set $acount 5", TRUE, "", "$acount", "5"},
    {"Lastkey", "|", "set $lastkey 65", TRUE, "", "$lastkey", "65"},
    {"Curchar", "a|bc", "set $curchar 65", TRUE, "a|Ac", "$curchar", "65"},
    {"CurcharNewline", "a|bc", "set $curchar 10", TRUE, "a|\nc", "$curline", "1"},
    {"CurcharAtLineEnd", "a|\nb", "set $curchar 66", TRUE, "a|Bb", "$curchar", "66"},
    {"Discmd", "|", "set $discmd FALSE", TRUE, "", "$discmd", "FALSE"},
    {"Disinp", "|", "set $disinp FALSE", TRUE, "", "$disinp", "FALSE"},
    {"Seed", "|", "set $seed 7", TRUE, "", "$seed", "7"},
    {"Cwline", "a\nb\n|c", "set $cwline 1", TRUE, "|a\nb\nc", "$cwline", "1"},
    // The most negative row moves dot up to the first line, not round to the end.
    {"CwlineLowest", "a\nb\n|c", "set $cwline -2147483648", TRUE, "|a\nb\nc", "$cwline", "1"},
    {"Search", "|", "set $search abc", TRUE, "", "$search", "abc"},
    {"Replace", "|", "set $replace xyz", TRUE, "", "$replace", "xyz"},
    {"Cmode", "|", "set $cmode 8", TRUE, "", "$cmode", "8"},
    {"Gmode", "|", "set $gmode 1", TRUE, "", "$gmode", "1"},
    {"Tpause", "|", "set $tpause 7", TRUE, "", "$tpause", "7"},
    {"Line", "a\n|bc\nd", "set $line \"new text\"", TRUE, "a\n|new text\nd", "$line", "new text"},
    {"Pagelen", "|", "set $pagelen 12", TRUE, "", "$pagelen", "12"},
    {"PagelenOutOfRange", "|", "set $pagelen 2", FALSE, "", "$pagelen", "24"},
    {"Curwidth", "|", "set $curwidth 60", TRUE, "", "$curwidth", "60"},
    // Read-only variables accept a value and keep theirs.
    {"Version", "|", "set $version 4", TRUE, "", "$version", "3.9"},
    {"Progname", "|", "set $progname x", TRUE, "", "$progname", "Morvane"},
    {"Ram", "|", "set $ram 5", TRUE, "", "$ram", "0"},
    {"Lwidth", "|ab", "set $lwidth 9", TRUE, "", "$lwidth", "2"},
    {"Kill", "|", "set $kill x", TRUE, "", "$kill", ""},
    {"Pending", "|", "set $pending TRUE", TRUE, "", "$pending", "FALSE"},
    // User variables.
    {"UserVariable", "|", "set %count 5", TRUE, "", "%count", "5"},
    {"UserVariablesAreCaseSensitive", "|", "set %count 5", TRUE, "", "%Count", "ERROR"},
    {"UserValueEvaluated", "|", "set %a &add 1 2", TRUE, "", "%a", "3"},
    {"UserValueQuoted", "|", "set %a \"50% off\"", TRUE, "", "%a", "50% off"},
    {"UserNameOfTenCharacters", "|", "set %abcdefghij 1", TRUE, "", "%abcdefghij", "1"},
    {"UserNameTooLong", "|", "set %abcdefghijk 1", FALSE, "", "%abcdefghijk", "ERROR"},
    // The empty name is the name of every free slot: it finds the first one.
    {"UserNameEmpty", "|", "set % 1", TRUE, "", "%", "1"},
    {"UnknownEnvironmentName", "|", "set $nosuch 1", FALSE, "", "$nosuch", "ERROR"},
    {"NotAVariable", "|", "set fillcol 1", FALSE, "", "$fillcol", "72"},
    {"ValueMissing", "|", "set %e", TRUE, "", "%e", ""},
};

// googletest finds this function by the argument's type, so it must stay in the namespace of
// SetCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const SetCase &c, std::ostream *os) {
    *os << c.name;
}

class MacroSetCases : public MacroTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(MacroSetCases, Run) {
    const SetCase &c = GetParam();
    settext(c.start);
    EXPECT_EQ(line(c.line), c.result);
    if (!c.after.empty()) {
        EXPECT_EQ(text('|'), c.after);
    }
    // The value is read through the macro evaluator, so a row covers both the setter and the
    // getter. For a refused set such as PagelenOutOfRange it shows that the old value is still
    // there.
    EXPECT_EQ(eval(c.variable), c.value);
}

INSTANTIATE_TEST_SUITE_P(Macro, MacroSetCases, ::testing::ValuesIn(setcases), CaseName());

TEST_F(MacroVariables, SettersReachTheEditor) {
    settext("|");
    ASSERT_EQ(line("set $fillcol 40"), TRUE);
    EXPECT_EQ(fillcol, 40);
    ASSERT_EQ(line("set $cmode 8"), TRUE);
    EXPECT_EQ(curbp->modes, EXACT);
    ASSERT_EQ(line("set $search abc"), TRUE);
    EXPECT_STREQ(pat, "abc");
    EXPECT_STREQ(revpat, "cba");
    ASSERT_EQ(line("set $cbufname renamed"), TRUE);
    EXPECT_EQ(bfind("renamed", false, 0), curbp);
    EXPECT_EQ(bfind("main", false, 0), nullptr);
    ASSERT_EQ(line("set $pagelen 12"), TRUE);
    EXPECT_EQ(terminal.screen_rows, 11);
    ASSERT_EQ(line("set $curwidth 60"), TRUE);
    EXPECT_EQ(terminal.screen_cols, 60);
    ASSERT_EQ(line("set $discmd FALSE"), TRUE);
    EXPECT_EQ(discmd, FALSE);
}

TEST_F(MacroVariables, StatusOfTheLastCommand) {
    EXPECT_EQ(line("forward-character"), FALSE); // at the end of the buffer
    EXPECT_EQ(eval("$status"), "FALSE");
    EXPECT_EQ(line("insert-string x"), TRUE);
    EXPECT_EQ(eval("$status"), "TRUE");
    // An aborted command does not read as a success.
    bfind("other", true, 0)->flags |= BUF_CHANGED;
    // The changed flag makes delete-buffer ask for confirmation, and the ^G queued here aborts
    // that question. The key has to be queued before the command runs.
    keys("\x07");
    EXPECT_EQ(line("delete-buffer other"), ABORT);
    EXPECT_EQ(status, ABORT);
    // The status variable keeps ABORT apart from FALSE, but $status has just two words for it, so
    // ABORT reads as FALSE.
    EXPECT_EQ(eval("$status"), "FALSE");
}

TEST_F(MacroVariables, FileNameLongerThanTheFieldIsRefused) {
    ASSERT_EQ(line("set $cfname keep.txt"), TRUE);
    // A name longer than a reply holds is refused, never cut into another name.
    EXPECT_EQ(line("set $cfname " + std::string(NFILEN + 10, 'f')), FALSE);
    EXPECT_TRUE(shown("[Reply too long]"));
    EXPECT_EQ(std::string(curbp->file_name), "keep.txt");
    // Longer than a token area but a proper file name: taken whole.
    EXPECT_EQ(line("set $cfname " + std::string(NSTRING + 50, 'f')), TRUE);
    EXPECT_EQ(std::string(curbp->file_name), std::string(NSTRING + 50, 'f'));
    EXPECT_EQ(setenvvar(findenvvar("cfname"), std::string(NFILEN, 'g').c_str()), FALSE);
    EXPECT_TRUE(shown("[File name too long]"));
    EXPECT_EQ(std::string(curbp->file_name), std::string(NSTRING + 50, 'f'));
}

TEST_F(MacroVariables, WindowRows) {
    settext("a\nb\n|c");
    // The split gives the current window a neighbour that can take over the three rows it gives
    // up. Its size is read afterwards, so the test does not depend on how the split shares out the
    // rows.
    ASSERT_EQ(splitwind(FALSE, 1), TRUE);
    const int rows = curwp->rows;
    EXPECT_EQ(eval("$wline"), std::to_string(rows));
    ASSERT_EQ(line("set $wline " + std::to_string(rows - 3)), TRUE);
    EXPECT_EQ(curwp->rows, rows - 3);
    EXPECT_EQ(eval("$wline"), std::to_string(rows - 3));
}

TEST_F(MacroVariables, TargetKeepsAGoalColumnForTheNextLineMove) {
    settext("abcdef\nabcdef\nabc|def\nabcdef");
    // Read after a vertical move, the target remembers that move; set, it makes the
    // next vertical move use the goal given.
    ASSERT_EQ(line("next-line"), TRUE);
    ASSERT_EQ(line("set %t $target"), TRUE);
    EXPECT_EQ(var("t"), "3");
    ASSERT_EQ(line("set $target 1"), TRUE);
    ASSERT_EQ(line("previous-line"), TRUE);
    // Line four is left for line three at column 1, the goal just set; with the goal of the
    // earlier move dot would be back at abc|def.
    EXPECT_EQ(text('|'), "abcdef\nabcdef\na|bcdef\nabcdef");
}

TEST_F(MacroVariables, MatchAfterASearch) {
    settext("|one two three");
    ASSERT_EQ(line("search-forward two"), TRUE);
    EXPECT_EQ(eval("$match"), "two");
    EXPECT_EQ(eval("$search"), "two");
    EXPECT_EQ(line("set $match x"), TRUE);
    EXPECT_EQ(eval("$match"), "two");
}

TEST_F(MacroVariables, UserTableFillsUp) {
    for (int i = 0; i < NUVARS; ++i)
        ASSERT_EQ(line("set %v" + std::to_string(i) + " " + std::to_string(i)), TRUE) << i;
    clearoutput();
    EXPECT_EQ(line("set %another 1"), FALSE);
    EXPECT_TRUE(shown("%No such variable as '%another'")) << output();
    // No free slot is left for the empty name either.
    EXPECT_EQ(line("set % 1"), FALSE);
    // Known names can still be set.
    EXPECT_EQ(line("set %v7 seven"), TRUE);
    EXPECT_EQ(var("v7"), "seven");
    EXPECT_EQ(var("v254"), "254");
}

TEST_F(MacroVariables, UnknownVariableMessage) {
    EXPECT_EQ(line("set $nosuch 1"), FALSE);
    EXPECT_TRUE(shown("%No such variable as '$nosuch'")) << output();
    // A name holding '%' directives is shown literally.
    clearoutput();
    EXPECT_EQ(line("set $d%s%n 1"), FALSE);
    EXPECT_TRUE(shown("%No such variable as '$d%s%n'")) << output();
}

TEST_F(MacroVariables, IndirectAssignment) {
    // The quotes matter: they store the name %count itself, where an unquoted %count would be
    // replaced by its value.
    ASSERT_EQ(line("set %p \"%count\""), TRUE);
    // &ind evaluates %p to get the name of the target, so 9 goes to %count and %p keeps its text.
    ASSERT_EQ(line("set &ind %p 9"), TRUE);
    EXPECT_EQ(var("count"), "9");
    EXPECT_EQ(var("p"), "%count");
    ASSERT_EQ(line("set %q \"$fillcol\""), TRUE);
    ASSERT_EQ(line("set &IND %q 33"), TRUE);
    EXPECT_EQ(fillcol, 33);
    // A chain of indirections.
    ASSERT_EQ(line("set %r \"&ind\""), TRUE);
    // The first &ind evaluates %r and gets "&ind" again, which takes %p as its own operand and
    // arrives at %count.
    ASSERT_EQ(line("set &ind %r %p 10"), TRUE);
    EXPECT_EQ(var("count"), "10");
    EXPECT_EQ(line("set &add %p 1"), FALSE);
}

TEST_F(MacroVariables, SetFromTheKeyboard) {
    // The literals are split because a hex escape takes in every hex digit that follows it:
    // "\x18a" would be read as one oversized escape rather than ^X and a.
    run("\x18"
        "a%x\rhello\r");
    EXPECT_EQ(var("x"), "hello");
    // The argument is the value.
    run("\x1b"
        "5\x18"
        "A$fillcol\r");
    // With a numeric argument no value is asked for, so a single return ends the command.
    EXPECT_EQ(fillcol, 5);
    // The name area holds nine characters.
    run("\x18"
        "A%abcdefghijkl\rv\r");
    // The % is one of the nine, which leaves eight letters: %abcdefghijkl is stored as %abcdefgh.
    EXPECT_EQ(var("abcdefgh"), "v");
    // An aborted value leaves the variable without one.
    run("\x18"
        "A%y\r\x07");
    EXPECT_EQ(var("y"), "<none>");
    EXPECT_EQ(eval("%y"), "ERROR");
}

TEST_F(MacroVariables, SetTraceInDebugMode) {
    // From here each set shows a trace and then waits for a key, so the answer must be queued
    // beforehand.
    debug = TRUE;
    keys(" ");
    EXPECT_EQ(line("set %a \"50%\""), TRUE);
    EXPECT_TRUE(shown("(((TRUE:%a:50%)))")) << output();
    EXPECT_EQ(var("a"), "50%");
    clearoutput();
    keys("\x07");
    EXPECT_EQ(line("set %b 1"), FALSE);
    // The trace says TRUE while the command returns FALSE: the assignment had already succeeded
    // when the key was asked for, and ^G then stops the macro.
    EXPECT_TRUE(shown("(((TRUE:%b:1)))"));
    EXPECT_TRUE(shown("[Macro aborted]"));
    // The trace is shown even with messages off, cut to its area.
    discmd = FALSE;
    clearoutput();
    keys(" ");
    EXPECT_EQ(line("set %c \"" + std::string(120, '%')), TRUE);
    EXPECT_TRUE(shown("(((TRUE:%c:%%%")) << output();
    // The closing brackets fall beyond the cut, so their absence proves that the trace was
    // shortened.
    EXPECT_FALSE(shown(")))"));
}

TEST_F(MacroVariables, PromptArgument) {
    settext("|");
    keys("typed\r");
    EXPECT_EQ(line("insert-string @\"Your 100% answer: \""), TRUE);
    EXPECT_EQ(text('|'), "typed|");
    EXPECT_TRUE(shown("Your 100% answer: ")) << output();
    // Shown even with messages off; aborting gives ERROR; an empty reply is empty.
    discmd = FALSE;
    clearoutput();
    keys("\x07");
    // Aborting the prompt does not fail the command: the argument becomes the word ERROR, which is
    // then stored like other text.
    EXPECT_EQ(line("set %r @\"Name: \""), TRUE);
    EXPECT_TRUE(shown("Name: "));
    EXPECT_EQ(discmd, FALSE);
    EXPECT_EQ(var("r"), "ERROR");
    keys("\r");
    EXPECT_EQ(line("set %r @\"Name: \""), TRUE);
    EXPECT_EQ(var("r"), "");
    // The prompt text may itself be a variable.
    ASSERT_EQ(line("set %p \"Prompt> \""), TRUE);
    keys("v\r");
    EXPECT_EQ(line("set %r @%p"), TRUE);
    EXPECT_EQ(var("r"), "v");
}

TEST_F(MacroVariables, BufferArgumentWalksTheLines) {
    Buffer *data = script("data", {"first line", "", std::string(300, 'w')});
    EXPECT_EQ(eval("#data"), "first line");
    EXPECT_EQ(eval("#data"), "");
    // The 300 characters are cut to NSTRING - 1 and the rest is skipped: the next read starts
    // after this line, not at its remaining text.
    EXPECT_EQ(eval("#data"), std::string(NSTRING, 'w').substr(0, NSTRING - 1));
    EXPECT_EQ(eval("#data"), "ERROR");
    // At the header line there is no more text, so a read gives ERROR and dot stays there instead
    // of starting over.
    EXPECT_EQ(data->dot_line, data->header);
    EXPECT_EQ(eval("#nosuch"), "ERROR");
    // Reading the current buffer walks the window's dot, from dot to the line's end.
    settext("ab|c\ndef\nghi");
    EXPECT_EQ(eval("#main"), "c");
    EXPECT_EQ(text('|'), "abc\n|def\nghi");
    // The window must be told that its dot has moved, or the display would not follow.
    EXPECT_NE(curwp->flags & WIN_MOVE, 0);
    ASSERT_EQ(line("set %n \"main\""), TRUE);
    EXPECT_EQ(eval("#%n"), "def");
    EXPECT_EQ(text('|'), "abc\ndef\n|ghi");
}

} // namespace
