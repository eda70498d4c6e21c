// The line store: lines read from a file are carved one after the other from
// large chunks, each at its exact size, instead of taking a heap block apiece.
// A carved line leaves its chunk when it must grow (the primitives then make it
// a new line) or is freed; a chunk is freed with the last line that lived in
// it. Which chunk a line lives in is found by its address in a table of the
// chunks sorted by address, so a line record carries no mark of where it came
// from.
#include "kernel/kernel.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t CHUNK_BYTES = 1 << 20; // bytes of one chunk
constexpr int CARVE_MAX = 4096;         // longer lines get a block of their own
constexpr size_t ALIGN = alignof(Line);

// One chunk: [start, end) of memory, and how many lines still live there.
struct Chunk {
    std::uintptr_t start;
    std::uintptr_t end;
    long lines;
};

Chunk *chunks = nullptr; // the chunks, sorted by start address
size_t nchunks = 0;
size_t chunkroom = 0;        // entries allocated for chunks
std::uintptr_t carving = 0;  // start of the chunk lines are carved from; 0: none
size_t carveat = 0;          // its index in chunks
std::uintptr_t carvepos = 0; // where the next line is carved in it
std::uintptr_t carveend = 0; // its end

// The index of the chunk holding the address, or nchunks when none does.
size_t chunkof(std::uintptr_t at) {
    size_t lo = 0, hi = nchunks;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (chunks[mid].start <= at)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo > 0 && at < chunks[lo - 1].end ? lo - 1 : nchunks;
}

// Starts a new chunk to carve from; false when memory is exhausted.
bool newchunk() {
    if (nchunks == chunkroom) {
        const size_t room = chunkroom == 0 ? 64 : 2 * chunkroom;
        auto *grown = static_cast<Chunk *>(std::realloc(chunks, room * sizeof(Chunk)));
        if (grown == nullptr) return false;
        chunks = grown;
        chunkroom = room;
    }
    void *mem = std::malloc(CHUNK_BYTES);
    if (mem == nullptr) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(mem);
    size_t at = nchunks;
    while (at > 0 && chunks[at - 1].start > start) --at;
    std::memmove(chunks + at + 1, chunks + at, (nchunks - at) * sizeof(Chunk));
    chunks[at] = {start, start + CHUNK_BYTES, 0};
    ++nchunks;
    carving = start;
    carveat = at;
    carvepos = (start + ALIGN - 1) & ~(ALIGN - 1);
    carveend = start + CHUNK_BYTES;
    return true;
}

} // namespace

Line *lcarve(int n) {
    if (n < 0 || n > CARVE_MAX) return lalloc(n);
    // The text area takes the bytes up to the next record's alignment too.
    const size_t bytes = (sizeof(Line) + static_cast<size_t>(n) + ALIGN - 1) & ~(ALIGN - 1);
    if ((carving == 0 || carveend - carvepos < bytes) && !newchunk()) {
        eprintf("Cannot allocate %d bytes", static_cast<int>(CHUNK_BYTES));
        return nullptr;
    }
    Line *lp = reinterpret_cast<Line *>(carvepos);
    carvepos += bytes;
    ++chunks[carveat].lines;
    lp->size = static_cast<int>(bytes - sizeof(Line));
    lp->used = n;
    lstale();
    return lp;
}

bool lcarved(const Line *lp) {
    return chunkof(reinterpret_cast<std::uintptr_t>(lp)) != nchunks;
}

void lrelease(Line *lp) {
    // Whoever frees a line has unlinked it behind the line numbers' back.
    lstale();
    const size_t i = chunkof(reinterpret_cast<std::uintptr_t>(lp));
    if (i == nchunks) {
        std::free(lp);
        return;
    }
    if (--chunks[i].lines > 0) return;
    if (i == carveat && carving != 0)
        carving = carvepos = carveend = 0;
    else if (i < carveat)
        --carveat;
    std::free(reinterpret_cast<void *>(chunks[i].start));
    std::memmove(chunks + i, chunks + i + 1, (nchunks - i - 1) * sizeof(Chunk));
    --nchunks;
}

long lchunks() {
    return static_cast<long>(nchunks);
}
