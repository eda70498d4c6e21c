// The inside of a harness session, shared by the files that implement it: the child
// process and its pseudo-terminal, the libvterm screen fed from it, and the session's
// temporary directories.
#pragma once

#include "harness.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vterm.h>

namespace e2e {

struct Session::Impl {
    pid_t pid = -1;      // the child; stays set after it is reaped (for messages)
    int master = -1;     // pty master, non-blocking, open until the session ends
    int pidfd = -1;      // readable once the child exits; -1 when unsupported or reaped
    bool reaped = false; // waitpid has collected the child
    int wstatus = 0;     // its raw wait status once reaped
    bool eof = false;    // the master reported that no process holds the slave any more
    VTerm *vt = nullptr; // the emulator every output byte goes through
    VTermScreen *vscreen = nullptr;
    bool alt = false;    // the emulator is showing its alternate screen
    std::string out;     // every byte the program wrote
    std::string pending; // bytes for the program not written yet (keys, terminal replies)
    std::string home;    // temporary HOME, removed at the end
    std::string logdir;  // sanitizer reports of the child, removed at the end

    Impl() = default;
    ~Impl(); // kills and reaps the child, frees the emulator, removes the directories
    Impl(const Impl &) = delete;
    Impl &operator=(const Impl &) = delete;

    // Starts the program described by opts; throws std::runtime_error when it cannot run.
    void start(const Options &opts);
    // Reads one chunk from the master into the emulator; false when nothing was there.
    bool read_chunk();
    // Writes as much of `pending` as the pty takes now.
    void flush_pending();
    // Waits up to `ms` for output, input room or the child's exit, and handles what came.
    // Returns false at once when nothing can happen any more (output ended, child reaped).
    bool wait_event(int ms);
    // Collects the child if it has exited, then drains the output it left behind.
    void reap();
    // Reads the output that is already there (a bounded amount), without waiting.
    void drain();

    // libvterm's replies to the program (device reports and the like) go to its input.
    static void on_output(const char *s, size_t len, void *user);
    // Follows the emulator's switches to and from the alternate screen.
    static int on_settermprop(VTermProp prop, VTermValue *val, void *user);
};

// Milliseconds from now until `deadline`, never negative.
int remaining_ms(std::chrono::steady_clock::time_point deadline);

} // namespace e2e
