// The default key binding table, in table order, one entry per line. A fresh run
// starts with exactly these bindings (resetcommand copies them into keytable).
#include "command/command.h"
#include "edit/edit.h"
#include "files/files.h"
#include "macro/macro.h"
#include "search/search.h"
#include "shell/shell.h"
#include "text/text.h"
#include "window/window.h"

const KeyBinding defaultbindings[] = {
    {0x0141, gotobol},        // ^A beginning-of-line
    {0x0142, backchar},       // ^B backward-character
    {0x0143, insspace},       // ^C insert-space
    {0x0144, forwdel},        // ^D delete-next-character
    {0x0145, gotoeol},        // ^E end-of-line
    {0x0146, forwchar},       // ^F forward-character
    {0x0147, ctrlg},          // ^G abort-command
    {0x0148, backdel},        // ^H delete-previous-character
    {0x0149, softtab},        // ^I handle-tab
    {0x014A, indent},         // ^J newline-and-indent
    {0x014B, killline},       // ^K kill-to-end-of-line
    {0x014C, refresh},        // ^L clear-and-redraw
    {0x014D, newline},        // ^M newline
    {0x014E, forwline},       // ^N next-line
    {0x014F, openline},       // ^O open-line
    {0x0150, backline},       // ^P previous-line
    {0x0151, quote},          // ^Q quote-character
    {0x0152, backsearch},     // ^R search-reverse
    {0x0153, forwsearch},     // ^S search-forward
    {0x0154, twiddle},        // ^T transpose-characters
    {0x0155, uniarg},         // ^U universal-argument
    {0x0156, forwpage},       // ^V next-page
    {0x0157, killregion},     // ^W kill-region
    {0x0158, ctlxprefix},     // ^X ctlx-prefix
    {0x0159, yank},           // ^Y yank
    {0x015A, backpage},       // ^Z previous-page
    {0x015D, metaprefix},     // ^] meta-prefix
    {0x0542, listbuffers},    // ^X^B list-buffers
    {0x0543, quit},           // ^X^C exit-quorl
    {0x0544, detabline},      // ^X^D detab-line
    {0x0545, entabline},      // ^X^E entab-line
    {0x0546, filevisit},      // ^X^F find-file
    {0x0549, insfile},        // ^X^I insert-file
    {0x054C, lowerregion},    // ^X^L case-region-lower
    {0x054D, delmode},        // ^X^M delete-mode
    {0x054E, mvdnwind},       // ^X^N move-window-down
    {0x054F, deblank},        // ^X^O delete-blank-lines
    {0x0550, mvupwind},       // ^X^P move-window-up
    {0x0552, fileread},       // ^X^R read-file
    {0x0553, filesave},       // ^X^S save-file
    {0x0554, trimline},       // ^X^T trim-line
    {0x0555, upperregion},    // ^X^U case-region-upper
    {0x0556, viewfile},       // ^X^V view-file
    {0x0557, filewrite},      // ^X^W write-file
    {0x0558, swapmark},       // ^X^X exchange-point-and-mark
    {0x055A, shrinkwind},     // ^X^Z shrink-window
    {0x043F, deskey},         // ^X? describe-key
    {0x0421, spawncmd},       // ^X! shell-command
    {0x0440, pipecmd},        // ^X@ pipe-command
    {0x0423, filterbuf},      // ^X# filter-buffer
    {0x043D, showcpos},       // ^X= buffer-position
    {0x0428, ctlxlp},         // ^X( begin-macro
    {0x0429, ctlxrp},         // ^X) end-macro
    {0x045E, enlargewind},    // ^X^ grow-window
    {0x0430, killwind},       // ^X0 delete-window
    {0x0431, onlywind},       // ^X1 delete-other-windows
    {0x0432, splitwind},      // ^X2 split-current-window
    {0x0441, setvar},         // ^XA set
    {0x0442, usebuffer},      // ^XB select-buffer
    {0x0443, spawncli},       // ^XC i-shell
    {0x0445, ctlxe},          // ^XE execute-macro
    {0x0446, setfillcol},     // ^XF set-fill-column
    {0x044B, killbuffer},     // ^XK delete-buffer
    {0x044D, setmode},        // ^XM add-mode
    {0x044E, filename},       // ^XN change-file-name
    {0x044F, nextwind},       // ^XO next-window
    {0x0450, prevwind},       // ^XP previous-window
    {0x0452, risearch},       // ^XR reverse-incremental-search
    {0x0453, fisearch},       // ^XS incremental-search
    {0x0457, resizewind},     // ^XW resize-window
    {0x0458, nextbuffer},     // ^XX next-buffer
    {0x045A, enlargewind},    // ^XZ grow-window
    {0x0343, countwords},     // M-^C count-words
    {0x0345, execproc},       // M-^E execute-procedure
    {0x0346, gotofence},      // M-^F goto-matching-fence
    {0x0348, delbword},       // M-^H delete-previous-word
    {0x034B, unbindkey},      // M-^K unbind-key
    {0x034C, reposition},     // M-^L redraw-display
    {0x034D, delgmode},       // M-^M delete-global-mode
    {0x034E, namebuffer},     // M-^N name-buffer
    {0x0352, queryrepl},      // M-^R query-replace-string
    {0x0353, setrows},        // M-^S change-screen-size
    {0x0354, setcols},        // M-^T change-screen-width
    {0x0356, scrollnextdown}, // M-^V scroll-next-down
    {0x0357, parakill},       // M-^W kill-paragraph
    {0x035A, scrollnextup},   // M-^Z scroll-next-up
    {0x0220, setmark},        // M-SPC set-mark
    {0x023F, help},           // M-? help
    {0x0221, reposition},     // M-! redraw-display
    {0x022E, setmark},        // M-. set-mark
    {0x023E, gotoeob},        // M-> end-of-file
    {0x023C, gotobob},        // M-< beginning-of-file
    {0x027E, unmarkbuffer},   // M-~ unmark-buffer
    {0x0241, apro},           // M-A apropos
    {0x0242, backword},       // M-B previous-word
    {0x0243, capword},        // M-C case-word-capitalize
    {0x0244, delfword},       // M-D delete-next-word
    {0x0245, setkey},         // M-E set-encryption-key
    {0x0246, forwword},       // M-F next-word
    {0x0247, gotoline},       // M-G goto-line
    {0x024B, bindtokey},      // M-K bind-to-key
    {0x024C, lowerword},      // M-L case-word-lower
    {0x024D, setgmode},       // M-M add-global-mode
    {0x024E, forwpara},       // M-N next-paragraph
    {0x0250, backpara},       // M-P previous-paragraph
    {0x0251, refill},         // M-Q fill-paragraph
    {0x0252, replstring},     // M-R replace-string
    {0x0255, upperword},      // M-U case-word-upper
    {0x0256, backpage},       // M-V previous-page
    {0x0257, copyregion},     // M-W copy-region
    {0x0258, extend},         // M-X execute-named-command
    {0x025A, quickexit},      // M-Z quick-exit
    {0x027F, delbword},       // M-DEL delete-previous-word
    {0x095F, huntforw},       // FN^_ hunt-forward (Alt+S)
    {0x0953, huntback},       // FN^S hunt-backward (Alt+R)
    {0x0847, gotobob},        // FNG beginning-of-file (Home)
    {0x0848, backline},       // FNH previous-line (Up)
    {0x0849, backpage},       // FNI previous-page (PgUp)
    {0x084B, backchar},       // FNK backward-character (Left)
    {0x084D, forwchar},       // FNM forward-character (Right)
    {0x084F, gotoeob},        // FNO end-of-file (End)
    {0x0850, forwline},       // FNP next-line (Down)
    {0x0851, forwpage},       // FNQ next-page (PgDn)
    {0x0852, insspace},       // FNR insert-space (Ins)
    {0x0853, forwdel},        // FNS delete-next-character (Del)
    {0x0873, backword},       // FNs previous-word (Ctrl+Left)
    {0x0874, forwword},       // FNt next-word (Ctrl+Right)
    {0x0884, backpara},       // FN 0x84 previous-paragraph (Ctrl+PgUp)
    {0x0876, forwpara},       // FNv next-paragraph (Ctrl+PgDn)
    {0x083B, help},           // FN; help (F1)
    {0x0854, cbuf<1>},        // FNT execute-macro-1 (Shift+F1)
    {0x0855, cbuf<2>},        // FNU execute-macro-2 (Shift+F2)
    {0x0856, cbuf<3>},        // FNV execute-macro-3 (Shift+F3)
    {0x0857, cbuf<4>},        // FNW execute-macro-4 (Shift+F4)
    {0x0858, cbuf<5>},        // FNX execute-macro-5 (Shift+F5)
    {0x0859, cbuf<6>},        // FNY execute-macro-6 (Shift+F6)
    {0x085A, cbuf<7>},        // FNZ execute-macro-7 (Shift+F7)
    {0x085B, cbuf<8>},        // FN[ execute-macro-8 (Shift+F8)
    {0x085C, cbuf<9>},        // FN\ execute-macro-9 (Shift+F9)
    {0x085D, cbuf<10>},       // FN] execute-macro-10 (Shift+F10)
    {0x007F, backdel},        // DEL delete-previous-character
    {0x0A57, wordwrap},       // M-FNW wrap-word (HOOK_WRAP)
    {0x0A43, nop},            // M-FNC nop (HOOK_COMMAND)
    {0x0A52, nop},            // M-FNR nop (HOOK_READ)
    {0x015F, undo},           // ^_ undo
    {0x0455, undo},           // ^XU undo
    {0x025F, redo},           // M-_ redo
    {0, nullptr},
};
