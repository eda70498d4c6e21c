// The start of the editor resets the state of every subsystem: whatever a session set,
// edinit (as at program start, and before every test) brings the start values back.
#include "macro_fixture.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "command/command.h"
#include "edit/edit.h"
#include "search/search.h"
#include "text/text.h"
#include "window/window.h"

namespace {

// The variables a session can change, read back through the macro language.
const std::vector<std::string> SETTINGS = {
    "$fillcol", "$flicker", "$debug",  "$status", "$palette", "$asave",   "$acount",
    "$lastkey", "$discmd",  "$seed",   "$disinp", "$search",  "$replace", "$match",
    "$kill",    "$gmode",   "$target", "%left",   "$curcol",  "$cbufname"};

class ResetTest : public MacroTest {
  protected:
    static std::vector<std::string> settings() {
        std::vector<std::string> values;
        for (const std::string &name : SETTINGS) values.push_back(eval(name));
        return values;
    }
};

TEST_F(ResetTest, EdinitBringsBackEveryStartValue) {
    const std::vector<std::string> fresh = settings();
    KeyBinding bindings[NBINDS];
    std::copy(std::begin(keytable), std::end(keytable), bindings);

    for (const char *text :
         {"set $fillcol 20", "set $flicker TRUE", "set $asave 5", "set $acount 2", "set $seed 77",
          "set $palette 123", "set $disinp FALSE", "set $search abc", "set $replace xyz",
          "set %left here", "add-global-mode OVER", "bind-to-key nop ^A", "unbind-key ^B",
          "insert-string hello", "set-mark", "beginning-of-line", "kill-region",
          "select-buffer other"})
        ASSERT_EQ(line(text), TRUE) << text;
    debug = TRUE;
    discmd = FALSE;
    thisflag = lastflag = 0x7;
    kbdstate = KBD_RECORD;
    kbdstop = 3;
    tabsize = 4;
    curgoal = 9;
    restricted = true;
    interrupted = true;
    savedwin = curwp;
    ASSERT_NE(settings(), fresh);

    resettext();
    edinit("main");
    EXPECT_EQ(settings(), fresh);
    for (int i = 0; i < NBINDS; ++i) {
        EXPECT_EQ(keytable[i].code, bindings[i].code) << i;
        EXPECT_EQ(keytable[i].function, bindings[i].function) << i;
    }
    EXPECT_EQ(thisflag | lastflag, 0);
    EXPECT_EQ(kbdstate, KBD_STOP);
    EXPECT_EQ(kbdstop, 0);
    EXPECT_EQ(tabsize, 0);
    EXPECT_EQ(curgoal, 0);
    EXPECT_FALSE(restricted);
    EXPECT_FALSE(interrupted);
    EXPECT_EQ(savedwin, nullptr);
    EXPECT_EQ(killhead, nullptr);
    EXPECT_EQ(bfind("other", false, 0), nullptr);
}

} // namespace
