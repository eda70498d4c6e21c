// A program built with the address and undefined-behaviour sanitizers whose first
// argument picks a fault, so the self-tests can see its report reach the session's log:
//   heap      writes past the end of a heap block
//   overflow  overflows a signed integer
//   leak      loses a heap block and exits normally
//   clean     does nothing wrong
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "heap") {
        char *p = new char[4];
        std::memset(p, 'x', static_cast<size_t>(argc) + 3);
        bool seen = p[1] == 'x';
        delete[] p;
        return seen ? 0 : 3;
    } else if (mode == "overflow") {
        volatile int big = INT_MAX;
        volatile int sum = big + argc;
        return sum == 0;
    } else if (mode == "leak") {
        void *volatile p = std::malloc(77);
        p = nullptr;
        return p != nullptr;
    } else if (mode != "clean") {
        return 2;
    }
    return 0;
}
