// Whole editing sessions as a user lives them in a real terminal: several files and
// windows, searching and replacing, filling, a keyboard macro repeated by an argument,
// a start-up file that binds keys and sets modes, CR LF files, view mode, a shell
// filter, a terminal resized midway and a long line scrolled sideways while it is
// edited. After the keys, the files on disk must hold exactly the bytes written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::ANYWHERE;
using e2e::modeline;
using e2e::typed;

// One beat of a session: the terminal resized first (when size is not {0, 0}), then
// the keys, then the rows and the cursor the screen must show. The editor takes up a
// resize at its next key read, so a beat that resizes sends no keys: keys sent with
// it could be read before the resize is.
struct Beat {
    std::string keys;
    std::vector<e2e::Row> rows;
    std::pair<int, int> cursor = ANYWHERE;
    std::pair<int, int> size = {0, 0};
};

struct Story {
    const char *name;
    Files files;                   // written to HOME (also the working directory) first
    std::vector<std::string> args; // the command line after the program name
    std::vector<Beat> beats;
    Files written;      // the files as they must stand at the end
    bool exits = false; // the last keys leave the editor
};

// Lines l0, l1 ... of a file of n lines.
std::string numbered(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "l" + std::to_string(i) + "\n";
    return s;
}

// The digits 0 to 9 repeated to a text of n characters.
std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('0' + i % 10);
    return s;
}

const Story stories[] = {
    {"TwoFilesEditedAcrossWindows",
     {{"a.txt", "alpha\nbeta\n"}, {"b.txt", "one\ntwo\n"}},
     {"a.txt", "b.txt"},
     {{"", {{0, "alpha"}, {22, modeline(false, "a.txt", "a.txt")}}, {0, 0}},
      {"^X2 ^XO ^XX",
       {{0, "alpha"},
        {10, modeline(false, "a.txt", "a.txt", false)},
        {11, "one"},
        {22, modeline(false, "b.txt", "b.txt")}},
       {11, 0}},
      // Kill the first line of b.txt with its newline and yank it into a.txt above.
      {"X ^A ^K ^K", {{11, "two"}, {22, modeline(true, "b.txt", "b.txt")}}, {11, 0}},
      {"^XO M-< ^Y",
       {{0, "Xone"},
        {1, "alpha"},
        {2, "beta"},
        {10, modeline(true, "a.txt", "a.txt")},
        {22, modeline(true, "b.txt", "b.txt", false)}},
       {1, 0}},
      {"^X^S", {{10, modeline(false, "a.txt", "a.txt")}, {23, "[Wrote 3 lines]"}}, {1, 0}},
      {"^XP ^X^S", {{22, modeline(false, "b.txt", "b.txt")}, {23, "[Wrote 1 line]"}}, {11, 0}}},
     {{"a.txt", "Xone\nalpha\nbeta\n"}, {"b.txt", "two\n"}}},
    {"QueryReplaceThenSave",
     {{"f", "cat dog cat\ncat\n"}},
     {"f"},
     {{"M-^R", {{23, "Query replace []<META>:"}}, ANYWHERE},
      {"cat ESC", {{23, "with []<META>:"}}, ANYWHERE},
      {"dog ESC", {{0, "cat dog cat"}, {23, "Replace 'cat' with 'dog'?"}}, {0, 0}},
      {"y", {{0, "dog dog cat"}, {23, "Replace 'cat' with 'dog'?"}}, {0, 8}},
      {"n", {{0, "dog dog cat"}, {23, "Replace 'cat' with 'dog'?"}}, {1, 0}},
      {"!", {{1, "dog"}, {23, "2 substitutions"}}, {1, 3}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, {1, 3}}},
     {{"f", "dog dog cat\ndog\n"}}},
    {"SearchForwardRepeatedThenReverse",
     {{"f", "one two one\ntwo one\n"}},
     {"f"},
     {{"M-2 ^S", {{23, "Search []<META>:"}}, ANYWHERE},
      {"one ESC", {{0, "one two one"}}, {0, 11}},
      // An empty reply searches for the pattern shown between the brackets.
      {"^S", {{23, "Search [one]<META>:"}}, ANYWHERE},
      {"ESC", {{1, "two one"}}, {1, 7}},
      {"^S ESC", {{23, "Not found"}}, {1, 7}},
      {"^R", {{23, "Reverse search [one]<META>:"}}, ANYWHERE},
      {"ESC", {{1, "two one"}}, {1, 4}},
      {"M-x hunt-backward RET", {{0, "one two one"}}, {0, 8}},
      {"M-x hunt-forward RET", {{0, "one two one"}}, {0, 11}}},
     {}},
    {"FillParagraphAtColumnTwenty",
     {{"f", "aaa bbb ccc ddd eee fff ggg hhh\niii\n\nnext\n"}},
     {"f"},
     {{"M-2 0 ^XF", {{23, "[Fill column is 20]"}}, {0, 0}},
      {"^N M-Q",
       {{0, "aaa bbb ccc ddd eee"}, {1, "fff ggg hhh iii"}, {2, ""}, {3, "next"}},
       {2, 0}},
      {"^X^S", {{23, "[Wrote 4 lines]"}}, ANYWHERE}},
     {{"f", "aaa bbb ccc ddd eee\nfff ggg hhh iii\n\nnext\n"}}},
    {"MacroRepeatedByArgument",
     {{"f", "a\nb\nc\nd\n"}},
     {"f"},
     {{"^X(", {{23, "[Start macro]"}}, {0, 0}},
      {"- ^N ^A", {{0, "-a"}}, {1, 0}},
      {"^X)", {{23, "[End macro]"}}, {1, 0}},
      {"M-3 ^XE", {{0, "-a"}, {1, "-b"}, {2, "-c"}, {3, "-d"}}, {4, 0}},
      {"^X^S", {{23, "[Wrote 4 lines]"}}, ANYWHERE}},
     {{"f", "-a\n-b\n-c\n-d\n"}}},
    {"StartupFileBindsKeysAndSetsModes",
     {{"quorl.rc", "bind-to-key end-of-line ^T\nadd-global-mode WRAP\nset $fillcol 10\n"},
      {"f", "xyz first\n"}},
     {"f"},
     {{"", {{0, "xyz first"}, {22, modeline(false, "f", "f", true, "WRAP")}}, {0, 0}},
      {"^T", {{0, "xyz first"}}, {0, 9}},
      {typed(" second third"), {{0, "xyz first"}, {1, "second third"}}, {1, 12}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, ANYWHERE}},
     {{"f", "xyz first\nsecond third\n"}}},
    {"CrLfFileKeepsItsLineEnds",
     {{"dos.txt", "one\r\ntwo\r\n"}},
     {"dos.txt"},
     {{"", {{0, "one"}, {1, "two"}}, {0, 0}},
      {"^E RET new ^X^S", {{1, "new"}, {23, "[Wrote 3 lines]"}}, {1, 3}}},
     {{"dos.txt", "one\r\nnew\r\ntwo\r\n"}}},
    {"ViewModeRefusesEdits",
     {{"v.txt", "look only\n"}},
     {},
     {{"^X^V v.txt RET",
       {{0, "look only"}, {22, modeline(false, "v.txt", "v.txt", true, "VIEW")}},
       {0, 0}},
      {"x", {{0, "look only"}, {23, "[Key illegal in VIEW mode]"}}, {0, 0}},
      {"^F ^K", {{0, "look only"}, {23, "[Key illegal in VIEW mode]"}}, {0, 1}},
      {"^X^M VIEW RET ^K", {{0, "l"}, {22, modeline(true, "v.txt", "v.txt")}}, {0, 1}},
      {"^X^S", {{23, "[Wrote 1 line]"}}, ANYWHERE}},
     {{"v.txt", "l\n"}}},
    {"FilterBufferThroughTheShell",
     {{"f", "banana\napple\ncherry\n"}},
     {"f"},
     {{"M-> ^X#", {{23, "#"}}, ANYWHERE},
      {typed("sort") + " RET",
       {{0, "apple"}, {1, "banana"}, {2, "cherry"}, {22, modeline(true, "f", "f")}},
       {0, 0}},
      {"^X^S", {{23, "[Wrote 3 lines]"}}, ANYWHERE}},
     {{"f", "apple\nbanana\ncherry\n"}}},
    // The bottom window takes up the rows gained; the top one keeps its size.
    {"ResizedWhileSplit",
     {{"f", "top\nbottom\n"}},
     {"f"},
     {{"^X2", {{10, modeline(false, "f", "f")}, {22, modeline(false, "f", "f", false)}}, {0, 0}},
      {"",
       {{10, modeline(false, "f", "f", true, "", 100)}, {28, modeline(false, "f", "f", false)}},
       {0, 0},
       {30, 100}},
      {"x",
       {{0, "xtop"},
        {10, modeline(true, "f", "f", true, "", 100)},
        {11, "xtop"},
        {28, modeline(true, "f", "f", false)}},
       {0, 1}},
      {"^X^S", {{29, "[Wrote 2 lines]"}}, {0, 1}}},
     {{"f", "xtop\nbottom\n"}}},
    {"LongLineScrolledWhileEdited",
     {{"f", digits(100) + "\nshort\n"}},
     {"f"},
     {{"", {{0, digits(79) + "$"}}, {0, 0}},
      // Dot at column 100 shifts the row by 73: "$" then the text from column 74.
      {"^E", {{0, "$" + digits(100).substr(74)}}, {0, 27}},
      {"X", {{0, "$" + digits(100).substr(74) + "X"}}, {0, 28}},
      {"^N", {{0, digits(79) + "$"}, {1, "short"}}, {1, 5}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, ANYWHERE}},
     {{"f", digits(100) + "X\nshort\n"}}},
    {"PositionMarkAndRegionCopy",
     {{"f", "ab\ncd\n"}},
     {"f"},
     {{"^N ^F ^X=", {{23, "Line 2/3 Col 1/2 Char 4/6 (66%) char = 0x64"}}, {1, 1}},
      {"M-SPC", {{23, "[Mark set]"}}, {1, 1}},
      {"M-< ^F M-W", {{23, "[region copied]"}}, {0, 1}},
      {"^X^X", {{0, "ab"}}, {1, 1}},
      {"^E ^Y", {{1, "cdb"}, {2, "c"}}, {2, 1}},
      {"^X^S", {{23, "[Wrote 3 lines]"}}, ANYWHERE}},
     {{"f", "ab\ncdb\nc\n"}}},
    {"QueryReplaceUndoneThenAbortedBack",
     {{"f", "cat cat cat\n"}},
     {"f"},
     {{"M-^R cat ESC dog ESC", {{0, "cat cat cat"}, {23, "Replace 'cat' with 'dog'?"}}, {0, 0}},
      {"y", {{0, "dog cat cat"}}, {0, 4}},
      {"u", {{0, "cat cat cat"}, {23, "Replace 'cat' with 'dog'?"}}, {0, 0}},
      {"n y", {{0, "cat dog cat"}}, {0, 8}},
      {"?",
       {{23, "(Y)es, (N)o, (!)Do rest, (U)ndo last, (^G)Abort, (.)Abort back, (?)Help:"}},
       ANYWHERE},
      {".", {{0, "cat dog cat"}, {23, "Aborted!"}}, {0, 0}}},
     {}},
    {"MacroHoldingAnArgument",
     {},
     {},
     {{"^X( M-2 x ^X)", {{0, "xx"}, {23, "[End macro]"}}, {0, 2}},
      {"M-3 ^XE", {{0, "xxxxxxxx"}}, {0, 8}},
      {"^X( ^X(", {{23, "%Macro already active"}}, ANYWHERE},
      {"^X) ^X)", {{23, "%Macro not active"}}, ANYWHERE}},
     {}},
    {"StartupMacroBoundToAKeyRunsNTimes",
     {{"quorl.rc", "1 store-macro\n  beginning-of-line\n  insert-string \"> \"\n  next-line\n"
                   "!endm\nbind-to-key execute-macro-1 ^XQ\n"},
      {"f", "a\nb\nc\nd\n"}},
     {"f"},
     {{"M-3 ^XQ", {{0, "> a"}, {1, "> b"}, {2, "> c"}, {3, "d"}}, {3, 1}},
      {"^XQ", {{3, "> d"}}, ANYWHERE},
      {"M-Z", {}, ANYWHERE}},
     {{"f", "> a\n> b\n> c\n> d\n"}},
     true},
    // The lower window goes when the screen no longer reaches it; the upper one is
    // current then.
    {"ShrunkUnderTheCurrentWindow",
     {{"f", "top\nbottom\n"}},
     {"f"},
     {{"^X2 ^XO ^N", {{22, modeline(false, "f", "f")}}, {12, 0}},
      {"",
       {{0, "top"}, {1, "bottom"}, {10, modeline(false, "f", "f")}, {11, ""}},
       {0, 0},
       {12, 80}},
      {"x", {{0, "xtop"}, {10, modeline(true, "f", "f")}}, {0, 1}},
      {"^X^S", {{11, "[Wrote 2 lines]"}}, {0, 1}}},
     {{"f", "xtop\nbottom\n"}}},
    // 40 columns: a margin of 4 and steps of 32 columns.
    {"NarrowedWithALongLine",
     {{"f", digits(100) + "\nshort\n"}},
     {"f"},
     {{"", {{0, digits(79) + "$"}}, {0, 0}},
      {"",
       {{0, digits(39) + "$"}, {22, modeline(false, "f", "f", true, "", 40)}},
       {0, 0},
       {24, 40}},
      {"^E", {{0, "$" + digits(100).substr(70)}}, {0, 31}},
      {"^N", {{0, digits(39) + "$"}, {1, "short"}}, {1, 5}}},
     {}},
    {"CrLfInOnlySomeLinesIsText",
     {{"mixed.txt", "one\r\ntwo\n"}},
     {"mixed.txt"},
     {{"", {{0, "one^M"}, {1, "two"}}, {0, 0}},
      {"^E", {{0, "one^M"}}, {0, 5}},
      {"^X^S", {{23, ""}}, ANYWHERE},
      {"x ^X^S", {{0, "one^Mx"}, {23, "[Wrote 2 lines]"}}, {0, 6}}},
     {{"mixed.txt", "one\rx\ntwo\n"}}},
    {"WordWrapThenWrittenUnderANewName",
     {{"quorl.rc", "add-global-mode WRAP\nset $fillcol 10\n"}},
     {},
     {{"", {{22, modeline(false, "main", "", true, "WRAP")}}, {0, 0}},
      {typed("aaaa bbbb cccc dddd"), {{0, "aaaa bbbb"}, {1, "cccc dddd"}}, {1, 9}},
      {"^X^W", {{23, "Write file:"}}, ANYWHERE},
      {"out.txt RET",
       {{22, modeline(false, "main", "out.txt", true, "WRAP")}, {23, "[Wrote 2 lines]"}},
       {1, 9}}},
     {{"out.txt", "aaaa bbbb\ncccc dddd\n"}}},
    {"CountWordsOfTheWholeBuffer",
     {{"f", "one two\nthree\n"}},
     {"f"},
     {{"M-SPC M-> M-^C", {{23, "Words 3 Chars 14 Lines 3 Avg chars/word 4.66"}}, {2, 0}}},
     {}},
    {"InsertedFileKilledAsTheRegion",
     {{"f", "one\ntwo\n"}, {"other", "A\nB\n"}},
     {"f"},
     {{"^N ^X^I other RET",
       {{0, "one"}, {1, "A"}, {2, "B"}, {3, "two"}, {23, "[Inserted 2 lines]"}},
       {3, 0}},
      {"^W", {{0, "one"}, {1, "two"}, {2, ""}}, {1, 0}},
      {"M-< ^Y ^X^S", {{0, "A"}, {1, "B"}, {2, "one"}, {23, "[Wrote 4 lines]"}}, {2, 0}}},
     {{"f", "A\nB\none\ntwo\n"}}},
    {"LeavingWithChangesAsksFirst",
     {{"f", "text\n"}},
     {"f"},
     {{"x ^X^C", {{23, "Modified buffers exist. Leave anyway [y/n]?"}}, ANYWHERE},
      {"n", {{0, "xtext"}, {23, ""}}, {0, 1}},
      {"^X^C y", {}, ANYWHERE}},
     {{"f", "text\n"}},
     true},
    {"QuickExitSavesEveryChangedFile",
     {{"a.txt", "a\n"}, {"b.txt", "b\n"}, {"c.txt", "c\n"}},
     {"a.txt", "b.txt", "c.txt"},
     {{"1 ^XX 2 ^XX ^XX", {{0, "1a"}}, {0, 1}}, {"M-Z", {}, ANYWHERE}},
     {{"a.txt", "1a\n"}, {"b.txt", "2b\n"}, {"c.txt", "c\n"}},
     true},
    {"GotoLineFromTheCommandLineThenByPrompt",
     {{"f", "l1\nl2\nl3\nl4\n"}},
     {"-g3", "f"},
     {{"", {{0, "l1"}}, {2, 0}},
      {"M-G", {{23, "Line to GOTO:"}}, ANYWHERE},
      {"1 RET", {{0, "l1"}}, {0, 0}},
      {"M-4 M-G", {{0, "l1"}}, {3, 0}}},
     {}},
    {"IncrementalSearchTypedRepeatedAndUndone",
     {{"f", "xabcx yabc\nabc\n"}},
     {"f"},
     {{"^XS", {{23, "ISearch:  []<META>:"}}, ANYWHERE},
      {"a b c", {{23, "ISearch:  []<META>: abc"}}, {0, 4}},
      {"^S", {{23, "ISearch:  []<META>: abc"}}, {0, 10}},
      {"ESC", {{23, ""}}, {0, 10}},
      {"M-< ^XS a b z", {{23, "ISearch:  [abc]<META>: abz"}}, ANYWHERE},
      // The undo replays the keys left from the start: the prompt shows the old text.
      {"DEL", {{23, "ISearch:  [abc]<META>: ab"}}, ANYWHERE},
      // A control key ends the search and then runs as a command.
      {"^F", {{23, ""}}, {0, 4}},
      {"^XS ^S", {{23, "ISearch:  [ab]<META>: ab"}}, ANYWHERE},
      {"ESC", {{23, ""}}, {0, 9}},
      {"^XS q", {{23, "ISearch:  [ab]<META>: q"}}, ANYWHERE},
      {"^G", {{23, "[search failed]"}}, {0, 9}}},
     {}},
    {"WindowsSplitNumberedAndDeleted",
     {{"f", "l1\nl2\nl3\nl4\nl5\n"}},
     {"f"},
     {{"^X0", {{23, "Can not delete this window"}}, {0, 0}},
      {"^X^Z", {{23, "Only one window"}}, {0, 0}},
      {"^X2 ^X2",
       {{4, modeline(false, "f", "f")},
        {10, modeline(false, "f", "f", false)},
        {22, modeline(false, "f", "f", false)}},
       {0, 0}},
      {"M-3 ^XO",
       {{4, modeline(false, "f", "f", false)}, {22, modeline(false, "f", "f")}},
       {11, 0}},
      {"M-4 ^XO", {{23, "Window number out of range"}}, {11, 0}},
      {"^XP ^N", {{10, modeline(false, "f", "f")}}, {6, 0}},
      {"M-x save-window RET ^XO ^XO", {{4, modeline(false, "f", "f")}}, {0, 0}},
      {"M-x restore-window RET", {{10, modeline(false, "f", "f")}}, {6, 0}},
      {"^XP ^X1", {{0, "l1"}, {22, modeline(false, "f", "f")}}, {0, 0}},
      {"M-x restore-window RET", {{23, "[No such window exists]"}}, {0, 0}}},
     {}},
    {"CModeIndentsAndMatchesBraces",
     {},
     {},
     {{"^XM CMODE RET", {{22, modeline(false, "main", "", true, "CMODE")}}, {0, 0}},
      {typed("if (x) {") + " RET", {{0, "if (x) {"}}, {1, 8}},
      {"f ; RET", {{1, "        f;"}}, {2, 8}},
      {"}", {{2, "}"}}, {2, 1}},
      {"^X^W c.c RET", {{23, "[Wrote 3 lines]"}}, ANYWHERE}},
     {{"c.c", "if (x) {\n\tf;\n}\n"}}},
    // The character code is written in upper-case hexadecimal.
    {"PositionAtTheEndAndOnALetter",
     {{"f", "z123456789\n0123456789\n0123456789\n"}},
     {"f"},
     {{"^X=", {{23, "Line 1/4 Col 0/10 Char 0/33 (0%) char = 0x7A"}}, {0, 0}},
      {"M-> ^X=", {{23, "Line 4/4 Col 0/0 Char 33/33 (100%) char = 0xA"}}, {3, 0}}},
     {}},
    {"SoftTabsTransposeAndDetab",
     {},
     {},
     {{"M-4 TAB ab TAB", {{0, "ab"}}, {0, 4}},
      {"TAB x", {{0, "ab      x"}}, {0, 9}},
      {"M-0 TAB TAB y", {{0, "ab      x       y"}}, {0, 17}},
      // At the end of a line the two characters before dot change places.
      {"^T", {{0, "ab      xy"}}, {0, 16}},
      {"^T", {{0, "ab      x       y"}}, {0, 17}},
      // Elsewhere the character before dot and the one at dot change places.
      {"^B ^B ^T", {{0, "ab              xy"}}, {0, 16}},
      {"^X^D", {{0, "ab              xy"}}, {1, 0}},
      {"^X^W t.txt RET", {{23, "[Wrote 1 line]"}}, ANYWHERE}},
     {{"t.txt", "ab              xy\n"}}},
    {"KillsAppendAndYankBack",
     {{"f", "one\ntwo\nthree\nfour\n"}},
     {"f"},
     {{"M-2 ^K", {{0, "three"}}, {0, 0}},
      {"^E M-0 ^K", {{0, ""}, {1, "four"}}, {0, 0}},
      {"^N M-2 ^D M-2 ^D", {{1, ""}}, {1, 0}},
      {"^Y", {{1, "four"}}, {1, 4}},
      {"M-< ^Y", {{0, "four"}, {1, "four"}}, {0, 4}},
      // A meta minus alone is an argument of 0, which kills back to the line start.
      {"^U -", {{23, "Arg: -1"}}, ANYWHERE},
      {"^K", {{0, "four"}, {23, "neg kill"}}, {0, 4}},
      {"M-- ^K", {{0, ""}, {1, "four"}}, {0, 0}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, ANYWHERE}},
     {{"f", "\nfour\n"}}},
    {"LongLineDotAtColumnSeventyNine",
     {{"f", digits(100) + "\n"}},
     {"f"},
     {{"M-7 9 ^F", {{0, "$" + digits(100).substr(74)}}, {0, 6}},
      {"^B", {{0, digits(79) + "$"}}, {0, 78}},
      // A tab keeps its stop at a multiple of 8 of the line's own columns.
      {"^E ^B TAB", {{0, "$" + digits(100).substr(74, 25) + "     9"}}, {0, 31}}},
     {}},
    {"ControlCharactersShownWithCarets",
     {{"f", "a\x1b"
            "b\x01\n"}},
     {"f"},
     {{"^E", {{0, "a^[b^A"}}, {0, 6}}, {"^B ^B", {{0, "a^[b^A"}}, {0, 3}}},
     {}},
    {"CommandFileLoopsAndBranches",
     {{"loop.rc", "set %i 3\n!while &gre %i 0\n  insert-string %i\n  set %i &sub %i 1\n!endwhile\n"
                  "!if &equ 1 2\n  insert-string no\n!else\n  insert-string yes\n!endif\n"},
      {"stop.rc", "insert-string A\nend-of-file\nforward-character\ninsert-string B\n"}},
     {},
     {{"M-x execute-file RET loop.rc RET", {{0, "321yes"}}, {0, 6}},
      // A failing line stops the file; its buffer stays, dot on that line.
      {"M-x execute-file RET stop.rc RET", {{0, "321yesA"}, {1, ""}}, {1, 0}},
      {"^XB stop.rc RET", {{0, "insert-string A"}, {2, "forward-character"}}, {2, 0}}},
     {}},
    {"ViewSwitchThenCrLfWithoutALastLineEnd",
     {{"a.txt", "a\r\nb"}, {"e.txt", ""}},
     {"-v", "a.txt"},
     {{"", {{0, "a"}, {1, "b"}, {22, modeline(false, "a.txt", "a.txt", true, "VIEW")}}, {0, 0}},
      {"^O", {{23, "[Key illegal in VIEW mode]"}}, {0, 0}},
      {"M-x delete-mode RET VIEW RET ^E x ^X^S", {{0, "ax"}, {23, "[Wrote 2 lines]"}}, {0, 2}},
      {"^X^F e.txt RET", {{22, modeline(false, "e.txt", "e.txt")}}, {0, 0}},
      {"^X^W e2.txt RET", {{23, "[Wrote 0 lines]"}}, {0, 0}}},
     {{"a.txt", "ax\r\nb\r\n"}, {"e2.txt", ""}}},
    {"PipeOutputInAReadOnlyWindow",
     {{"f", "text\n"}},
     {"f"},
     {{"^X@", {{23, "@"}}, ANYWHERE},
      {typed("echo hi") + " RET",
       {{0, "hi"}, {11, "text"}, {22, modeline(false, "f", "f", false)}},
       {0, 0}},
      {"x", {{0, "hi"}, {23, "[Key illegal in VIEW mode]"}}, {0, 0}},
      {"^XO x ^X^S", {{11, "xtext"}, {23, "[Wrote 1 line]"}}, {11, 1}}},
     {{"f", "xtext\n"}}},
    {"FilterOfAChangedBufferAsksToDiscard",
     {{"f", "b\na\n"}},
     {"f"},
     {{"x ^X# sort RET", {{23, "Discard changes [y/n]?"}}, ANYWHERE},
      {"y", {{0, "a"}, {1, "xb"}, {22, modeline(true, "f", "f")}}, {0, 0}},
      {"^X^S", {{23, "[Wrote 2 lines]"}}, ANYWHERE}},
     {{"f", "a\nxb\n"}}},
    {"FilterOnAViewBufferRefused",
     {{"f", "b\na\n"}},
     {"-v", "f"},
     {{"^X#", {{0, "b"}, {23, "[Key illegal in VIEW mode]"}}, {0, 0}}},
     {{"f", "b\na\n"}}},
    // A resize while a reply is being typed: the reply goes on and is used.
    {"ResizedDuringAPrompt",
     {{"f", "text\n"}},
     {"f"},
     {{"^X^W ne", {{23, "Write file: ne"}}, ANYWHERE},
      {"", {{28, modeline(false, "f", "f", true, "", 100)}}, ANYWHERE, {30, 100}},
      {"w RET",
       {{28, modeline(false, "f", "new", true, "", 100)}, {29, "[Wrote 1 line]"}},
       {0, 0}}},
     {{"new", "text\n"}}},
    {"MacroHoldingASearchReply",
     {{"f", "a1 a2 a3 a4\n"}},
     {"f"},
     {{"^X( ^S a ESC X ^X)", {{0, "aX1 a2 a3 a4"}, {23, "[End macro]"}}, {0, 2}},
      {"M-2 ^XE", {{0, "aX1 aX2 aX3 a4"}}, {0, 10}},
      {"^X( Y ^G", {{0, "aX1 aX2 aXY3 a4"}, {23, "[Aborted]"}}, ANYWHERE},
      {"^X)", {{23, "%Macro not active"}}, ANYWHERE}},
     {}},
    // Recording stops by itself at the 255th key.
    {"MacroFullAfter255Keys",
     {},
     {},
     {{"^X(", {{23, "[Start macro]"}}, {0, 0}},
      {std::string(300, 'a'), {{0, "$" + std::string(34, 'a')}}, {0, 35}},
      {"^X)", {{23, "%Macro not active"}}, ANYWHERE},
      {"^XE ^X=", {{23, "Line 1/2 Col 555/555 Char 555/556 (99%) char = 0xA"}}, ANYWHERE}},
     {}},
    {"ModesShownInBitOrder",
     {},
     {},
     {{"^XM OVER RET ^XM wrap RET ^XM EXACT RET",
       {{22, modeline(false, "main", "", true, "WRAP EXACT OVER")}},
       {0, 0}},
      {"^XM frob RET", {{23, "No such mode!"}}, ANYWHERE},
      {"^X^M OVER RET", {{22, modeline(false, "main", "", true, "WRAP EXACT")}}, {0, 0}}},
     {}},
    {"ReplacementsCountedAndCased",
     {{"f", "qqq\nbXb\nACD\n50% off\n"}},
     {"f"},
     // A replacement holding the pattern is not searched again.
     {{"M-R q ESC qq ESC", {{0, "qqqqqq"}, {23, "3 substitutions"}}, {0, 6}},
      // An empty reply keeps the replacement shown between the brackets.
      {"M-R b ESC", {{23, "with [qq]<META>:"}}, ANYWHERE},
      {"ESC", {{1, "qqXqq"}, {23, "2 substitutions"}}, {1, 5}},
      {"M-< M-2 M-R q ESC b ESC", {{0, "bbqqqq"}, {23, "2 substitutions"}}, {0, 2}},
      // Without EXACT the case of letters does not matter; with it, it does.
      {"^S acd ESC", {{2, "ACD"}}, {2, 3}},
      {"M-< ^XM EXACT RET ^S ACd ESC", {{23, "Not found"}}, {0, 0}},
      {"^R ESC", {{23, "Not found"}}, {0, 0}},
      {"^S 50% ESC", {{3, "50% off"}}, {3, 3}},
      {"^S", {{23, "Search [50%]<META>:"}}, ANYWHERE},
      {"^G", {{23, "[Aborted]"}}, {3, 3}}},
     {}},
    // A window shrunk below its dot is framed again with dot in its middle row.
    {"ShrunkBelowDotThenRedrawnAtRows",
     {{"f", numbered(30)}},
     {"f"},
     {{"M-1 5 ^N", {{15, "l15"}}, {15, 0}},
      {"", {{0, "l10"}, {5, "l15"}, {10, modeline(false, "f", "f")}}, {5, 0}, {12, 80}},
      // With an argument, clear-and-redraw centres dot; redraw-display puts it on row n.
      {"M-1 M-^L", {{0, "l15"}}, {0, 0}},
      {"M-1 ^L", {{0, "l10"}, {5, "l15"}}, {5, 0}},
      {"M-- 1 M-^L", {{0, "l6"}, {9, "l15"}}, {9, 0}},
      {"",
       {{0, "l6"}, {9, "l15"}, {21, "l27"}, {22, modeline(false, "f", "f")}},
       {9, 0},
       {24, 80}}},
     {}},
    // Only the dot row of the current window is scrolled sideways.
    {"LongLineInTwoWindows",
     {{"f", digits(100) + "\n"}},
     {"f"},
     {{"^X2 ^E", {{0, "$" + digits(100).substr(74)}, {11, digits(79) + "$"}}, {0, 27}},
      {"^XO", {{0, digits(79) + "$"}, {11, digits(79) + "$"}}, {11, 0}},
      {"^E ^XP", {{0, "$" + digits(100).substr(74)}, {11, digits(79) + "$"}}, {0, 27}},
      // 100 columns: a margin of 10; the whole line fits in the other window.
      {"",
       {{0, "$" + digits(100).substr(92)},
        {10, modeline(false, "f", "f", true, "", 100)},
        {11, digits(100)}},
       {0, 9},
       {24, 100}}},
     {}},
    // A save that cannot be done keeps the editor running with the buffer changed.
    {"QuickExitStaysWhenASaveFails",
     {{"ok.txt", "ok\n"}},
     {"ok.txt"},
     {{"x ^XN", {{23, "Name:"}}, ANYWHERE},
      {"nodir/x RET", {{22, modeline(true, "ok.txt", "nodir/x")}}, {0, 1}},
      {"M-Z",
       {{-1, "Cannot open file for writing"}, {22, modeline(true, "ok.txt", "nodir/x")}},
       {0, 1}},
      {"^XN ok.txt RET M-Z", {}, ANYWHERE}},
     {{"ok.txt", "xok\n"}},
     true},
    // Setting the interval leaves the count running; the count is set as well.
    {"AutomaticSaveAfterTheSetCount",
     {{"quorl.rc", "set $asave 3\nset $acount 3\nadd-global-mode ASAVE\n"}, {"f", "t\n"}},
     {"f"},
     {{"a b", {{0, "abt"}, {22, modeline(true, "f", "f", true, "ASAVE")}}, {0, 2}},
      {"c",
       {{0, "abct"}, {22, modeline(false, "f", "f", true, "ASAVE")}, {23, "[Wrote 1 line]"}},
       {0, 3}},
      {"d", {{0, "abcdt"}, {22, modeline(true, "f", "f", true, "ASAVE")}}, {0, 4}}},
     {{"f", "abct\n"}}},
};

void PrintTo(const Story &c, std::ostream *os) {
    *os << c.name;
}

class StorySessions : public ::testing::TestWithParam<Story> {};

TEST_P(StorySessions, Run) {
    const Story &c = GetParam();
    e2e::HomeSession h(c.files, c.args);
    e2e::Session &s = h.s;
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    for (const Beat &b : c.beats) {
        if (b.size != std::make_pair(0, 0)) s.resize(b.size.first, b.size.second);
        e2e::runsteps(s, {{b.keys, b.rows, b.cursor}});
        if (::testing::Test::HasFailure()) break;
    }
    if (c.exits) {
        EXPECT_TRUE(s.wait_exit()) << s.screen();
    }
    for (const auto &[name, bytes] : c.written) EXPECT_EQ(h.home.readfile(name), bytes) << name;
    if (c.exits) {
        e2e::expectrestored(s);
    } else {
        e2e::expectrunning(s);
    }
}

INSTANTIATE_TEST_SUITE_P(Story, StorySessions, ::testing::ValuesIn(stories), CaseName());

} // namespace
