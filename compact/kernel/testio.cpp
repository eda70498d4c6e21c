// The test driver's transport: records every byte written and plays scripted input,
// so tests can check the exact bytes of every terminal operation.
#include "kernel/kernel.h"

void TestIO::open(const std::string &, const std::string &lv) {
    isopen = true;
    leave = lv;
}

void TestIO::close() {
    if (!isopen) return;
    output += leave;
    isopen = false;
}

void TestIO::write(const char *bytes, int n) {
    output.append(bytes, n);
    ++writes;
}

// A waiting read past the end of the script answers C-G, which cancels whatever
// waits, and notes it so that a test can tell.
int TestIO::read(int timeout) {
    lasttimeout = timeout;
    if (resizes && inpos >= resizeat) {
        resizes = false;
        return TT_RESIZED;
    }
    if (inpos < input.size()) return static_cast<unsigned char>(input[inpos++]);
    if (timeout >= 0) return TT_TIMEOUT;
    exhausted = true;
    return 0x07;
}

bool TestIO::pending() {
    return typeahead && inpos < input.size();
}

void TestIO::size(int *r, int *c) {
    *r = rows;
    *c = cols;
}

void TestIO::resize(int r, int c) {
    rows = r;
    cols = c;
    resizes = true;
    resizeat = input.size();
}

std::string TestIO::take() {
    std::string s;
    s.swap(output);
    return s;
}
