// The values of the macro language's variables and functions, written out by a
// start-up file, and variables set by one changing what the editor shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "e2e_util.h"

namespace {

using e2e::modeline;

// The bytes of the file name in dir, or "<missing>" when there is none.
std::string contents(const ScratchDir &dir, const std::string &name) {
    return std::filesystem::exists(dir.path(name)) ? dir.readfile(name) : "<missing>";
}

// One expression of the macro language and the text it must give.
struct Value {
    const char *expr;
    const char *want;
};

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
    rc << "set %count 5\nset %name \"%count\nselect-buffer scratch\n"
       << "insert-string \"hello world\"\nnewline\ninsert-string \"second line\"\n"
       << "set $curcol 3\nkill-to-end-of-line\nset $search wor\nbeginning-of-file\n"
       << "hunt-forward\nselect-buffer main\n";
    for (const Value &v : values) rc << "insert-string " << v.expr << "\nnewline\n";
    rc << "write-file values.txt\n";
    e2e::HomeSession ed({{"quorl.rc", rc.str()}}, {}, {{"QA_VALUE", "from the environment"}});
    e2e::Session &s = ed.s;
    ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return contents(ed.home, "values.txt") != "<missing>"; }));
    s.settle();
    std::istringstream got(contents(ed.home, "values.txt"));
    std::string line;
    for (const Value &v : values) {
        ASSERT_TRUE(static_cast<bool>(std::getline(got, line))) << v.expr;
        EXPECT_EQ(line, v.want) << v.expr;
    }
    // The newline after the last value leaves one empty line at the end.
    EXPECT_TRUE(std::getline(got, line) && line.empty() && !std::getline(got, line)) << line;
    EXPECT_EQ(s.sanitizer_log(), "");
}

// Setting variables changes the editor: the character and the text of the dot line,
// the column, the buffer and file names shown in the mode line.
TEST(QaValues, SettingVariablesChangesTheEditor) {
    const std::string rc =
        "insert-string \"hello world\"\nnewline\ninsert-string \"second line\"\n"
        "beginning-of-file\nset $curchar 72\nset $line &cat $line \"!\"\nnext-line\n"
        "set $curcol 3\ninsert-string &cat \"[\" &cat $curchar \"]\"\n"
        "set $cbufname renamed\nset $cfname out.txt\nset $version 4\n"
        "insert-string &cat \"<\" &cat $version \">\"\n";
    e2e::HomeSession ed({{"quorl.rc", rc}});
    e2e::Session &s = ed.s;
    EXPECT_TRUE(s.wait_until([&] {
        return s.row(0) == "Hello world!" && s.row(1) == "sec[111]<3.9>ond line" &&
               s.row(22) == modeline(true, "renamed", "out.txt") &&
               s.cursor() == std::make_pair(1, 13);
    })) << s.screen();
    EXPECT_EQ(s.sanitizer_log(), "");
}

} // namespace
