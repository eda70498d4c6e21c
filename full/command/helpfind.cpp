// The search that locates the start-up file, the help file and command files, and the
// running of a start-up file. A name is looked for in the home directory (when asked),
// as given, along PATH, in the data directory beside the running program, the
// installed data directory and the shared data directories, and last in the current
// directory; the first candidate that opens for
// reading and is not a directory is the file. An absolute name is only taken as it
// is. A default start-up file runs without a question only from the home directory or
// a data directory, and only when nobody but the user or root can have written it.
#include "command/command.h"
#include "files/files.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "text/text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The fixed directories searched after PATH, each written to go straight before a
// name; the empty entry is the current directory, searched last.
static const char *const searchdirs[] = {
    MORVANE_DATADIR "/",
    "/usr/local/share/morvane/",
    "/usr/share/morvane/",
    "",
};

// The data directory of the running program, "<its directory>/../share/morvane/", so
// that an install to any prefix, even one moved later, finds its own files; empty when
// the program's path cannot be read.
static const std::string &programdatadir() {
    static const std::string dir = [] {
        char exe[NFILEN];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0) return std::string();
        const std::string path(exe, static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return std::string();
        return path.substr(0, slash) + "/../share/morvane/";
    }();
    return dir;
}

// The result area: the candidate being tried, and the path found until the next search.
static char found[NFILEN];

// Builds dir (dirlen bytes) + sep + name in the result area and tests whether it opens
// for reading. A candidate too long for a file name is skipped, never cut; so is a
// directory, which opens for reading but holds no lines.
static bool tryfile(const char *dir, size_t dirlen, const char *sep, const char *name) {
    const size_t seplen = std::strlen(sep), namelen = std::strlen(name);
    if (dirlen + seplen + namelen >= sizeof found) return false;
    std::memcpy(found, dir, dirlen);
    std::memcpy(found + dirlen, sep, seplen);
    std::memcpy(found + dirlen + seplen, name, namelen + 1);
    struct stat st;
    if (stat(found, &st) == 0 && S_ISDIR(st.st_mode)) return false;
    if (ffropen(found) != IO_OK) return false;
    ffclose();
    return true;
}

const char *findfile(const char *name, bool home) {
    // An absolute name is one file; put after a directory it would name another.
    if (name[0] == '/') return tryfile("", 0, "", name) ? found : nullptr;
    const char *dir = std::getenv("HOME");
    if (home && dir != nullptr && tryfile(dir, std::strlen(dir), "/", name)) return found;
    if (tryfile("", 0, "", name)) return found;
    const char *path = std::getenv("PATH");
    if (path != nullptr && path[0] != '\0') {
        for (;;) {
            const char *end = std::strchr(path, ':');
            const size_t len = end == nullptr ? std::strlen(path) : static_cast<size_t>(end - path);
            if (tryfile(path, len, "/", name)) return found;
            if (end == nullptr) break;
            path = end + 1;
        }
    }
    const std::string &own = programdatadir();
    if (!own.empty() && tryfile(own.data(), own.size(), "", name)) return found;
    for (const char *fixed : searchdirs)
        if (tryfile(fixed, std::strlen(fixed), "", name)) return found;
    return nullptr;
}

// The directory part of a path.
static std::string dirpart(const std::string &p) {
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
}

// The path with every symbolic link followed, or "" when it cannot be resolved.
static std::string resolved(const std::string &p) {
    char *real = realpath(p.c_str(), nullptr);
    if (real == nullptr) return "";
    std::string r(real);
    std::free(real);
    return r;
}

// TRUE when p is owned by the user or by root and nobody else may write it.
static bool ownedsafely(const std::string &p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && (st.st_uid == geteuid() || st.st_uid == 0) &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// TRUE when the default start-up file found at path may run silently: it was found in
// the home directory or in a data directory, and the file and its directory, symbolic
// links followed, belong to the user or root and are writable by nobody else.
static bool trusted(const char *path) {
    const std::string file = resolved(path);
    if (file.empty() || !ownedsafely(file) || !ownedsafely(dirpart(file))) return false;
    const std::string where = resolved(dirpart(path));
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0' && resolved(home) == where) return true;
    for (const char *fixed : searchdirs)
        if (fixed[0] != '\0' && resolved(fixed) == where) return true;
    return false;
}

int runstartup(const char *name) {
    const bool standard = name[0] == '\0';
    const char *path = findfile(standard ? STARTFILE : name, true);
    if (path == nullptr) return TRUE;
    // The run may search again (execute-file), which reuses the result area.
    char fname[NFILEN];
    std::strcpy(fname, path);
    if (standard && !trusted(fname)) {
        const std::string question = std::string("Run start-up file ") + fname;
        const int answer = eyesno(question.c_str());
        eprintf("");
        if (answer != TRUE) return TRUE;
    }
    return runfile(fname);
}
