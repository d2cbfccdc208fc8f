// The page's side of the web backend, written in JavaScript (page.js). Calls marked "waits"
// return to the browser until they are done (Asyncify): the program's own loop stays as it is.
#pragma once

extern "C" {

// A canvas of this size for a window, hidden; returns its number. Without a title (null) it is a
// spare that never shows.
int vesko_page_open_canvas(const char* title, int width, int height);
void vesko_page_close_canvas(int canvas);
void vesko_page_show_canvas(int canvas, int visible);
void vesko_page_focus_canvas(int canvas);
int vesko_page_can_fill_screen();
void vesko_page_fill_screen(int canvas);
void vesko_page_leave_full_screen();
void vesko_page_show_cursor(int show);

// The next key event as (down << 16) | virtual-key code, or -1 when there is none.
int vesko_page_next_key();
// 1 while the page cannot be seen (another tab, a minimised browser).
int vesko_page_hidden();
// How many times the canvas's WebGL context has come back after the browser took it away.
int vesko_page_context_restorations(int canvas);

// Waits: until the browser shows the frame just drawn (the next animation frame), or only
// until it has had its turn when the clock is stepped rather than real.
void vesko_page_wait_frame(int stepped);
// Waits: a short while, for a loop that has nothing to draw.
void vesko_page_wait_idle();
// Waits: a message box on the page until a button is chosen; returns the chosen button's answer.
// `icon` names its look ("error", "question", "warning", "information" or "none"); Return
// chooses the first of the `count` buttons, Escape the last.
int vesko_page_ask(const char* caption, const char* text, const char* icon, const int* answers,
                   const char* const* labels, int count);

// Hands a grabbed frame (RGBA rows, bottom row first) to the page, for tests.
void vesko_page_frame(unsigned milliseconds, const unsigned char* pixels, int width, int height);
// The program has ended with this exit code.
void vesko_page_ended(int exitCode);

// The sound, over Web Audio: a context (opened on the page's first click or key), a decoded
// file, playing and stopped.
int vesko_sound_open();
// Waits: reads and decodes the file; 0 when it cannot be read or decoded.
int vesko_sound_load(const char* path);
int vesko_sound_play();
int vesko_sound_stop();
void vesko_sound_close();
}
