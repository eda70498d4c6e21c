// What a user sees of the everyday commands in a real terminal, case by case: the file
// commands and their messages, the buffer list and the buffer commands, the layouts
// the window commands leave, prompt editing, the position report and the mode
// commands, overwrite and automatic saving, searching and query replacing, command
// files with their directive errors, and the values of the macro language's variables
// and functions written out by a start-up file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::ANYWHERE;
using e2e::modeline;

// The bytes of the file name in dir, or "<missing>" when there is none.
std::string contents(const ScratchDir &dir, const std::string &name) {
    // The marker lets a table entry tell an absent file from an empty one, so "missing" can be
    // expected as "<missing>" after a read that only reported a new file. A file whose bytes are
    // exactly that marker would look absent. StartUpFileWritesTheValues also polls with this until
    // the editor has created its output.
    return std::filesystem::exists(dir.path(name)) ? dir.readfile(name) : "<missing>";
}

// The lines "1" to "n", each ended by a line end.
std::string numbered(int n) {
    std::string s;
    // In the lower-half split case, fifteen lines down from "1" is "16". The lower window then
    // starts at "12" on row 11, so dot is expected on row 11 + 4 = 15.
    for (int i = 1; i <= n; ++i) s += std::to_string(i) + "\n";
    return s;
}

// A command file that binds nop to every FN and M-FN key with a printable letter, more
// keys than the binding table has free slots for.
std::string bindings() {
    // The BindingTableFull case depends on the exact shape of this text. There are 94 letters for
    // each of two prefixes, so 188 lines, and the report says 189 because it counts the empty end.
    // FN lines are 20 bytes with their line end and M-FN lines are 22, giving 94 * 20 + 94 * 22 =
    // 3948 bytes. The failing line is 137, which starts at byte 94 * 20 + 42 * 22 = 2804.
    std::string s;
    // All FN lines come before the M-FN lines. Swapping the prefixes or changing the range of
    // letters moves the line and byte at which the table fills, and the expected position report
    // with it. The range starts after the space, which separates words in a command line, and ends
    // before DEL.
    for (const char *prefix : {"FN", "M-FN"})
        for (int c = 0x21; c < 0x7f; ++c)
            s += "bind-to-key nop " + std::string(prefix) + char(c) + "\n";
    return s;
}

// One editor session: what is on disk, how the editor is started, what is typed and seen, and what
// is on disk afterwards. Entries are filled in by position, so a new field in the middle shifts
// every initialiser. The unnamed namespace keeps this type apart from the differently laid out
// SessionCase of the other session tests.
struct SessionCase {
    // Names must be unique within the table and use letters, digits or underscores, because gtest
    // accepts nothing else in the name of a parameterised test. PrintTo shows this name in failure
    // messages.
    const char *name;
    // A name may include a directory, as in "sub/t.txt" beside "t.txt", which makes two files
    // compete for one buffer name. An entry called quorl.rc is run by the editor as it starts, so
    // add one only where the case is about that.
    Files files;                   // written to the working directory, which is also HOME
    // Options stand before the file names, as in "-g0", "-v", "a/n.txt", "b/n.txt", and '@' names
    // a command file to run at the start. With an empty list the session begins in the buffer
    // "main".
    std::vector<std::string> args; // after the program name
    // Steps share one session, so each starts from the text, dot, windows and messages left by the
    // one before. Inserting or removing a step can change what all later ones should show. Digits
    // after a meta digit extend the argument: "M-1 5 ^N" moves 15 lines and "M-- 9 9" gives -99. A
    // step without keys checks the screen as it stands, and ANYWHERE leaves the cursor unchecked.
    std::vector<e2e::Step> steps;
    // This catches what the screen can't show. In SaveOfAnUnchangedBufferWritesNothing a shell
    // command rewrites t.txt while the buffer still holds "alpha"; finding "changed" on disk at
    // the end proves that the save left the file alone. An empty list checks no files.
    Files after; // files and their bytes at the end
};

// The shared strings have to be defined above the table. Objects like these are initialised in the
// order they appear in the file, and the table copies them while it is being built. The two lines
// here are also what "[Wrote 2 lines]" counts.
const std::string NOTES = "one\ntwo\n";
const std::string TENS = "0123456789\n0123456789\n0123456789\n";
// The pattern abc occurs four times: twice on the first line and once on each of the others. A
// search with argument 3 therefore stops after the match on row 1, and one with argument 5 fails
// with dot left after the fourth match, on row 2. Query replace reports 4 substitutions, counting
// the one answered with y before the rest were done by "!".
const std::string RSEARCH = "abc one abc\nabc two\nabc\n";

// Spacing counts in the rows expected below this heading. The size is right-aligned and ends in
// column 19, the buffer name starts in column 21 and the file name in column 32.
const std::string LISTHEAD = "AC MODES        Size Buffer        File";
// The length of this line matters too, because the list can contain an entry for its own buffer.
// See the sum at the next constant.
const std::string LISTRULE = "-- -----        ---- ------        ----";
// With no global mode on, this row has only dots; the -v case still expects it, as that option
// marks the buffers and not the global modes. In BufferListOrderAndCommands the list's own entry
// gives the size reached when that entry was written. The heading and rule take 40 bytes each with
// their line ends, this row 34 and the entry for B 23, so the size is 137. A change to any of
// these texts changes that number.
const std::string GLOBALS = "   .........         Global Modes";

// Every entry gets its own editor and directory, so entries can be moved or added freely. Expected
// rows assume a screen of 24 rows by 80 columns: text on 0 to 21, the mode line on 22 and messages
// on 23. A first split puts the upper mode line on row 10, leaving 10 text rows above it and 11
// below. In the keyboard macro case 300 letters are typed but only 255 are kept, so one replay
// brings the line to 300 + 255 = 555 columns.
const SessionCase cases[] = {
    // File commands and their messages.
    {"ReadWriteAndInsertMessages",
     {{"a.txt", NOTES}, {"one.txt", "x\n"}, {"empty.txt", ""}},
     {"a.txt"},
     {{"^X^W", {{23, "Write file:"}}, {23, 12}},
      {"out.txt RET", {{22, modeline(false, "a.txt", "out.txt")}, {23, "[Wrote 2 lines]"}}, {0, 0}},
      {"^X^R one.txt RET",
       {{0, "x"}, {22, modeline(false, "a.txt", "one.txt")}, {23, "[Read 1 line]"}},
       {0, 0}},
      {"^X^W single RET",
       {{22, modeline(false, "a.txt", "single")}, {23, "[Wrote 1 line]"}},
       ANYWHERE},
      {"^X^R empty.txt RET",
       {{0, ""}, {22, modeline(false, "a.txt", "empty.txt")}, {23, "[Read 0 line]"}},
       ANYWHERE},
      {"^X^R missing RET",
       {{22, modeline(false, "a.txt", "missing")}, {23, "[New file]"}},
       ANYWHERE},
      {"^X^I nofile RET",
       {{22, modeline(true, "a.txt", "missing")}, {23, "[No such file]"}},
       ANYWHERE},
      {"^X^W zero RET",
       {{22, modeline(false, "a.txt", "zero")}, {23, "[Wrote 0 lines]"}},
       ANYWHERE}},
     {{"out.txt", NOTES}, {"single", "x\n"}, {"zero", ""}, {"missing", "<missing>"}}},
    {"InsertFileGoesAboveDotWithTheMarkOnIt",
     {{"b.txt", "A\nB\n"}, {"a.txt", NOTES}},
     {"b.txt"},
     {{"^X^I a.txt RET", {{0, "A"}, {1, "B"}, {23, "[Inserted 2 lines]"}}, {0, 0}},
      {"^X^X", {{0, "one"}, {1, "two"}, {2, "A"}, {3, "B"}}, {0, 0}},
      {"^X^X", {{0, "one"}}, {2, 0}},
      {"^X^S", {{23, "[Wrote 4 lines]"}}, {2, 0}}},
     {{"b.txt", "one\ntwo\nA\nB\n"}}},
    {"FindFileOfAnOpenFileAndABufferNameInUse",
     {{"t.txt", "alpha\n"}, {"sub/t.txt", "other\n"}},
     {"t.txt"},
     {{"^X^F t.txt RET", {{0, "alpha"}, {23, "[Old buffer]"}}, {0, 0}},
      {"^X^F sub/t.txt RET", {{23, "Buffer name:"}}, {23, 13}},
      {"t2 RET",
       {{0, "other"}, {22, modeline(false, "t2", "sub/t.txt")}, {23, "[Read 1 line]"}},
       {0, 0}},
      {"^X^B",
       {{10, modeline(false, "t2", "sub/t.txt")},
        {11, LISTHEAD},
        {12, LISTRULE},
        {13, GLOBALS},
        {14, "@  .........       6 t.txt      t.txt"},
        {15, "@  .........       6 t2         sub/t.txt"},
        {16, ""},
        {22, modeline(false, "[List]", "", false)}},
       {0, 0}}},
     {}},
    {"FindFileAnsweredWithReturnReusesTheBuffer",
     {{"t.txt", "alpha\n"}, {"sub/t.txt", "other\n"}},
     {"t.txt"},
     {{"^X^F sub/t.txt RET", {{23, "Buffer name:"}}, {23, 13}},
      {"RET",
       {{0, "other"}, {22, modeline(false, "t.txt", "sub/t.txt")}, {23, "[Read 1 line]"}},
       {0, 0}}},
     {}},
    {"ViewFileRefusesTyping",
     {{"t.txt", "alpha\n"}},
     {},
     {{"^X^V t.txt RET",
       {{0, "alpha"}, {22, modeline(false, "t.txt", "t.txt", true, "VIEW")}},
       {0, 0}},
      {"x", {{0, "alpha"}, {23, "[Key illegal in VIEW mode]"}}, {0, 0}},
      {"^X^S", {{23, "[Key illegal in VIEW mode]"}}, {0, 0}}},
     {{"t.txt", "alpha\n"}}},
    {"SaveOfAnUnchangedBufferWritesNothing",
     {{"t.txt", "alpha\n"}},
     {"t.txt"},
     {{"^X! echo SPC changed SPC > SPC t.txt RET", {{2, "[End]"}}, ANYWHERE},
      {"SPC", {{0, "alpha"}, {23, ""}}, {0, 0}},
      {"^X^S ^X=", {{23, "Line 1/2 Col 0/5 Char 0/6 (0%) char = 0x61"}}, {0, 0}}},
     {{"t.txt", "changed\n"}}},
    {"LineEndsKeptOnWriteBack",
     {{"crlf.txt", "a\r\nb\r\n"}, {"mixed.txt", "x\r\ny\n"}, {"nolf.txt", "nolf"}},
     {"crlf.txt"},
     {{"", {{0, "a"}, {1, "b"}, {2, ""}}, {0, 0}},
      {"x ^X^S", {{23, "[Wrote 2 lines]"}}, {0, 1}},
      {"^X^F mixed.txt RET", {{0, "x^M"}, {1, "y"}}, {0, 0}},
      {"z ^X^S", {{23, "[Wrote 2 lines]"}}, {0, 1}},
      {"^X^F nolf.txt RET", {{0, "nolf"}, {23, "[Read 1 line]"}}, {0, 0}},
      {"^X^W nolf2.txt RET", {{23, "[Wrote 1 line]"}}, {0, 0}}},
     {{"crlf.txt", "xa\r\nb\r\n"}, {"mixed.txt", "zx\r\ny\n"}, {"nolf2.txt", "nolf\n"}}},
    {"RestrictedModeRefusesFileAndShellCommands",
     {{"t.txt", "alpha\n"}},
     {"-r", "t.txt"},
     {{"^X^F", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^X^R", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^X^I", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^X^V", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^X^W", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^XN", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^X!", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^X@", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^X#", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"^XC", {{23, "[That command is RESTRICTED]"}}, {0, 0}},
      {"x ^X^S", {{0, "xalpha"}, {23, "[Wrote 1 line]"}}, {0, 1}}},
     {{"t.txt", "xalpha\n"}}},
    {"ViewSwitchAndBogusGoto",
     {{"a/n.txt", "A\n"}, {"b/n.txt", "B\n"}},
     {"-g0", "-v", "a/n.txt", "b/n.txt"},
     {{"",
       {{0, "A"},
        {22, modeline(false, "n.txt", "a/n.txt", true, "VIEW")},
        {23, "[Bogus goto argument]"}},
       {0, 0}},
      {"x", {{23, "[Key illegal in VIEW mode]"}}, {0, 0}},
      {"^X^B",
       {{13, GLOBALS},
        {14, "@  ....V....       2 n.txt      a/n.txt"},
        {15, "   ....V....       0 n.txt0     b/n.txt"},
        {16, ""}},
       {0, 0}},
      {"^XX", {{0, "B"}, {22, modeline(false, "[List]", "", false)}}, {0, 0}}},
     {}},
    // The buffer list and the buffer commands.
    {"BufferListOrderAndCommands",
     {},
     {},
     {{"^XB", {{23, "Use buffer:"}}, {23, 12}},
      {"b RET", {{22, modeline(false, "b")}}, {0, 0}},
      {"^XB a RET ^XB B RET", {{22, modeline(false, "B")}}, {0, 0}},
      {"^XK", {{23, "Kill buffer:"}}, {23, 13}},
      {"B RET", {{23, "Buffer is being displayed"}}, {0, 0}},
      {"^XK zz RET", {{23, ""}}, {0, 0}},
      {"M-1 ^X^B",
       {{10, modeline(false, "B")},
        {11, LISTHEAD},
        {12, LISTRULE},
        {13, GLOBALS},
        {14, "@  .........       0 B"},
        {15, "@  .........     137 [List]"},
        {16, "@  .........       0 a"},
        {17, "@  .........       0 b"},
        {18, "@  .........       0 main"},
        {19, ""}},
       {0, 0}},
      {"M-3 ^XX", {{10, modeline(false, "main")}}, {0, 0}},
      {"^XX", {{10, modeline(false, "B")}}, {0, 0}},
      {"M-^N", {{23, "Change buffer name to:"}}, {23, 23}},
      {"a RET", {{23, "Change buffer name to:"}}, {23, 23}},
      {"newn RET", {{10, modeline(false, "newn")}, {23, ""}}, {0, 0}}},
     {}},
    {"SelectedBufferKeepsItsDot",
     {},
     {},
     {{"abc RET def", {{1, "def"}}, {1, 3}},
      {"^XB other RET", {{0, ""}, {22, modeline(false, "other")}}, {0, 0}},
      {"xy ^XB main RET", {{0, "abc"}, {1, "def"}, {22, modeline(true, "main")}}, {1, 3}}},
     {}},
    // Window layouts.
    {"SplitWithDotInTheUpperHalf",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"M-5 ^N ^X2",
       {{0, "1"},
        {9, "10"},
        {10, modeline(false, "n.txt", "n.txt")},
        {11, "1"},
        {21, "11"},
        {22, modeline(false, "n.txt", "n.txt", false)}},
       {5, 0}}},
     {}},
    {"SplitWithDotInTheLowerHalf",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"M-1 5 ^N ^X2",
       {{0, "12"},
        {9, "21"},
        {10, modeline(false, "n.txt", "n.txt", false)},
        {11, "12"},
        {21, "22"},
        {22, modeline(false, "n.txt", "n.txt")}},
       {15, 0}}},
     {}},
    {"SplitWithDotOnTheNewModeLineRow",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"M-1 0 ^N ^X2",
       {{0, "2"}, {9, "11"}, {10, modeline(false, "n.txt", "n.txt")}, {11, "2"}},
       {9, 0}}},
     {}},
    {"SplitWithArgumentChoosesTheHalf",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"M-2 ^X2",
       {{10, modeline(false, "n.txt", "n.txt", false)}, {22, modeline(false, "n.txt", "n.txt")}},
       {11, 0}},
      {"^X1 M-1 5 ^N M-1 ^X2",
       {{10, modeline(false, "n.txt", "n.txt")}, {22, modeline(false, "n.txt", "n.txt", false)}},
       ANYWHERE}},
     {}},
    {"WindowCommandMessages",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"^X0", {{23, "Can not delete this window"}}, {0, 0}},
      {"^XZ", {{23, "Only one window"}}, {0, 0}},
      {"^X2 ^X2 ^X2",
       {{0, "1"},
        {1, modeline(false, "n.txt", "n.txt")},
        {2, "1"},
        {4, modeline(false, "n.txt", "n.txt", false)},
        {10, modeline(false, "n.txt", "n.txt", false)},
        {22, modeline(false, "n.txt", "n.txt", false)}},
       {0, 0}},
      {"^X2", {{23, "Cannot split a 1 line window"}}, {0, 0}},
      {"M-2 ^XZ", {{23, "Impossible change"}}, {0, 0}},
      {"M-1 ^XZ",
       {{0, "1"},
        {1, "2"},
        {2, modeline(false, "n.txt", "n.txt")},
        {3, "1"},
        {4, modeline(false, "n.txt", "n.txt", false)}},
       {0, 0}},
      {"M-5 ^XO", {{23, "Window number out of range"}}, {0, 0}},
      {"M-- 1 ^XO", {{23, "Arg: -1"}}, {11, 0}},
      {"M-2 ^XO", {{23, "Arg: 2"}}, {3, 0}},
      {"M-1 ^XP", {{23, "Arg: 1"}}, {11, 0}},
      {"^XO", {{2, modeline(false, "n.txt", "n.txt")}}, {0, 0}}},
     {}},
    {"DeleteWindowGivesTheRowsToTheNeighbour",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"^X2 ^X0",
       {{0, "1"}, {10, "11"}, {11, "12"}, {22, modeline(false, "n.txt", "n.txt")}},
       {0, 0}},
      {"M-3 ^N ^X2 ^XO ^X0",
       {{0, "1"}, {10, "11"}, {22, modeline(false, "n.txt", "n.txt")}},
       {3, 0}}},
     {}},
    {"SaveAndRestoreWindow",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"^X2 M-x save-window RET ^XO", {{22, modeline(false, "n.txt", "n.txt")}}, {11, 0}},
      {"M-x restore-window RET", {{10, modeline(false, "n.txt", "n.txt")}}, {0, 0}},
      {"^X0 M-x restore-window RET",
       {{22, modeline(false, "n.txt", "n.txt")}, {23, "[No such window exists]"}},
       {0, 0}}},
     {}},
    {"ScrollThenOnlyWindowThenResize",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"^X2 ^XO M-5 ^X^N", {{11, "6"}, {12, "7"}}, {16, 0}},
      {"^X1", {{0, "1"}, {10, "11"}, {22, modeline(false, "n.txt", "n.txt")}}, {10, 0}},
      {"^X2 M-5 ^XW",
       {{0, "9"},
        {4, "13"},
        {5, modeline(false, "n.txt", "n.txt")},
        {6, "1"},
        {22, modeline(false, "n.txt", "n.txt", false)}},
       {2, 0}}},
     {}},
    {"ScreenSizeAndWidth",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"M-2 M-^S", {{23, "%Screen size out of range"}}, {0, 0}},
      {"M-2 6 M-^S", {{23, "%Screen size out of range"}}, {0, 0}},
      {"M-2 3 M-^S", {{20, "21"}, {21, modeline(false, "n.txt", "n.txt")}, {22, ""}}, {0, 0}},
      {"M-^S", {{21, "22"}, {22, modeline(false, "n.txt", "n.txt")}}, {0, 0}},
      {"M-9 M-^T", {{23, "%Screen width out of range"}}, {0, 0}},
      {"M-5 0 M-^T", {{22, modeline(false, "n.txt", "n.txt", true, "", 50)}}, {0, 0}}},
     {}},
    // Prompt editing.
    {"SearchPromptEditing",
     {{"t.txt", "alpha beta\ngamma\n"}},
     {"t.txt"},
     {{"^S ab RET cd", {{23, "Search []<META>: ab<NL>cd"}}, {23, 25}},
      {"DEL DEL", {{23, "Search []<META>: ab<NL>"}}, {23, 23}},
      {"DEL", {{23, "Search []<META>: ab"}}, {23, 19}},
      {"^Q ^G ^Q RET", {{23, "Search []<META>: ab^G<NL>"}}, {23, 25}},
      {"DEL DEL", {{23, "Search []<META>: ab"}}, {23, 19}},
      {"^U", {{23, "Search []<META>:"}}, {23, 17}},
      {"^G", {{23, "[Aborted]"}}, {0, 0}}},
     {}},
    {"GotoLinePrompt",
     {{"t.txt", TENS}},
     {"t.txt"},
     {{"M-G", {{23, "Line to GOTO:"}}, {23, 14}},
      {"RET", {{23, "[Aborted]"}}, {0, 0}},
      {"M-G 2x RET", {{23, ""}}, {0, 0}},
      {"M-G SPC +2 RET", {{23, ""}}, {1, 0}},
      {"M-9 M-G", {{23, "Arg: 9"}}, {3, 0}},
      {"M-G ^G", {{23, "[Aborted]"}}, {3, 0}}},
     {}},
    // Messages of the position, mark, mode and message commands.
    {"PositionReports",
     {{"p.txt", TENS}},
     {},
     {{"^X=", {{23, "Line 1/1 Col 0/0 Char 0/0 (0%) char = 0xA"}}, {0, 0}},
      {"^X^F p.txt RET M-> ^X=", {{23, "Line 4/4 Col 0/0 Char 33/33 (100%) char = 0xA"}}, {3, 0}},
      {"M-< ^F ^F ^F ^X=", {{23, "Line 1/4 Col 3/10 Char 3/33 (9%) char = 0x33"}}, {0, 3}}},
     {}},
    {"MarkMessages",
     {{"p.txt", TENS}},
     {"p.txt"},
     {{"^X^X", {{23, "No mark in this window"}}, {0, 0}},
      {"^W", {{23, "No mark set in this window"}}, {0, 0}},
      {"M-SPC", {{23, "[Mark set]"}}, {0, 0}},
      {"^N ^F ^X^X", {{23, ""}}, {0, 0}},
      {"^X^X", {{23, ""}}, {1, 1}}},
     {}},
    {"MessageAndFillColumn",
     {},
     {},
     {{"M-x write-message RET", {{23, "Message to write:"}}, {23, 18}},
      {"50%d SPC off RET", {{23, "50%d off"}}, {0, 0}},
      {"^XF", {{23, "[Fill column is 1]"}}, {0, 0}},
      {"M-7 ^XF", {{23, "[Fill column is 7]"}}, {0, 0}}},
     {}},
    {"ModePromptsAndGlobalModes",
     {},
     {},
     {{"^XM", {{23, "Mode to add:"}}, {23, 13}},
      {"bogus RET", {{23, "No such mode!"}}, {0, 0}},
      {"^X^M", {{23, "Mode to delete:"}}, {23, 16}},
      {"^G M-M", {{23, "Global mode to add:"}}, {23, 20}},
      {"view RET", {{22, modeline(false, "main")}, {23, ""}}, {0, 0}},
      {"x", {{0, "x"}, {22, modeline(true, "main")}}, {0, 1}},
      {"^XB nb RET x",
       {{22, modeline(false, "nb", "", true, "VIEW")}, {23, "[Key illegal in VIEW mode]"}},
       {0, 0}},
      {"M-^M", {{23, "Global mode to delete:"}}, {23, 23}},
      {"VIEW RET ^X^B",
       {{13, "   ........."
             "         Global Modes"},
        {14, "@* .........       2 main"},
        {15, "@  ....V....       0 nb"}},
       {0, 0}},
      {"^XM magic RET ^XM Over RET",
       {{10, modeline(false, "nb", "", true, "VIEW OVER MAGIC")}},
       {0, 0}}},
     {}},
    {"OverwriteStopsAtATab",
     {{"o.txt", "abc\tdef\n"}},
     {"o.txt"},
     {{"^XM over RET XYZW",
       {{0, "XYZW    def"}, {22, modeline(true, "o.txt", "o.txt", true, "OVER")}},
       {0, 4}},
      {"Q", {{0, "XYZWQ   def"}}, {0, 5}},
      {"^E 12 ^X^S", {{0, "XYZWQ   def12"}, {23, "[Wrote 1 line]"}}, {0, 13}}},
     {{"o.txt", "XYZWQ\tdef12\n"}}},
    {"AutomaticSaveAfterTheCount",
     {{"o.txt", "abc\n"}},
     {"o.txt"},
     {{"^XA $asave RET 3 RET ^XA $acount RET 3 RET ^XM asave RET ab",
       {{0, "ababc"}, {22, modeline(true, "o.txt", "o.txt", true, "ASAVE")}},
       {0, 2}},
      {"c",
       {{22, modeline(false, "o.txt", "o.txt", true, "ASAVE")}, {23, "[Wrote 1 line]"}},
       {0, 3}}},
     {{"o.txt", "abcabc\n"}}},
    // Searching and replacing.
    {"SearchPromptShowsThePattern",
     {{"r.txt", RSEARCH}},
     {"r.txt"},
     {{"^S 50% ESC", {{23, "Not found"}}, {0, 0}},
      {"^S", {{23, "Search [50%]<META>:"}}, {23, 20}},
      {"^G ^S " + std::string(61, 'x') + " ESC ^S",
       {{23, "Search [" + std::string(61, 'x') + "$]<META>:"}},
       ANYWHERE},
      {"^G M-3 ^S abc ESC", {{23, ""}}, {1, 3}},
      {"M-< M-5 ^S ESC", {{23, "Not found"}}, {2, 3}}},
     {}},
    {"QueryReplaceHelpAndDoRest",
     {{"r.txt", RSEARCH}},
     {"r.txt"},
     {{"M-^R abc ESC XY ESC", {{23, "Replace 'abc' with 'XY'?"}}, {0, 0}},
      {"Y",
       {{23, "(Y)es, (N)o, (!)Do rest, (U)ndo last, (^G)Abort, (.)Abort back, (?)Help:"}},
       ANYWHERE},
      {"y", {{0, "XY one abc"}, {23, "Replace 'abc' with 'XY'?"}}, {0, 7}},
      {"!", {{0, "XY one XY"}, {1, "XY two"}, {2, "XY"}, {23, "4 substitutions"}}, {2, 2}},
      {"^X^S", {{23, "[Wrote 3 lines]"}}, {2, 2}}},
     {{"r.txt", "XY one XY\nXY two\nXY\n"}}},
    {"IncrementalSearchEchoAndUndo",
     {{"i.txt", "xabcx\tabc yy\n"}},
     {"i.txt"},
     {{"^XS ab TAB", {{23, "ISearch:  []<META>: ab<TAB>"}}, {0, 3}},
      {"DEL cz", {{23, "ISearch:  []<META>: abcz"}}, {0, 4}},
      {"q DEL DEL", {{23, "ISearch:  []<META>: abc"}}, {0, 4}},
      {"^F", {{23, ""}}, {0, 5}},
      {"^XS DEL ^XS ^S", {{23, "ISearch:  [abc]<META>: abc"}}, {0, 11}}},
     {}},
    {"MagicPatternsAndSearchWrap",
     {{"m.txt", "axxbyyb\nabc a-c\nABC\n"}},
     {"m.txt"},
     {{"^XM magic RET ^S [] ESC", {{23, "%No characters in character class"}}, {0, 0}},
      {"^S [abc ESC", {{23, "%Character class not ended"}}, {0, 0}},
      {"^S a.*b ESC", {{23, ""}}, {0, 7}},
      {"M-> ^S ABC ESC", {{23, ""}}, {1, 3}},
      {"^S c$ ESC", {{23, ""}}, {1, 7}}},
     {}},
    {"ParagraphMovesAndRedrawRows",
     {{"para.txt", "aa bb\ncc\n\n  dd ee\nff\n\ngg\n"}},
     {"para.txt"},
     {{"M-N", {}, {1, 2}},
      {"M-N", {}, {4, 2}},
      {"M-N", {}, {6, 2}},
      {"M-P", {}, {6, 0}},
      {"M-P", {}, {3, 2}},
      {"M-P", {}, {0, 0}}},
     {}},
    {"RedrawPutsDotOnTheRowAsked",
     {{"n.txt", numbered(40)}},
     {"n.txt"},
     {{"M-1 9 ^N", {{0, "1"}}, {19, 0}},
      {"M-1 M-!", {{0, "20"}}, {0, 0}},
      {"M-- 1 M-!", {{0, "1"}}, {19, 0}},
      {"M-- 9 9 M-!", {{0, "20"}}, {0, 0}},
      {"M-!", {{0, "9"}}, {11, 0}}},
     {}},
    {"KillsAppendOnlyRightAfterAKill",
     {{"k.txt", "one two\nthree four\nfive\n"}},
     {"k.txt"},
     {{"^K ^K ^K", {{0, ""}, {1, "five"}}, {0, 0}},
      {"^Y", {{0, "one two"}, {1, "three four"}, {2, "five"}}, {1, 10}},
      {"M-< M-2 ^D M-2 ^D ^N ^A ^Y", {{0, "two"}, {1, "one three four"}}, {1, 4}},
      {"M-0 ^K", {{1, "three four"}}, {1, 0}}},
     {}},
    {"NamedCommandCompletion",
     {},
     {},
     {{"M-x execute-m SPC", {{23, ": execute-macro"}}, {23, 15}},
      {"^U ex SPC", {{23, ": ex"}}, {23, 4}},
      {"DEL z SPC", {{23, ": ez"}}, {23, 4}},
      {"^G", {{23, "[No such function]"}}, {0, 0}}},
     {}},
    {"MessagesOffUntilForced",
     {{"t.txt", "alpha\n"}},
     {"t.txt"},
     {{"^XA $discmd RET FALSE RET M-x write-message RET hi RET", {{23, "hi"}}, {0, 0}},
      {"^X= ^F", {{23, "hi"}}, {0, 1}},
      {"M-x clear-message-line RET", {{23, ""}}, {0, 1}}},
     {}},
    // Command files: directives, failures and command-line parsing.
    {"DirectiveErrors",
     {{"ew.cmd", "!endwhile\n"},
      {"wo.cmd", "!while TRUE\ninsert-string x\n"},
      {"br.cmd", "!break\n"},
      {"ud.cmd", "!frob\n"},
      {"gl.cmd", "!goto nowhere\n"}},
     {},
     {{"M-x execute-file RET ew.cmd RET",
       {{23, "%!ENDWHILE with no preceding !WHILE in 'ew.cmd'"}},
       ANYWHERE},
      {"M-x execute-file RET wo.cmd RET",
       {{23, "%!WHILE with no matching !ENDWHILE in 'wo.cmd'"}},
       ANYWHERE},
      {"M-x execute-file RET br.cmd RET", {{23, "%!BREAK outside of any !WHILE loop"}}, ANYWHERE},
      {"M-x execute-file RET ud.cmd RET", {{23, "%Unknown Directive"}}, ANYWHERE},
      {"M-x execute-file RET gl.cmd RET", {{0, ""}, {23, "%No such label"}}, {0, 0}}},
     {}},
    {"DirectivesRun",
     {{"good.cmd", "set %i 3\n!while &gre %i 0\ninsert-string &cat %i \",\"\nset %i &sub %i 1\n"
                   "!endwhile\n!goto skip\ninsert-string BAD\n*skipper\ninsert-string OK\n"
                   "!if &equ 1 2\ninsert-string no\n!else\ninsert-string yes\n!endif\n"}},
     {},
     {{"M-x execute-file RET good.cmd RET",
       {{0, "3,2,1,OKyes"}, {23, "[Read 14 lines]"}},
       {0, 11}}},
     {}},
    {"FailingCommandFileKeepsItsBufferAtTheLine",
     {{"f2.cmd", "insert-string A\ndelete-window\ninsert-string B\n"},
      {"f3.cmd", "insert-string C\n!force delete-window\ninsert-string D\n"}},
     {},
     {{"M-x execute-file RET f2.cmd RET", {{0, "A"}, {23, "Can not delete this window"}}, {0, 1}},
      {"M-x execute-file RET f3.cmd RET", {{0, "ACD"}}, {0, 3}},
      {"^XB f2.cmd RET",
       {{0, "insert-string A"}, {1, "delete-window"}, {2, "insert-string B"}},
       {1, 0}}},
     {}},
    {"CommandLineParsing",
     {{"t.cmd", "insert-string a~tb\nnewline\ninsert-string \"x y\"\nnewline\n"
                "insert-string \"~\"q\"\nnewline\ninsert-string ab\"c d\"\nnewline\n"
                "set %n 4\nbeginning-of-file\n%n forward-character\ninsert-string |\n"
                "-2 forward-character\n"},
      {"e.cmd", "execute-command-line \"\"\n"}},
     {},
     {{"M-x execute-file RET e.cmd RET", {{0, ""}, {23, "[No such Function]"}}, {0, 0}},
      {"M-x execute-file RET t.cmd RET",
       {{0, "a       b"}, {1, "|x y"}, {2, "\"q"}, {3, "ab\"c d"}, {23, "[No such Function]"}},
       {1, 1}},
      {"M-x execute-command-line RET", {{23, ":"}}, {23, 2}},
      {"RET", {{23, ""}}, {1, 1}}},
     {}},
    {"BindingTableFull",
     {{"b.cmd", bindings()}},
     {},
     {{"M-x execute-file RET b.cmd RET", {{23, "Binding table FULL!"}}, {0, 0}},
      {"^XB b.cmd RET ^X=",
       {{23, "Line 137/189 Col 0/21 Char 2804/3948 (71%) char = 0x62"}},
       ANYWHERE}},
     {}},
    {"KeyboardMacroHoldsAtMost255Keys",
     {},
     {},
     {{"^X( " + std::string(300, 'a') + " ^X)", {{23, "%Macro not active"}}, ANYWHERE},
      {"^XE ^X=", {{23, "Line 1/2 Col 555/555 Char 555/556 (99%) char = 0xA"}}, ANYWHERE}},
     {}},
    {"PromptKeyAndBufferArguments",
     {{"src.txt", "l1\nl2\n"},
      {"p.cmd", "insert-string @\"Name 50% please: \"\ninsert-string &gtk\n"
                "insert-string #src.txt\ninsert-string #src.txt\ninsert-string #src.txt\n"
                "insert-string $sres\n"}},
     {},
     {{"^X^F src.txt RET ^XB main RET M-x execute-file RET p.cmd RET",
       {{23, "Name 50% please:"}},
       {23, 17}},
      {"Bob RET", {{23, ""}}, {23, 0}},
      {"Z", {{0, "BobZl1l2ERRORNORMAL"}}, {0, 19}}},
     {}},
    {"FailingAtFileStillRunsTheDefaultStartUpFile",
     {{"quorl.rc", "insert-string default\n"}, {"bad.cmd", "insert-string at\ndelete-window\n"}},
     {"@bad.cmd"},
     {{"", {{0, "atdefault"}, {22, modeline(true, "main")}}, {0, 9}}},
     {}},
    {"MacroAndProcedureMessages",
     {},
     {},
     {{"M-^E", {{23, "Execute procedure:"}}, {23, 19}},
      {"nope RET", {{23, "No such procedure"}}, {0, 0}},
      {"M-x execute-buffer RET", {{23, "Execute buffer:"}}, {23, 16}},
      {"nope RET", {{23, "No such buffer"}}, {0, 0}},
      {"M-x execute-macro-3 RET", {{23, "Macro not defined"}}, {0, 0}},
      {"M-x store-macro RET", {{23, "No macro specified"}}, {0, 0}},
      {"M-4 1 M-x store-macro RET", {{23, "Macro number out of range"}}, {0, 0}},
      {"M-x store-procedure RET", {{23, "Procedure name:"}}, {23, 16}}},
     {}},
    {"AproposLines",
     {{"t.txt", "alpha\n"}},
     {"t.txt"},
     {{"M-A", {{23, "Apropos string:"}}, {23, 16}},
      {"set-mark RET",
       {{0, "set-mark                 M-"},
        {1, "                         M-."},
        {2, ""},
        {10, modeline(false, "Binding list", "", true, "VIEW")},
        {11, "alpha"},
        {22, modeline(false, "t.txt", "t.txt", false)}},
       {0, 0}},
      {"M-A reverse-incremental RET", {{0, "reverse-incremental-search^XR"}, {1, ""}}, {0, 0}}},
     {}},
};

// gtest finds this function through the namespace of its argument, so it has to stay in the same
// namespace as SessionCase. Without it a failure would print the raw bytes of the structure
// instead of the case name.
void PrintTo(const SessionCase &c, std::ostream *os) {
    *os << c.name;
}

// The fixture holds no state and exists only to carry the parameter. Each test builds its own
// session in its body, so nothing passes from one case to the next.
class QaSessions : public ::testing::TestWithParam<SessionCase> {};

// The screen is checked step by step while the editor runs, and the files on disk once all the
// steps are done.
TEST_P(QaSessions, Show) {
    const SessionCase &c = GetParam();
    // This object has to live until the end of the test, because s refers to the session inside it
    // and the file checks read its home directory.
    e2e::HomeSession ed(c.files, c.args);
    e2e::Session &s = ed.s;
    // Typing has to wait for the editor to take over the terminal. Until then the terminal itself
    // acts on some keys: ^S would stop output and RET would arrive as a newline. A failure ends
    // the test here, since none of the steps could mean anything without a running editor.
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    e2e::runsteps(s, c.steps);
    // The steps are judged by the screen but the next check is judged by the disk, so the session
    // is given time to come to rest in between.
    s.settle();
    // A mismatch doesn't stop the loop, so one run reports every file that differs, each with its
    // name.
    for (const auto &f : c.after) EXPECT_EQ(contents(ed.home, f.first), f.second) << f.first;
    e2e::expectrunning(s);
}

// ValuesIn takes the length from the array, so a new entry becomes a test without any change here.
// CaseName() supplies the last part of each test name in place of gtest's running index, which
// would shift whenever an entry was inserted.
INSTANTIATE_TEST_SUITE_P(Qa, QaSessions, ::testing::ValuesIn(cases), CaseName());

// One expression of the macro language and the text it must give.
struct Value {
    // The text goes into the command file as it is, as the argument of insert-string, so quotes
    // inside it belong to the macro language. That is how "2 " with its trailing space reaches
    // &add as one operand; the sum of 3 shows that it counts as 0, just as x does in the entry
    // above it. Positions count from 1: &rig abcdef 3 starts at the c.
    const char *expr;
    // This must equal the whole output line, so it can't contain a line end. Names the language
    // doesn't know give the text ERROR rather than stopping the start-up file.
    const char *want;
};

// All entries are evaluated in order by one editor, and many depend on the commands the test runs
// first, such as %count, $search, $match and $kill. The result of &rnd relies on a repeatable
// sequence, so another draw placed before it could change the 8. Comparison is numeric for &les,
// where 2 is below 10, and for &equ, where 3 equals 03. Division drops the fraction towards zero:
// 7 by 2 gives 3, and -7 modulo 2 gives -1.
const Value values[] = {
    {"&add 2 3", "5"},
    {"&add 2 x", "2"},
    {"&add \"2 \" 3", "3"},
    {"&sub &len abc 1", "2"},
    {"&lef abcdef 2", "ab"},
    {"&rig abcdef 3", "cdef"},
    {"&mid abcdef 2 3", "bcd"},
    {"&tru 42", "TRUE"},
    {"&tru 1", "FALSE"},
    {"&seq a A", "FALSE"},
    {"&sin Hello L", "3"},
    {"&ADDITION 1 2", "3"},
    {"&div 7 2", "3"},
    {"&mod -7 2", "-1"},
    {"&upp abC", "ABC"},
    {"&low ABc", "abc"},
    {"&asc A", "65"},
    {"&chr 66", "B"},
    {"&not FALSE", "TRUE"},
    {"&and TRUE 0", "FALSE"},
    {"&or FALSE T", "TRUE"},
    {"&neg 5", "-5"},
    {"&abs -6", "6"},
    {"&sle a b", "TRUE"},
    {"&sgr a b", "FALSE"},
    {"&equ 3 03", "TRUE"},
    {"&les 2 10", "TRUE"},
    {"&gre 2 10", "FALSE"},
    {"&rnd 100", "8"},
    {"&bin ^F", "forward-character"},
    {"&bin ^X^Q", "ERROR"},
    {"&ind %name", "5"},
    {"%count", "5"},
    {"%Count", "ERROR"},
    {"$version", "3.9"},
    {"$progname", "Morvane"},
    {"$pagelen", "24"},
    {"$curwidth", "80"},
    {"$fillcol", "72"},
    {"$cbufname", "main"},
    {"$nosuch", "ERROR"},
    {"&foo 1", "ERROR"},
    {"$ram", "0"},
    {"$flicker", "FALSE"},
    {"$debug", "FALSE"},
    {"$status", "TRUE"},
    {"$discmd", "TRUE"},
    {"$disinp", "TRUE"},
    {"$asave", "256"},
    {"$cmode", "0"},
    {"$gmode", "0"},
    {"$tpause", "100"},
    {"$wline", "22"},
    {"$search", "wor"},
    {"$match", "wor"},
    {"$kill", "ond line"},
    {"$lastkey", "0"},
    {"&env QA_VALUE", "from the environment"},
    {"&env QA_UNSET", ""},
};

// A start-up file writes the value of each expression as one line of a file.
TEST(QaValues, StartUpFileWritesTheValues) {
    // The kill buffer, the last match and the buffer name are prepared in a scratch
    // buffer; the values go into "main".
    std::ostringstream rc;
    // %name holds the text "%count", so &ind %name looks up that variable and gives 5. Killing
    // from column 3 of "second line" puts "ond line" in $kill, and hunting for wor from the top
    // sets $match. Selecting main comes last, so that $cbufname is "main" and the values don't mix
    // with the scratch text.
    rc << "set %count 5\nset %name \"%count\nselect-buffer scratch\n"
       << "insert-string \"hello world\"\nnewline\ninsert-string \"second line\"\n"
       << "set $curcol 3\nkill-to-end-of-line\nset $search wor\nbeginning-of-file\n"
       << "hunt-forward\nselect-buffer main\n";
    // Each expression is evaluated when its own line runs. The newline after it keeps the values
    // on separate lines even when one of them is empty.
    for (const Value &v : values) rc << "insert-string " << v.expr << "\nnewline\n";
    // Writing comes last because a command file stops at a command that fails. The file therefore
    // appears only if every line before this one ran, and the test uses its appearance as the
    // signal that the script is complete.
    rc << "write-file values.txt\n";
    // The script runs by itself because it is the start-up file in HOME. No key is typed in this
    // test, which the expected $lastkey of 0 depends on. The third argument adds QA_VALUE to the
    // editor's environment for the &env entry.
    e2e::HomeSession ed({{"quorl.rc", rc.str()}}, {}, {{"QA_VALUE", "from the environment"}});
    e2e::Session &s = ed.s;
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    // None of the values has to be visible on the screen, so the test waits for the file instead.
    // If the script stopped early the wait fails and the test ends before it tries to read any
    // values.
    ASSERT_TRUE(s.wait_until([&] { return contents(ed.home, "values.txt") != "<missing>"; }));
    // A file exists from the moment it is created, which can be before its bytes are written.
    // Reading it only after this pause avoids comparing a partly written file.
    s.settle();
    std::istringstream got(contents(ed.home, "values.txt"));
    std::string line;
    // Values and lines are matched purely by position, so the loop has to follow the same order in
    // which the script was generated.
    for (const Value &v : values) {
        // False means the file ended early. The test stops there, because every remaining value
        // would fail for the same reason; the message names the first expression without a line.
        ASSERT_TRUE(static_cast<bool>(std::getline(got, line))) << v.expr;
        // A wrong value doesn't end the loop, as the lines after it still match their expressions.
        EXPECT_EQ(line, v.want) << v.expr;
    }
    // The newline after the last value leaves one empty line at the end.
    EXPECT_TRUE(std::getline(got, line) && line.empty() && !std::getline(got, line)) << line;
    EXPECT_EQ(s.sanitizer_log(), "");
}

// Setting variables changes the editor: the character and the text of the dot line,
// the column, the buffer and file names shown in the mode line.
TEST(QaValues, SettingVariablesChangesTheEditor) {
    // Character 72 is H, so line one becomes "Hello world" and then gains "!". On the second line
    // the character at column 3 is the o of "second", code 111, which gives "sec[111]ond line".
    // Setting the column explicitly makes the result independent of where next-line lands. Setting
    // $version has no effect and doesn't stop the script, so the last insert still shows 3.9. &cat
    // joins two operands, hence the nesting.
    const std::string rc =
        "insert-string \"hello world\"\nnewline\ninsert-string \"second line\"\n"
        "beginning-of-file\nset $curchar 72\nset $line &cat $line \"!\"\nnext-line\n"
        "set $curcol 3\ninsert-string &cat \"[\" &cat $curchar \"]\"\n"
        "set $cbufname renamed\nset $cfname out.txt\nset $version 4\n"
        "insert-string &cat \"<\" &cat $version \">\"\n";
    e2e::HomeSession ed({{"quorl.rc", rc}});
    e2e::Session &s = ed.s;
    // All the conditions are tested together on every poll, because a screen is drawn piece by
    // piece and an early look may find only some of them true. If they never hold at the same
    // moment, the screen is printed.
    EXPECT_TRUE(s.wait_until([&] {
        // Dot ends behind both inserts: column 3 plus five characters for [111] and five for <3.9>
        // makes 13. The mode line shows the buffer as changed, since out.txt has only been named
        // and not written.
        return s.row(0) == "Hello world!" && s.row(1) == "sec[111]<3.9>ond line" &&
               s.row(22) == modeline(true, "renamed", "out.txt") &&
               s.cursor() == std::make_pair(1, 13);
    })) << s.screen();
    EXPECT_EQ(s.sanitizer_log(), "");
}

} // namespace
