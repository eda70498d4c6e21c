// Fuzz target: the full editor's command-line interpreter. The input is one line of
// the macro language (commands, variables, functions, directives), run in restricted
// mode, so that no shell is started and no file touched. Lines that could leave the
// program or run a computed command name, and very large counts, are skipped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "command/command.h"
#include "full_editor.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    startfulleditor();
    restricted = true;
    if (size > 512) return 0;
    const std::string line(reinterpret_cast<const char *>(data),
                           strnlen(reinterpret_cast<const char *>(data), size));
    for (const char *stop : {"exit", "ind", "named", "quit"})
        if (line.find(stop) != std::string::npos) return 0;
    int digits = 0;
    for (const char c : line) {
        digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
        if (digits > 4) return 0;
    }
    try {
        runline(line.c_str());
    } catch (const TestKeysExhausted &) {
        // A question that reads the keyboard found no key: the command was cancelled.
    }
    // The text of the buffers the line made or changed does not pile up over the run.
    for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) {
        bp->flags &= ~BUF_CHANGED;
        if (bp->windows == 0) bclear(bp);
    }
    return 0;
}
