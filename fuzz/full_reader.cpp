// Fuzz target: the full editor's file reader and writer. The bytes are read into a
// buffer as a file and written back; the file written must hold the same bytes (a
// last line without a line end gaining one).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "command/command.h"
#include "files/files.h"
#include "full_editor.h"
#include "reader.h"
#include "screen/screen.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    startfulleditor();
    static const std::string in = fuzzfiles::scratch("in"), out = fuzzfiles::scratch("out");
    fuzzfiles::put(in, data, size);
    if (readin(in.c_str(), TRUE) != TRUE || writeout(out.c_str()) != TRUE) std::abort();
    const std::string want(reinterpret_cast<const char *>(data), size);
    if (fuzzfiles::get(out) != fuzzfiles::writtenback(want)) std::abort();
    return 0;
}
