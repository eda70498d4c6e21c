// Files: the file commands, the workers that read files into buffers and write
// buffers out, the line-by-line file layer beneath them, and the cipher of CRYPT mode.
//
// The commands compose the messages the user sees and keep buffers and windows
// consistent; the file layer moves one file at a time, line by line, between the disk
// and the editor. Only one file is open at any moment. Lines are byte sequences of any
// length (NUL included); a file whose every line end is CR LF is read without the CRs
// and written back with them. Writing goes to a temporary file in the same directory
// that replaces the old file only once it is safely on disk.
#pragma once

#include <cstddef>
#include <sys/types.h>

struct Buffer;

// Result codes of the file layer.
constexpr int IO_OK = 0;       // success; for ffgetline a line was delivered
constexpr int IO_NOTFOUND = 1; // opening the file for reading failed (for any reason)
constexpr int IO_EOF = 2;      // no more lines
constexpr int IO_ERROR = 3;    // an error, already reported on the message line
constexpr int IO_NOMEM = 4;    // memory exhausted while reading a line (no message)

// File commands. f and n are not used.

// read-file: prompts "Read file: " and replaces the current buffer's text by the file.
int fileread(int f, int n);
// insert-file: prompts "Insert file: " and inserts the file above the dot line.
int insfile(int f, int n);
// find-file: prompts "Find file: " and shows the file's buffer, reading it if needed.
int filevisit(int f, int n);
// view-file: as find-file (prompt "View file: ") and puts the buffer in VIEW mode.
int viewfile(int f, int n);
// write-file: prompts "Write file: ", writes the buffer there and takes the name.
int filewrite(int f, int n);
// save-file: writes a changed buffer to its file; TRUE without writing when unchanged.
int filesave(int f, int n);
// change-file-name: prompts "Name: " and sets (or, on an empty reply, clears) the
// buffer's file name; clears VIEW mode. A name too long is refused (FALSE).
int filename(int f, int n);
// set-encryption-key: prompts "Encryption String: " without echo and stores the
// prepared key in curbp->crypt_key.
int setkey(int f, int n);

// Workers.

// TRUE when fname fits a file name field (at most NFILEN - 1 bytes); otherwise writes
// "[File name too long]" and returns FALSE. Every worker below checks its name so.
int fnamecheck(const char *fname);
// Shows the buffer holding fname ("[Old buffer]") or makes one (asking "Buffer name: "
// while the made name is taken) and reads the file into it; TRUE, FALSE or ABORT.
int visitfile(const char *fname, int flag);
// Replaces curbp's text by the file fname and gives curbp that file name. TRUE, FALSE
// (I/O error, file not found: "[New file]") or the result of the key set-up or of the
// "Discard changes" question. A read cut short leaves the buffer in VIEW mode. flag is
// not used.
int readin(const char *fname, int flag);
// Reads fname into a buffer of its own in VIEW mode with the given flags, named base:
// the buffer of that name when it already holds fname unchanged in VIEW mode and no
// window shows it, else a new buffer (its name made unique when base is taken). The
// buffer, kept whatever the read gave, with *status the result of readin; null when no
// buffer can be made (*status FALSE).
Buffer *readaside(const char *fname, const char *base, int flags, int *status);
// Inserts the file fname above the dot line of curwp: mark at the first inserted line,
// dot at the line after them. TRUE or FALSE.
int readinto(const char *fname);
// Writes every line of curbp to the file fname. TRUE only when all was written and the
// file safely replaced; FALSE (or the key set-up's result) otherwise, with the message.
int writeout(const char *fname);
// Records in bp->disk what bp's file is like on disk now (after a read or a write).
void takestamp(Buffer *bp);
// Before curbp is written to fname, its own file: when the file changed on disk since
// the stamp (size, modification time or inode), asks "File changed on disk; write
// anyway". TRUE to write; FALSE or ABORT leave file and buffer alone.
int saveguard(const char *fname);
// Before write-file of curbp to fname, its own file, read only in part: asks "File
// was read only in part; overwrite it". TRUE to write, else the answer.
int partialguard(const char *fname);
// When "<fname>.save" (an emergency save) exists, writes "[<fname>.save exists]" and
// returns true.
bool saveexists(const char *fname);
// Makes a buffer name (at most NBUFN - 1 characters) from the part of fname after its
// last "/", up to a ";" or the end, into bname (NBUFN bytes).
void makename(char *bname, const char *fname);
// Changes bname (NBUFN bytes) until no buffer has that name: appends "0", or steps a
// last digit 0..8 up by one.
void uniquename(char *bname);

// The file layer. Calling order: cryptprep, ffropen or ffwopen, repeated ffgetline or
// ffputline, ffclose.

// Gives every global of files/ its start value (no line read, LF line ends, no
// cipher); never while a file is open.
void resetfiles();
extern unsigned char *linebuf; // the line read by ffgetline, valid until the next call
extern int linelen;            // bytes of the line in linebuf (a NUL follows them)
extern bool lastline;          // the final line of a file without a last line end was delivered
extern bool ffcrlf;            // ffputline ends lines with CR LF instead of LF

// Opens fname for reading: IO_OK, or IO_NOTFOUND (no message; errno tells why).
int ffropen(const char *fname);
// Opens fname for writing size bytes (through a temporary file beside it, or in place
// where that cannot work): IO_OK, or IO_ERROR after "Cannot open file for writing:
// <reason>".
int ffwopen(const char *fname, off_t size);
// Closes the open file. After writing: makes the text the file's (IO_ERROR after
// "Error closing file: <reason>" if that fails); after a failed ffputline it abandons
// the write and returns IO_ERROR. Either way a failure leaves the old file as it was;
// when even that fails, the message is "Old text kept in <copy> (<reason>)".
int ffclose();
// Writes n bytes of text (enciphered on the way in CRYPT mode) and a line end: IO_OK,
// or IO_ERROR after "Write I/O error: <reason>".
int ffputline(const unsigned char *text, int n);
// Reads the next line into linebuf / linelen (deciphered in CRYPT mode): IO_OK, IO_EOF,
// IO_ERROR after "File read error: <reason>", or IO_NOMEM (the line is dropped).
int ffgetline();
// After the last ffgetline of a file: TRUE when the file had line ends and every one
// was CR LF. The CRs are then still at the ends of the lines delivered (the caller
// drops them); a last line without a line end is not counted.
bool ffallcrlf();

// Safe replacement, beneath ffwopen and ffclose (safewrite.cpp). Temporary files and
// copies are named ".<name>.morvane-XXXXXX".

// Opens the way the text for fname (size bytes) is written: a temporary file beside
// it that takes its permission bits, owner and extended attributes, or, for a file
// with several hard links, a device or FIFO, or in a directory that takes no new
// files, the file itself in place, with the new length reserved and a copy of the old
// content kept. The descriptor, or -1 with errno set and the file untouched.
int replaceopen(const char *fname, off_t size);
// Makes the length bytes written to fd the file's text and closes fd: 0, or errno with
// the old file as it was (or its content in the copy replacekept names).
int replacecommit(int fd, off_t length);
// Abandons the write to fd: the temporary file goes, or the old content is put back.
void replacediscard(int fd);
// After a failed commit or discard: the copy that holds the old content because it
// could not be put back; null when the old file is whole.
const char *replacekept();

// The emergency save (emergency.cpp).

// Arms the emergency save of a hang-up, termination or crash: each changed buffer that
// is not invisible goes to "<file>.save" beside its file (or "<buffer name>.save" in
// the current directory; in HOME as "<base name>.save" when that directory takes no
// file), mode 0600, never over an existing file (".save.1", ".save.2", ...), enciphered
// in CRYPT mode; standard error then gets one line naming the files written.
void emergencyarm();

// The cipher.

extern bool cryptactive; // the current transfer enciphers (writing) or deciphers (reading)
extern long cryptreg;    // the cipher's running key
extern int cryptsalt;    // the cipher's counter

// The key set-up before a buffer's file is read, written or inserted: in CRYPT mode asks
// for a key if curbp has none, then seeds the cipher with it. TRUE, or the key prompt's
// result.
int cryptprep();
// Seeds the cipher with a buffer's stored key (NUL-terminated, left as it is), as
// cryptprep does before a transfer; async-signal-safe.
void cryptseed(const char *stored);
// Turns a typed key (NUL-terminated) into its stored, enciphered form in place.
void encodekey(char *key);
// Enciphers or deciphers n bytes in place; with bytes null, resets the cipher state to
// the start value n.
void cryptbuf(unsigned char *bytes, int n);
