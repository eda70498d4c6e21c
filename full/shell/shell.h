// Shell escapes: the interactive shell, one command run in view of its output, a
// command whose output becomes the read-only buffer "command", and a filter that sends
// the current buffer through a command and takes the output back as its text.
//
// Commands run as `/bin/sh -c text`, the text handed over as one argument; the
// interactive shell is $SHELL (else /bin/sh). Input and output are redirected through
// descriptors of temporary files made with mkstemp in the temporary directory (TMPDIR,
// else TMP, else /tmp), which are removed after use. The child starts with default
// signal dispositions; while it has the terminal, the editor ignores the keyboard's
// interrupt and quit signals, which are meant for the child.
#pragma once

#include <string>

constexpr int NCMDLEN = 256; // a command text read at a prompt: 255 characters and a NUL

// Commands. All four refuse in restricted mode before prompting; (f, n) are not used.

// i-shell: the interactive shell on the terminal's normal screen until it exits. TRUE.
int spawncli(int f, int n);
// shell-command: prompts "!" and runs the reply on the terminal's normal screen; typed
// at the keyboard (not run from a command line) it then shows "[End]" and waits for a
// key, which is discarded. TRUE or the prompt's result.
int spawncmd(int f, int n);
// pipe-command: prompts "@" and shows the standard output of the reply in the buffer
// "command" (VIEW mode, no file name) in a window split off the current one, replacing
// an earlier "command" buffer. TRUE, FALSE or the prompt's result.
int pipecmd(int f, int n);
// filter-buffer: refuses in VIEW mode; prompts "#", runs the reply with the buffer's
// text as its standard input and replaces the text by its standard output, keeping the
// file name and marking the buffer changed. When the command fails (it cannot be run,
// exits with a status other than 0 or is killed by a signal) or its output cannot be
// read back, the text, dot and mark stay as they were ("[Execution failed]", FALSE).
// TRUE, FALSE or the prompt's result.
int filterbuf(int f, int n);

// Running programs.

// Runs the program argv[0] with the arguments argv (null-terminated), or, when that
// cannot be started and fallback is not null, the program fallback with the same
// arguments (in argv[0]'s place); in is its standard input and out its standard output
// (-1: the editor's own). Waits until it ends. FALSE when nothing could be started
// (errno tells why), else TRUE; with succeeded not null, *succeeded tells whether the
// program was started and exited with status 0.
bool runprogram(const char *argv[], const char *fallback, int in, int out,
                bool *succeeded = nullptr);
// Runs `/bin/sh -c text` as runprogram does.
bool runshell(const char *text, int in, int out, bool *succeeded = nullptr);

// The terminal around a child.

// Hands the terminal to a child: flushes the output, leaves the editor's screen for the
// terminal's normal one when visible, and puts back the terminal's saved settings. From
// now on, interrupt and quit typed at the terminal are ignored by the editor: they are
// meant for the child.
void yieldterminal(bool visible);
// Takes the keyboard back after a child (raw key input, the editor's own handling of
// interrupt and quit again).
void reclaimkeys();
// Returns to the editor's screen after a visible child, keeping the screen dimensions
// and resolution in use, and asks for a full repaint at the next update. When the
// terminal's size changed meanwhile, resize_hook gets the new one at once.
void reclaimscreen();

// Temporary files.

// The temporary directory: TMPDIR, else TMP, else /tmp (empty values count as unset).
const char *tempdir();

// A temporary file made with mkstemp in tempdir(), its name starting with a prefix; it
// is closed and removed when the object goes.
class TempFile {
  public:
    explicit TempFile(const char *prefix); // makes the file; ok() tells whether it worked
    ~TempFile();                           // closes and removes it
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    bool ok() const { return made_; }                  // the file was made
    int fd() const { return fd_; }                     // open for reading and writing
    const char *path() const { return path_.c_str(); } // the file's name
    void close();                                      // closes the descriptor only

  private:
    std::string path_; // the file's name
    int fd_;           // its descriptor; -1 once closed or when it could not be made
    bool made_;        // the file was created and is still to be removed
};
