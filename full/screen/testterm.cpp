// The test terminal: a device of a chosen size that records every byte written to it
// and plays a scripted queue of key values, for running the editor in-process.
#include "screen/screen.h"

#include <deque>

namespace {

std::string recorded;   // every byte written
std::deque<int> script; // key values still to be read
bool typeahead = false; // the scripted keys count as pending
int testrows = 24, testcols = 80;
bool resizepending = false;

void testopen(int *rows, int *cols) {
    *rows = testrows;
    *cols = testcols;
}

void testraw(bool) {}

void testrestorebytes(const char *, const char *) {}

void testwrite(const char *p, size_t n) {
    recorded.append(p, n);
}

int testread(int timeout_ms) {
    if (resizepending) {
        resizepending = false;
        return TT_RESIZED;
    }
    if (!script.empty()) {
        int c = script.front();
        script.pop_front();
        return c;
    }
    if (timeout_ms >= 0) return TT_TIMEOUT;
    throw TestKeysExhausted();
}

bool testready() {
    return typeahead && !script.empty();
}

void testsize(int *rows, int *cols) {
    testopen(rows, cols);
}

} // namespace

const TtyChannel testdevice = {testopen, testraw,   testrestorebytes, testwrite,
                               testread, testready, testsize};

void ttselect_test(int rows, int cols, const char *term) {
    recorded.clear();
    script.clear();
    typeahead = false;
    resizepending = false;
    testrows = rows;
    testcols = cols;
    ttuse(term, &testdevice);
    terminal.max_rows = terminal.screen_rows = rows - 1;
    terminal.max_cols = terminal.screen_cols = cols;
}

void testkeys(const char *s) {
    for (; *s != '\0'; ++s) script.push_back(static_cast<unsigned char>(*s));
}

void testkey(int value) {
    script.push_back(value);
}

const std::string &testoutput() {
    ttflush();
    return recorded;
}

void testclear() {
    ttflush();
    recorded.clear();
}

void testtypeahead(bool on) {
    typeahead = on;
}

void testresize(int rows, int cols) {
    testrows = rows;
    testcols = cols;
    resizepending = true;
}
