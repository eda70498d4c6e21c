// The save of morvane under fault injection: reads the file named first, replaces the
// buffer's text by the lines of the file named second, saves with the fault library
// armed, and reports on standard output "result R changed C", the bytes the save
// wrote to the terminal and "==", then, once a byte comes on standard input, "retry R"
// for a second save without faults.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"

int main(int argc, char **argv) {
    if (argc != 3) return 2;
    // Wide, so that no message is cut.
    ttselect_test(24, 250);
    vtinit();
    edinit("main");
    readin(argv[1], TRUE);
    std::ifstream in(argv[2], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bclear(curbp);
    for (size_t at = 0; at < text.size();) {
        const size_t nl = text.find('\n', at);
        bappend(curbp, text.substr(at, nl - at).c_str());
        at = nl + 1;
    }
    curbp->flags |= BUF_CHANGED;
    auto *arm = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "fault_arm"));
    testclear();
    if (arm != nullptr) arm(1);
    const int result = filesave(FALSE, 1);
    if (arm != nullptr) arm(0);
    std::printf("result %d changed %d\n%s\n==\n", result, (curbp->flags & BUF_CHANGED) != 0,
                testoutput().c_str());
    // The sweep looks at the files now; a byte on standard input says it is done.
    std::fflush(stdout);
    char go;
    if (read(0, &go, 1) != 1) return 3;
    // A file left changed by a failed save is written over all the same.
    testkeys("y");
    std::printf("retry %d\n", filesave(FALSE, 1));
    return 0;
}
