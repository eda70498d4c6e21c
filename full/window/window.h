// Windows: the window list and the commands that switch between windows, scroll,
// split, delete, grow, shrink, remember and restore them, change the screen size in
// use, and ask for a redraw; the pop-up window other subsystems borrow; the row of dot.
//
// The windows tile the screen rows above the message line from the top: each has
// `rows` text rows (at least one) and a mode line below them. A buffer's `windows`
// counts the windows showing it; when a window is freed and the count drops to 0, the
// buffer keeps the window's dot and mark.
#pragma once

struct Window;

// Gives the one global of window/ its start value (no saved window).
void resetwindow();
extern Window *savedwin; // the window remembered by save-window; null until then

// Window commands: (f, n) as every command; TRUE or FALSE.

// redraw-display: reframes the current window with dot on row n (0: the middle).
int reposition(int f, int n);
// clear-and-redraw: redraws the whole screen; with an argument centres dot instead.
int refresh(int f, int n);
// next-window: makes the next window (with an argument the n-th, -1 the bottom) current.
int nextwind(int f, int n);
// previous-window: makes the previous window (with an argument the n-th from the
// bottom) current.
int prevwind(int f, int n);
// move-window-down: scrolls the view n lines towards the end of the buffer.
int mvdnwind(int f, int n);
// move-window-up: scrolls the view n lines towards the start of the buffer.
int mvupwind(int f, int n);
// delete-other-windows: makes the current window the only one.
int onlywind(int f, int n);
// delete-window: deletes the current window, giving its rows to a neighbour.
int killwind(int f, int n);
// split-current-window: splits the current window in two; with argument 1 the current
// window keeps the upper half, with any other argument the lower one.
int splitwind(int f, int n);
// grow-window: takes n rows from a neighbour.
int enlargewind(int f, int n);
// shrink-window: gives n rows to a neighbour.
int shrinkwind(int f, int n);
// resize-window: makes the current window n rows high (nothing without an argument).
int resizewind(int f, int n);
// scroll-next-up: pages the next window backward.
int scrollnextup(int f, int n);
// scroll-next-down: pages the next window forward.
int scrollnextdown(int f, int n);
// save-window: remembers the current window.
int savewind(int f, int n);
// restore-window: makes the remembered window current again, if it still exists.
int restwind(int f, int n);
// change-screen-size: uses n screen rows, the message line included (without an
// argument all rows). Windows that would be left without a text row are removed.
int setrows(int f, int n);
// change-screen-width: uses n screen columns (without an argument all columns).
int setcols(int f, int n);

// For other subsystems.

// Makes wp the current window (curwp, curbp) and gives every window WIN_MODE, since
// the current window's mode line looks different.
void makecurrent(Window *wp);
// A window other than the current one, splitting the only window if needed; null when
// that fails.
Window *wpopup();
// The 1-based row of dot in the current window.
int dotwinrow();
// Fits the screen images (vtresize), the screen fields and the windows to a terminal
// of rows x cols, using all of it; called when the terminal has been resized.
void resizescreen(int rows, int cols);
