// What the file reader targets of both editors share: a scratch file the bytes go to,
// and the bytes a reader must write back for them.
#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace fuzzfiles {

// The path of a scratch file named after tag in a directory of the process's own,
// made once.
inline std::string scratch(const char *tag) {
    static std::string dir;
    if (dir.empty()) {
        const char *tmp = std::getenv("TMPDIR");
        dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/fuzz-XXXXXX";
        if (mkdtemp(&dir[0]) == nullptr) std::abort();
    }
    return dir + "/" + tag;
}

// Replaces the file at path by the bytes.
inline void put(const std::string &path, const unsigned char *data, size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || close(fd) != 0)
        std::abort();
}

// The bytes of the file at path.
inline std::string get(const std::string &path) {
    std::string s;
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    char buf[65536];
    for (ssize_t k; (k = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(k));
    close(fd);
    return s;
}

// The bytes a file read and written back unchanged must have: the same, a last line
// without a line end gaining one (CR LF in a file whose every line end is CR LF).
inline std::string writtenback(const std::string &in) {
    if (in.empty() || in.back() == '\n') return in;
    size_t ends = 0, crlf = 0;
    for (size_t i = 0; i < in.size(); ++i)
        if (in[i] == '\n') {
            ++ends;
            if (i > 0 && in[i - 1] == '\r') ++crlf;
        }
    return in + (ends > 0 && crlf == ends ? "\r\n" : "\n");
}

} // namespace fuzzfiles
