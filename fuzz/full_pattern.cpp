// Fuzz target: the full editor's pattern compiler and matcher. The input is a pattern
// (up to the first newline) and a text (the rest, its lines split at newlines); the
// pattern is compiled as MAGIC and looked for forward from the start and backward from
// the end, each match leaving dot inside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "command/command.h"
#include "edit/edit.h"
#include "full_editor.h"
#include "screen/screen.h"
#include "search/search.h"
#include "text/text.h"

namespace {

constexpr int MAXMATCHES = 200; // matches followed per direction

// Dot is on a line of curbp at an offset within it.
void checkdot() {
    const Line *lp = curbp->header;
    do {
        if (lp == curwp->dot_line) {
            if (curwp->dot_offset < 0 || curwp->dot_offset > lp->used) std::abort();
            return;
        }
        lp = lp->next;
    } while (lp != curbp->header);
    std::abort();
}

void scanall(int direction) {
    for (int i = 0; i < MAXMATCHES && patscan(direction, direction == FORWARD ? AT_END : AT_START);
         ++i) {
        checkdot();
        // An empty match does not move dot; step over it.
        if (matchsize == 0 &&
            (direction == FORWARD ? forwchar(FALSE, 1) : backchar(FALSE, 1)) != TRUE)
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    startfulleditor();
    const std::string in(reinterpret_cast<const char *>(data), size);
    const size_t nl = in.find('\n');
    const std::string pattern = in.substr(0, nl);
    if (pattern.empty() || pattern.size() >= NPAT || pattern.find('\0') != std::string::npos)
        return 0;
    curbp->flags &= ~BUF_CHANGED;
    bclear(curbp);
    if (nl != std::string::npos)
        for (size_t at = nl + 1; at <= in.size();) {
            size_t end = in.find('\n', at);
            if (end == std::string::npos) end = in.size();
            Line *lp = lalloc(static_cast<int>(end - at));
            if (lp == nullptr) return 0;
            std::memcpy(lp->text(), in.data() + at, end - at);
            llink(lp, curbp->header);
            at = end + 1;
        }
    curbp->modes |= MAGIC;
    setpattern(pattern.c_str());
    if (patready() != TRUE) return 0;
    curwp->dot_line = curbp->header->next;
    curwp->dot_offset = 0;
    scanall(FORWARD);
    curwp->dot_line = curbp->header;
    curwp->dot_offset = 0;
    scanall(REVERSE);
    return 0;
}
