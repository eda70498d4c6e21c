// Fuzz target: the compact editor's file reader and writer. The bytes are read into a
// buffer as a file and written back; the file written must hold the same bytes (a
// last line without a line end gaining one).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "commands/commands.h"
#include "display/display.h"
#include "kernel/kernel.h"
#include "reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static TestIO io;
    static bool ready = false;
    if (!ready) {
        ttsetup(&io, &ansidriver);
        vtinit();
        edinit("main");
        keymapinit();
        ready = true;
    }
    io.output.clear();
    static const std::string in = fuzzfiles::scratch("in"), out = fuzzfiles::scratch("out");
    fuzzfiles::put(in, data, size);
    if (readin(in.c_str()) != TRUE || writeout(out.c_str()) != TRUE) std::abort();
    const std::string want(reinterpret_cast<const char *>(data), size);
    if (fuzzfiles::get(out) != fuzzfiles::writtenback(want)) std::abort();
    return 0;
}
