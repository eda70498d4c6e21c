// Prompts on the message line: the yes/no question and the string reply with its line
// editing and quoting.
#include "command/command.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstring>
#include <string>

std::string shortenmiddle(const std::string &text, int width) {
    if (width < 0) width = 0;
    const size_t room = static_cast<size_t>(width);
    if (text.size() <= room) return text;
    static const std::string dots = "...";
    if (room <= dots.size()) return text.substr(text.size() - room);
    // The head runs to the first '/', so that a path keeps the words before it; the tail
    // takes the rest of the room and never starts inside a UTF-8 character.
    size_t head = text.find('/');
    head = head == std::string::npos ? (room - dots.size()) / 2 : head + 1;
    if (head > (room - dots.size()) / 2) head = (room - dots.size()) / 2;
    size_t tail = text.size() - (room - dots.size() - head);
    while (tail < text.size() && (static_cast<unsigned char>(text[tail]) & 0xC0) == 0x80) ++tail;
    while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80) --head;
    return text.substr(0, head) + dots + text.substr(tail);
}

int eyesno(const char *prompt) {
    static const std::string ask = " [y/n]? ";
    // The message line never writes its last column.
    const int width = terminal.screen_cols - 1 - static_cast<int>(ask.size());
    const std::string question = shortenmiddle(prompt, width) + ask;
    for (;;) {
        eprintf("%s", question.c_str());
        const int c = keyin();
        if (c == keytochar(abortkey)) return ABORT;
        if (c == 'y' || c == 'Y') return TRUE;
        if (c == 'n' || c == 'N') return FALSE;
    }
}

// Every string answer passes here: from the executing command line while one runs,
// else from the keyboard.
int ereplyend(const char *prompt, char *buf, int size, int endkey) {
    return getarg(prompt, buf, size, endkey, false);
}

int ereplywhole(const char *prompt, char *buf, int size) {
    return getarg(prompt, buf, size, chartokey('\n'), true);
}

int ereply(const char *prompt, char *buf, int size) {
    return ereplyend(prompt, buf, size, chartokey('\n'));
}

// Erases the shown form of the last reply character of buf[0..*len) and drops it: one
// column, two for a control character (^ and a letter), four for a newline (<NL>), its
// width for a character of several bytes, four per byte for one shown as <XX>.
static void rubout(const char *buf, int *len) {
    auto text = reinterpret_cast<const unsigned char *>(buf);
    const int start = unitprev(text, *len);
    const int c = text[start];
    int columns = 1;
    if (c >= 0x80) {
        const Char u = decodeunit(text, *len, start);
        columns = u.kind == CH_PRINT ? u.width : 4 * (*len - start);
    }
    *len = start;
    for (int i = 0; i < columns; ++i) inputecho("\b \b");
    if (c < 0x20) inputecho("\b \b");
    if (c == '\n') inputecho("\b\b  \b\b");
}

// Shows the reply character c: a newline as <NL>, another control character as ^ and
// the letter, anything else as the echo shows it (a byte that is no character as <XX>).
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
                if (len > 0) rubout(buf, &len);
                continue;
            }
            if (c == 0x15) {
                while (len > 0) rubout(buf, &len);
                continue;
            }
            if (c == quotekey) {
                quoted = true;
                continue;
            }
        }
        quoted = false;
        unsigned char bytes[5];
        int pending;
        const int n = readchar(c, readkey, bytes, &pending);
        if (pending >= 0) unreadkey(pending);
        // A full reply takes no more: the bell says the key was not taken, so what is
        // shown is all the reply holds.
        if (len + n > size - 1) {
            terminal.beep();
            continue;
        }
        if (n > 1) { // a character typed as several bytes goes in whole
            std::memcpy(buf + len, bytes, n);
            len += n;
            bytes[n] = '\0';
            inputecho(reinterpret_cast<const char *>(bytes));
            continue;
        }
        buf[len++] = static_cast<char>(c);
        showchar(c);
    }
}
