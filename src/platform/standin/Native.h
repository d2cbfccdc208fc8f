// What the stand-in asks of its backend: the parts of a Win32 call that only a real window
// system can answer. sdl/ answers them over SDL2 and Mesa, web/ over the page and WebGL 2.
// Everything else (handles, classes, the queue, files, pictures, hooks) is the stand-in's own.
#pragma once

#include "platform/standin/StandIn.h"

namespace standin {
namespace native {

// Starts the window system once; false when there is none to be had.
bool startVideo();

// A window of this client size and title, hidden; full screen when it covers the display mode
// the program asked for. Null when the window system refuses it.
NativeWindow* openWindow(const char* title, int x, int y, int clientWidth, int clientHeight, DWORD style,
                         bool fullscreen);
void closeWindow(NativeWindow* window);
bool isVisible(const NativeWindow& window);
void show(NativeWindow& window);
void hide(NativeWindow& window);
void minimise(NativeWindow& window);
void raise(NativeWindow& window);
// Leaves full screen, if the window is in it.
void leaveFullscreen(NativeWindow& window);
// The size the window's GL context draws at.
void drawableSize(const NativeWindow& window, int& width, int& height);

// True when the display offers this mode (a field the mode leaves out matches anything).
bool hasMode(const DEVMODEA& mode);
void showCursor(bool show);

// A GL context for the window, not made current; null on failure.
NativeContext* createContext(NativeWindow& window);
void deleteContext(NativeContext* context);
// Makes the context current on the window; both null: no context is current.
bool makeCurrent(NativeWindow* window, NativeContext* context);
bool isCurrent(const NativeContext* context);
void swap(NativeWindow& window);

// Turns what happened in the window system since the last call into queued messages.
void pumpEvents();
// The queue has run empty: the program has seen every message so far.
void queueRanEmpty();

}  // namespace native
}  // namespace standin
