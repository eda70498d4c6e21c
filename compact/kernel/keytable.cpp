// The default key table: every named command with its default key (or none), in
// the order the symbol table is built, and the extra bindings of existing commands.
#include "kernel/kernel.h"

#include "commands/commands.h"

// clang-format off
const KeyEntry key[] = {
    {KEY_CTRL | '@',            setmark,     "set-mark"},
    {KEY_CTRL | 'A',            gotobol,     "goto-bol"},
    {KEY_CTRL | 'B',            backchar,    "back-char"},
    {KEY_CTRL | 'D',            forwdel,     "forw-del-char"},
    {KEY_CTRL | 'E',            gotoeol,     "goto-eol"},
    {KEY_CTRL | 'F',            forwchar,    "forw-char"},
    {KEY_CTRL | 'G',            ctrlg,       "abort"},
    {KEY_CTRL | 'H',            backdel,     "back-del-char"},
    {KEY_CTRL | 'I',            selfinsert,  "ins-self"},
    {KEY_CTRL | 'J',            indent,      "ins-nl-and-indent"},
    {KEY_CTRL | 'K',            killline,    "kill-line"},
    {KEY_CTRL | 'M',            newline,     "ins-nl"},
    {KEY_CTRL | 'N',            forwline,    "forw-line"},
    {KEY_CTRL | 'O',            openline,    "ins-nl-and-backup"},
    {KEY_CTRL | 'P',            backline,    "back-line"},
    {KEY_CTRL | 'Q',            quote,       "quote"},
    {KEY_CTRL | 'T',            twiddle,     "twiddle"},
    {KEY_CTRL | 'V',            forwpage,    "forw-page"},
    {KEY_CTRL | 'W',            killregion,  "kill-region"},
    {KEY_CTRL | 'Y',            yank,        "yank"},
    {KEY_CTLX | KEY_CTRL | 'C', quit,        "quit"},
    {KEY_CTLX | KEY_CTRL | 'L', lowerregion, "lower-region"},
    {KEY_CTLX | KEY_CTRL | 'O', deblank,     "del-blank-lines"},
    {KEY_CTLX | KEY_CTRL | 'U', upperregion, "upper-region"},
    {KEY_CTLX | KEY_CTRL | 'X', swapmark,    "swap-dot-and-mark"},
    {KEY_CTLX | '=',            showcpos,    "display-position"},
    {KEY_CTLX | '(',            ctlxlp,      "start-macro"},
    {KEY_CTLX | ')',            ctlxrp,      "end-macro"},
    {KEY_CTLX | 'E',            ctlxe,       "execute-macro"},
    {KEY_CTLX | 'G',            gotoline,    "goto-line"},
    {KEY_META | KEY_CTRL | 'H', delbword,    "back-del-word"},
    {KEY_META | KEY_CTRL | 'R', readmsg,     "display-message"},
    {KEY_META | KEY_CTRL | 'V', showversion, "display-version"},
    {KEY_META | '>',            gotoeob,     "goto-eob"},
    {KEY_META | '<',            gotobob,     "goto-bob"},
    {KEY_META | 'B',            backword,    "back-word"},
    {KEY_META | 'C',            capword,     "cap-word"},
    {KEY_META | 'D',            delfword,    "forw-del-word"},
    {KEY_META | 'F',            forwword,    "forw-word"},
    {KEY_META | 'L',            lowerword,   "lower-word"},
    {KEY_META | 'U',            upperword,   "upper-word"},
    {KEY_META | 'V',            backpage,    "back-page"},
    {KEY_META | 'W',            copyregion,  "copy-region"},
    {KEY_META | 'X',            extend,      "extended-command"},
    {-1,                        help,        "help"},
    {-1,                        wallchart,   "display-bindings"},
    {-1,                        bindtokey,   "bind-to-key"},
};

// keymapinit hands these rows to keydup after it has added every row of the key table, since
// keydup finds the command by name and aborts on an unknown one. Each name must therefore match a
// key row exactly. Each code must be unbound: bindnew aborts on a code the key table uses, and a
// code from 0x20 to 0x7E would collide with the later ins-self loop, which stops just short of
// 0x7F. A row adds no symbol but raises key_count: "quote" goes from 1 to 2 through KEY_META |
// 'Q', and "abort" from 1 to 3 through its two rows.
const KeyExtra keyextra[] = {
    {KEY_CTLX | KEY_CTRL | 'G', "abort"},
    {KEY_META | KEY_CTRL | 'G', "abort"},
    {0x7F,                      "back-del-char"},
    {KEY_META | '.',            "set-mark"},
    {KEY_META | 'Q',            "quote"},
    {KEY_META | 0x7F,           "back-del-word"},
};
// clang-format on

const int nkeyentries = sizeof key / sizeof key[0];
// The count follows the table, so a new row needs no other edit: six rows of equal size give 6,
// and keymapinit visits indexes 0 to 5. The division has to stay in a file where the array's full
// definition is visible. A const at namespace scope is private to its file unless an extern
// declaration comes first, so keymap.cpp can link to this count only through such a declaration.
const int nkeyextras = sizeof keyextra / sizeof keyextra[0];
