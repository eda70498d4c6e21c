// Searching: a word on the last line of 100 MB of text found from the top (plain with
// and without case folding, and a MAGIC pattern that begins with a letter), a word on
// the first line found backward from the end, a word beginning with a multi-byte
// character in UTF-8 text beside the same search in ASCII, and MAGIC patterns that
// would make a backtracking matcher take exponential or quadratic time.
//
// The text is words of a fixed list chosen by a 64-bit LCG, about 70 characters a
// line; the same recipe in a few lines of any language writes the same file, for a
// comparison with grep: seed 1, x = x * 6364136223846793005 + 1442695040888963407,
// word (x >> 33) % 24 of WORDS, words joined by blanks until a line holds 64 or more
// characters, lines until the text holds 100,000,000 bytes, then the line LASTLINE.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "edit/edit.h"
#include "full_env.h"
#include "search/search.h"
#include "text/text.h"

namespace {

const char *const WORDS[] = {"the",   "quick", "brown",  "fox",   "jumps",  "over",
                             "lazy",  "dog",   "equal",  "parts", "of",     "text",
                             "line",  "after", "line",   "until", "memory", "runs",
                             "every", "word",  "counts", "once",  "more",   "again"};
constexpr int NWORDS = sizeof WORDS / sizeof WORDS[0];
const char FIRSTLINE[] = "genesis of the text";
const char LASTLINE[] = "the quagmire ends here, esoterique";
constexpr long TEXTBYTES = 100000000;

// word with every e as the given form of e ("e" itself, or the two bytes of é).
std::string spell(const char *word, const char *e) {
    std::string out;
    for (const char *p = word; *p != '\0'; ++p) {
        if (*p == 'e')
            out += e;
        else
            out += *p;
    }
    return out;
}

// Fills the current buffer with the text above, FIRSTLINE first, every e spelt as e
// (spelt is "e" for the text as it is).
void filltext(const char *e = "e") {
    std::string words[NWORDS];
    for (int i = 0; i < NWORDS; ++i) words[i] = spell(WORDS[i], e);
    FreshEditor::clear();
    FreshEditor::appendline(spell(FIRSTLINE, e));
    std::uint64_t x = 1;
    long bytes = sizeof FIRSTLINE;
    std::string line;
    while (bytes < TEXTBYTES) {
        line.clear();
        while (line.size() < 64) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            if (!line.empty()) line += ' ';
            line += words[(x >> 33) % NWORDS];
        }
        FreshEditor::appendline(line);
        bytes += static_cast<long>(line.size()) + 1;
    }
    FreshEditor::appendline(spell(LASTLINE, e));
}

// Scans for pattern in direction from the top (FORWARD) or the end (REVERSE) of the
// text (every e spelt as e) under modes, which must find it.
void scan(benchmark::State &state, const std::string &pattern, int modes, int direction,
          const char *e = "e") {
    FreshEditor editor;
    filltext(e);
    curbp->modes = modes;
    setpattern(pattern.c_str());
    if ((modes & MAGIC) && patcompile() != TRUE) state.SkipWithError("bad pattern");
    for (auto _ : state) {
        if (direction == FORWARD)
            setdot(curbp->header->next, 0);
        else
            setdot(curbp->header, 0);
        if (patscan(direction, direction == FORWARD ? AT_END : AT_START) != TRUE) {
            state.SkipWithError("not found");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * TEXTBYTES);
}

void BM_SearchLastLine(benchmark::State &state) {
    scan(state, "quagmire", 0, FORWARD);
}
void BM_SearchLastLineExact(benchmark::State &state) {
    scan(state, "quagmire", EXACT, FORWARD);
}
void BM_SearchLastLineMagic(benchmark::State &state) {
    scan(state, "quagm[a-z]re", MAGIC, FORWARD);
}
void BM_SearchFirstLineBackward(benchmark::State &state) {
    scan(state, "genesis", 0, REVERSE);
}
// A word beginning with e, folded, in the text as it is; and the same search in UTF-8
// mode for the word spelt with é in the text spelt so (as many candidates, each a
// multi-byte character).
void BM_SearchWordOfE(benchmark::State &state) {
    scan(state, "esoterique", 0, FORWARD);
}
void BM_SearchWordOfEAcute(benchmark::State &state) {
    encodinginit("C.UTF-8");
    if (!utf8mode) state.SkipWithError("no UTF-8 locale");
    const char *eacute = "\xc3\xa9";
    scan(state, spell("esoterique", eacute), 0, FORWARD, eacute);
    encodinginit("C");
}

// A MAGIC pattern over one line that it does not match.
void failing(benchmark::State &state, const std::string &text, const std::string &pattern) {
    FreshEditor editor;
    FreshEditor::clear();
    FreshEditor::appendline(text);
    curbp->modes = MAGIC;
    setpattern(pattern.c_str());
    if (patcompile() != TRUE) state.SkipWithError("bad pattern");
    for (auto _ : state) {
        setdot(curbp->header->next, 0);
        if (patscan(FORWARD, AT_END) != FALSE) {
            state.SkipWithError("found");
            break;
        }
    }
}

void BM_MagicEightClosures(benchmark::State &state) {
    std::string pattern;
    for (int i = 0; i < 8; ++i) pattern += "a*";
    failing(state, std::string(40, 'a'), pattern + "b");
}
void BM_MagicClosureOverLongLine(benchmark::State &state) {
    failing(state, std::string(80000, 'x'), ".*Q");
}

} // namespace

BENCHMARK(BM_SearchLastLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLastLineExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLastLineMagic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFirstLineBackward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWordOfE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWordOfEAcute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagicEightClosures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MagicClosureOverLongLine)->Unit(benchmark::kMillisecond);
