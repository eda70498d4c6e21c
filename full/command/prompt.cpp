// Prompts on the message line: the yes/no question and the string reply with its line
// editing and quoting.
#include "command/command.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdio>

int eyesno(const char *prompt) {
    char question[128];
    std::snprintf(question, sizeof question, "%s [y/n]? ", prompt);
    for (;;) {
        eprintf("%s", question);
        const int c = keyin();
        if (c == keytochar(abortkey)) return ABORT;
        if (c == 'y' || c == 'Y') return TRUE;
        if (c == 'n' || c == 'N') return FALSE;
    }
}

// Every string answer passes here: from the executing command line while one runs,
// else from the keyboard.
int ereplyend(const char *prompt, char *buf, int size, int endkey) {
    return getarg(prompt, buf, size, endkey);
}

int ereply(const char *prompt, char *buf, int size) {
    return ereplyend(prompt, buf, size, chartokey('\n'));
}

// Erases the shown form of the reply character c: one column, two for a control
// character (^ and a letter), four for a newline (<NL>).
static void rubout(int c) {
    inputecho("\b \b");
    if (c < 0x20) inputecho("\b \b");
    if (c == '\n') inputecho("\b\b  \b\b");
}

// Shows the reply character c: a newline as <NL>, another control character as ^ and
// the letter, anything else as itself.
static void showchar(int c) {
    if (c == '\n') {
        inputecho("<NL>");
        return;
    }
    char form[3] = {static_cast<char>(c), '\0', '\0'};
    if (c < 0x20) {
        form[0] = '^';
        form[1] = static_cast<char>(c + 0x40);
    }
    inputecho(form);
}

int eread(const char *prompt, char *buf, int size, int endkey) {
    eprintf(prompt);
    int len = 0;
    bool quoted = false;
    for (;;) {
        int c = readkey();
        if (c == KEY_PASTE) {
            // The first line of a paste is typed into the reply; the rest is dropped.
            const size_t end = pastetext.find('\n');
            const size_t n = end == std::string::npos ? pastetext.size() : end;
            for (size_t i = 0; i < n && len < size - 1; ++i) {
                buf[len++] = pastetext[i];
                showchar(static_cast<unsigned char>(pastetext[i]));
            }
            if (end != std::string::npos && end + 1 < pastetext.size()) terminal.beep();
            quoted = false;
            continue;
        }
        if (c == (KEY_CTRL | 'M')) c = KEY_CTRL | 'J';
        if (c == endkey && !quoted) {
            buf[len] = '\0';
            eprintf("");
            return len == 0 ? FALSE : TRUE;
        }
        c = keytochar(c);
        if (!quoted) {
            if (c == keytochar(abortkey)) {
                ctrlg(FALSE, 0);
                return ABORT;
            }
            if (c == 0x7F || c == 0x08) {
                if (len > 0) rubout(static_cast<unsigned char>(buf[--len]));
                continue;
            }
            if (c == 0x15) {
                while (len > 0) rubout(static_cast<unsigned char>(buf[--len]));
                continue;
            }
            if (c == quotekey) {
                quoted = true;
                continue;
            }
        }
        quoted = false;
        if (len < size - 1) {
            buf[len++] = static_cast<char>(c);
            showchar(c);
        }
    }
}
