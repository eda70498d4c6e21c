// count-words: the words, characters and lines of the region and the average length of
// its words.
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

int countwords(int, int) {
    Region region;
    const int s = getregion(&region);
    if (s != TRUE) return s;
    Line *lp = region.start_line;
    int offset = region.start_offset;
    long chars = 0, words = 0;
    int lineends = 0;
    bool prevword = false; // the character before was a word character
    for (long i = 0; i < region.size; ++i) {
        // A unit of several bytes is tested at its first byte; the rest of its bytes
        // keep what that found.
        bool word = prevword;
        if (offset >= lp->used)
            word = false;
        else if (unitalign(lp->text(), lp->used, offset) == offset)
            word = wordcode(decodechar(lp->text() + offset, lp->used - offset));
        const int c = stepchar(lp, offset);
        ++chars;
        if (c == '\n') ++lineends;
        if (word && !prevword) ++words;
        prevword = word;
    }
    // Hundredths of a character, shown by %f as units and two decimals.
    const long avg = words != 0 ? 100 * chars / words : 0;
    eprintf("Words %D Chars %D Lines %d Avg chars/word %f", words, chars, lineends + 1,
            static_cast<int>(avg));
    return TRUE;
}
