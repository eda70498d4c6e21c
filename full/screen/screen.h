// The screen and the terminal: the terminal record through which all output and key
// input pass, its drivers (ansi, vt52, and a recording test driver) over the Linux
// terminal device, the decoder of special-key escape sequences, the virtual and
// physical screen images with the screen update, the mode lines, and the message line
// with its formatted output.
//
// Nothing above this seam touches the terminal device; only the program entry picks a
// driver (ttselect or ttselect_test), before vtinit opens it.
#pragma once

#include <cstddef>
#include <string>

struct Window;

// ---------------------------------------------------------------------------------------
// The terminal record.

// Screen dimensions and the terminal operations, in slot order. One instance: terminal.
struct Terminal {
    int max_rows;    // rows of the screen images above the message line
    int screen_rows; // rows in use above the message line; the message line is this row
    int max_cols;    // columns of the screen images
    int screen_cols; // columns in use
    int margin;      // where the cursor lands when a long current line is scrolled
    int scroll_size; // step by which a long current line is shifted horizontally
    int pause;       // fence display time, in units of 5 ms (variable tpause)

    void (*open)();                          // prepare for output; sres "NORMAL", has_reverse
    void (*close)();                         // return the terminal to its normal state
    void (*key_open)();                      // prepare the keyboard (raw mode)
    void (*key_close)();                     // undo key_open (the saved terminal settings)
    int (*get_key)();                        // wait for one key: a byte, or a KEY_FN code
    void (*put_char)(int c);                 // write a byte at the cursor (ttcol is the caller's)
    void (*flush)();                         // make all output so far visible
    void (*move)(int row, int col);          // put the cursor at row, col (0-based)
    void (*erase_eol)();                     // clear to the end of the row, current colours
    void (*erase_eop)();                     // global colours, then clear to the end of screen
    void (*beep)();                          // sound the bell at once
    void (*reverse)(int state);              // TRUE: black on white; FALSE: the current pair
    int (*set_resolution)(const char *name); // change the resolution by name; TRUE/FALSE
    void (*set_fore)(int colour);            // foreground of following output, 0..7
    void (*set_back)(int colour);            // background of following output, 0..7
    // Moves the text of rows top..bottom (0-based, inclusive) up by n rows (down by -n
    // when n < 0), blanking the rows it leaves in the current colours; the cursor is
    // left anywhere. Null when the terminal cannot scroll a band of rows.
    void (*scroll)(int top, int bottom, int n);
};
extern Terminal terminal;

// Colour indices: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
constexpr int NCOLOURS = 8;
constexpr int NSRES = 16;    // size of sres
constexpr int NPALETTE = 49; // size of palette: 48 characters and a NUL
constexpr int TT_LOST = 999; // ttrow/ttcol value: physical cursor position unknown

// Gives the screen's settings and message state their start values (white on black,
// no palette, messages shown, none shown now, a full repaint due); the terminal's own
// state is left to ttselect and vtinit.
void resetscreen();

extern int ttrow, ttcol;         // where the physical cursor is believed to be (TT_LOST)
extern int cur_fore, cur_back;   // colour pair last sent; -1 when none sent yet
extern int global_fore;          // default foreground for new windows and erase_eop (7)
extern int global_back;          // default background (0)
extern int has_reverse;          // the terminal shows reverse video (TRUE after open)
extern char sres[NSRES];         // screen resolution name ("NORMAL" after open)
extern char palette[NPALETTE];   // palette text of the variable palette
extern int colour_map[NCOLOURS]; // terminal colour code of each colour index
extern int flicker;              // the variable flicker; nothing else uses it

// TRUE when a key is waiting: bytes the driver holds, or input ready on the terminal.
int ttpending();

// The text of the paste the driver delivered last as KEY_PASTE (or that a playing
// keyboard macro gives again), every CR, LF and CR LF of it turned into '\n'.
extern std::string pastetext;
// Milliseconds a paste may go without a byte before it counts as ended without its end
// sequence.
constexpr int PASTE_WAIT_MS = 3000;
// Reads the text of a paste, whose start sequence was just read, into pastetext: up to
// the end sequence (CSI 201~), or what arrived before PASTE_WAIT_MS passed without a
// byte or the terminal closed.
void ttreadpaste();
// The code keydecode gives the end of a paste, which the driver passes over.
constexpr int KEY_PASTE_END = -3;

// ---------------------------------------------------------------------------------------
// Choosing the driver (program entry and tests only).

// TRUE when standard input and output are both terminals.
bool ttisterminal();
// Picks the terminal device with the vt52 driver when term begins with "vt52", else the
// ansi driver (term may be null).
void ttselect(const char *term);
// Picks the test driver: a terminal of rows x cols (the message line included) that
// records every output byte and plays scripted keys. term as for ttselect chooses which
// driver's bytes are recorded. Clears the recording, the keys and the typeahead switch.
void ttselect_test(int rows, int cols, const char *term = nullptr);

// Called at the next key wait after the terminal has been resized, with its new size
// (the message line included). Set by the program entry; null ignores resizes.
extern void (*resize_hook)(int rows, int cols);
// Run by the handler of a hang-up, termination or crash signal before the terminal is
// restored, to save the text: writes into report (size bytes, NUL-terminated) a line
// for standard error, or leaves it empty. Only async-signal-safe calls. Set by the file
// layer; null saves nothing.
extern void (*volatile emergency_hook)(char *report, size_t size);
// Calls resize_hook; when the cursor was on the message line (a reply being typed),
// then writes the message line again as it was and puts the cursor back.
void msgresize(int rows, int cols);
// The text the message line shows now, from column 0.
std::string msgshown();
// Writes text on the message line from column 0 in the message colours and erases the
// rest of the row; the cursor is left after it.
void msgputback(const std::string &text);
// Notes character c written at the cursor (ttrow, ttcol) by the put_char of a driver.
void msgwritten(int c);
// Notes an erase: to the end of the screen when toend, else to the end of the row.
void msgerased(bool toend);

// Files removed on every way out of the program: exit, and the fatal and terminating
// signals (the temporary files of the shell commands). At most NREMOVALS at once.
constexpr int NREMOVALS = 8;
// Notes path (which must stay valid until forgotten) for removal at exit; false when
// every slot is taken.
bool noteremoval(const char *path);
// Forgets path, noted earlier: its owner removes it.
void forgetremoval(const char *path);
// Removes every noted file and forgets it; async-signal-safe.
void removenoted();

// The test driver. Its get_key reads scripted values through the selected driver (so
// escape sequences are decoded as on a real terminal); a value above 255 is delivered
// as the key code it is. Waiting for a key with none left throws TestKeysExhausted.
struct TestKeysExhausted {};
// Appends the bytes of s to the scripted keys.
void testkeys(const char *s);
// Appends one value (a byte, or a key code above 255) to the scripted keys.
void testkey(int value);
// Everything written to the test terminal so far (pending output is flushed first).
const std::string &testoutput();
// Forgets the recorded output.
void testclear();
// While on, ttpending reports the scripted keys as typed ahead; off (the default), the
// scripted keys never count as pending, so updates always draw.
void testtypeahead(bool on);
// Makes the next key wait report a resize of the test terminal to rows x cols.
void testresize(int rows, int cols);

// ---------------------------------------------------------------------------------------
// Special keys.

// Result of keydecode.
enum KeyDecodeStatus {
    KEYDEC_MATCH, // key and used are set
    KEYDEC_MORE,  // the bytes are the start of a known sequence; more are needed
    KEYDEC_NONE,  // not a known sequence
};
struct KeyDecode {
    KeyDecodeStatus status; // whether the bytes form a sequence, begin one, or neither
    int key;                // the KEY_FN code (KEYDEC_MATCH)
    int used;               // bytes of buf that form the sequence (KEYDEC_MATCH)
};
// Decodes the escape sequence a terminal sends for a special key at the start of
// buf[0..n): xterm, VT220, rxvt and Linux console forms of the cursor and editing keys
// and F1 to F12, with Shift, Alt and Ctrl (the xterm modifier parameter or rxvt's
// suffixes), and Shift+Tab. Keys get the PC scan codes of their KEY_FN forms. The start
// of a bracketed paste (CSI 200~) is KEY_PASTE; a stray end of one (CSI 201~) is
// KEY_PASTE_END.
KeyDecode keydecode(const unsigned char *buf, size_t n);

// ---------------------------------------------------------------------------------------
// The byte layer under the drivers.

// The device below the drivers: the terminal, or the test recorder.
struct TtyChannel {
    void (*open)(int *rows, int *cols); // prepare the device and report its size
    void (*raw)(bool on);               // raw key input on, or the saved settings back
    // leave: written if the program dies or stops; enter: written when it goes on after
    // a stop; null: none.
    void (*restore_bytes)(const char *leave, const char *enter);
    void (*write)(const char *p, size_t n); // write bytes out
    // The next input value, TT_TIMEOUT or TT_RESIZED; timeout_ms < 0 waits for ever.
    int (*read)(int timeout_ms);
    bool (*ready)();                    // input is waiting
    void (*size)(int *rows, int *cols); // the current size
};
constexpr int TT_TIMEOUT = -1;      // read: nothing arrived in time
constexpr int TT_RESIZED = -2;      // read: the terminal was resized while waiting
extern const TtyChannel ttydevice;  // the terminal on standard input and output
extern const TtyChannel testdevice; // the test terminal
extern const TtyChannel *ttchannel; // the one in use

// Installs the driver that term names (as for ttselect) on channel.
void ttuse(const char *term, const TtyChannel *channel);

// Marks the cursor position lost and opens the device; sets the screen dimensions.
void ttopen();
// Flushes the output.
void ttclose();
// Buffers one byte of output.
void ttputc(int c);
// Buffers a NUL-terminated string of output.
void ttputs(const char *s);
// Writes the buffered output with one write.
void ttflush();
// Next input value (flushing output first): held bytes, then the device. timeout_ms < 0
// waits for ever; TT_TIMEOUT when nothing came in time. A resize is handled here.
int ttgetc(int timeout_ms);
// Puts values back in front of the input (they count as pending).
void ttunget(const int *values, int n);
// Milliseconds to wait for the rest of an escape sequence (ESCDELAY, default 25).
int ttescdelay();

// Colour bookkeeping shared by the drivers: sets *half (cur_fore or cur_back) to colour
// and sends the pair with send(fore code, back code) when it is complete and changed.
void ttcolour(int *half, int colour, void (*send)(int fore, int back));
// reverse(state) of the drivers, in terms of their set_fore and set_back.
void ttreverse(int state);

extern const Terminal ansiterm; // ECMA-48 / xterm sequences
extern const Terminal vt52term; // the VT52-style terminal

// ---------------------------------------------------------------------------------------
// Screen images.

// The bytes of a character wider than one byte in one cell of a screen image: the
// character with the zero-width characters drawn with it, as many whole ones as fit.
constexpr int GLYPH_MAX = 15;
struct Glyph {
    unsigned char len;              // bytes used
    unsigned char bytes[GLYPH_MAX]; // the UTF-8 text
};
// Cell values of a row's text that stand for more than a byte (neither byte is ever
// shown raw, so neither can be a character of its own).
constexpr unsigned char CELL_GLYPH = 0x80; // the character in the row's glyph of this cell
constexpr unsigned char CELL_WIDE = 0x81;  // the right half of the wide character before

// One row of a screen image.
struct VideoRow {
    int flags;           // ROW_* flags (virtual rows only)
    int fore;            // foreground colour the row was last drawn with
    int back;            // background colour the row was last drawn with
    int want_fore;       // foreground colour the row is to have
    int want_back;       // background colour the row is to have
    unsigned char *text; // max_cols cells: a character of one byte, CELL_GLYPH, CELL_WIDE
    Glyph *glyphs;       // max_cols glyphs, the text of the cells that hold CELL_GLYPH
};
constexpr int ROW_CHANGED = 0x01;      // differs from what the terminal may show
constexpr int ROW_EXTENDED = 0x02;     // shows a horizontally scrolled current line
constexpr int ROW_REVERSED = 0x04;     // drawn in reverse video on the terminal
constexpr int ROW_WANT_REVERSE = 0x08; // to be drawn in reverse video (mode lines)

extern VideoRow *vscreen; // the virtual image: max_rows rows
extern VideoRow *pscreen; // the physical image: what the terminal shows (text only)
extern int vtrow, vtcol;  // where vtputc writes next; vtcol may be negative
extern int cursrow;       // screen row of dot
extern int curscol;       // display column of dot in its line
extern int hshift;        // columns the current line is shifted left (0: not scrolled)
extern int tabshift;      // hshift while a scrolled line is drawn, else 0
extern int sgarbf;        // TRUE: the terminal cannot be trusted, repaint all (TRUE at start)
extern int has_eeol;      // the terminal can erase to the end of a row

// Opens the terminal and allocates both images (exit status 1 when memory runs out).
void vtinit();
// Erases the message line, puts the cursor at its start, flushes and closes the terminal.
void vttidy();
// Resizes both images to a terminal of rows x cols (message line included), sets the
// four size fields to use all of it, and sets sgarbf (exit status 1 when memory runs out).
void vtresize(int rows, int cols);
// Sets where vtputc writes next.
void vtmove(int row, int col);
// Puts one byte into the virtual image as a character of its own (tabs expanded,
// control characters as ^X, bytes that are no character here as <XX>, "$" past the
// right edge).
void vtputc(int c);
// Puts the unit at p (n bytes there) into the virtual image: a character of one or two
// columns with its zero-width characters in one cell (a wide one is never cut by an
// edge: blanks take its place), anything else as vtputc shows it. Its length in bytes.
int vtputunit(const unsigned char *p, int n);
// Puts a NUL-terminated string into the virtual image, unit by unit.
void vtputs(const char *s);
// Blanks the virtual row from vtcol to the right edge.
void vteeol();
// Brings the terminal up to date; gives way to typed-ahead keys and to macro playback
// unless force is TRUE. Returns TRUE.
int update(bool force);
// Reframes wp around its dot when dot is not shown (or WIN_FORCE is set).
void winframe(Window *wp);

// update-screen: update(TRUE); TRUE.
int upscreen(int f, int n);

// ---------------------------------------------------------------------------------------
// Mode lines and the message line.

extern int discmd; // TRUE: messages are shown (variable discmd)
extern int epresf; // TRUE while a message is shown

// Rebuilds the mode line of wp in the virtual image.
void modeline(Window *wp);
// Gives every window WIN_MODE.
void touchmodes();
// Sets the colours of following output to fore on back, sending at most one pair.
void setcolours(int fore, int back);
// Moves the physical cursor unless it is already at row, col.
void cursorto(int row, int col);
// Erases the message line.
void eerase();
// Writes a formatted message on the message line: %d int, %D long, %o int in octal,
// %x int in upper-case hex, %s string, %f int hundredths as units.two digits; any other
// character after % is itself ("%%" is "%"). Nothing when discmd is FALSE.
void eprintf(const char *fmt, ...);
// Writes text as eprintf does (with no arguments), even when discmd is FALSE.
void eforce(const char *text);
// Copies src into dst (size bytes) with every '%' doubled, so that the message writer
// shows it literally; cut where the next character (or pair) would not fit.
void quotepercent(char *dst, int size, const char *src);
// Beeps and writes msg on the message line; FALSE. The refusals of commands use it.
int refuse(const char *msg);
// Writes one character at the cursor, advancing ttcol; dropped past the right edge. A
// control character or DEL is written as a caret and the character XOR 0x40.
void eputc(int c);
// Writes a string at the cursor.
void eputs(const char *s);
// Writes i in radix (2 to 16, digits 0-9A-F) at the cursor, "-" first when negative.
void eputi(int i, int radix);
// Writes the long l in radix at the cursor.
void eputli(long l, int radix);
// Writes n hundredths as units, ".", two digits (5 gives 0.05).
void eputf(int n);
