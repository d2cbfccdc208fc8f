// What a backend of the stand-in supplies: the whole list. sdl/ answers it over SDL2 and Mesa,
// web/ over the page and WebGL 2; each says at the top of its main.cpp what it supports.
//
//   types     NativeWindow, NativeContext   what it keeps for a window and for a GL context
//                                           (its NativeTypes.h; the stand-in holds pointers)
//   entry     int main()                    calls WinMain(GetModuleHandleA(nullptr), nullptr,
//                                           "", SW_SHOW), then hooks::reset(); returns its code
//   video     startVideo                    starts the window system once
//   windows   openWindow closeWindow        a hidden window of a client size; gone again
//             isVisible show hide           shown or not
//             minimise raise                minimised; brought to the front
//             leaveFullscreen               out of full screen, if in it
//   display   hasMode showCursor            a display mode offered or not; the pointer shown
//   GL        createContext deleteContext   a context for a window, not made current; gone
//             makeCurrent isCurrent         current on a window, or none; which one is
//             drawableSize swap             the size it draws at; the frame presented
//   events    pumpEvents                    tells the stand-in what the window system did
//                                           (report:: below), nothing more
//             queueRanEmpty                 the program has seen every message so far
//   box       showMessageBox                a modal box with the buttons and icon given
//   sound     BASS_Init BASS_Start          platform/audio.h: the device opened and started
//             BASS_StreamCreateFile         the music read
//             BASS_StreamPlay               playing on its own from here
//             BASS_SampleStop BASS_Free     stopped; everything released
//
// Each file of a backend keeps the same name in every backend: NativeWindows.cpp (video,
// windows, display), NativeGl.cpp (GL), EventPump.cpp (events), MessageBox.cpp (box),
// <Library>Audio.cpp (sound), main.cpp (entry).
//
// A backend that leaves one out does not build: the stand-in (or WinMain, for the sound and
// main) calls every one of them, so the program fails to link with an undefined reference to
// the missing one; the two types are used by the backend's own files, which do not compile
// without them.
//
// How Windows turns what happened into messages is the stand-in's, written once: a key
// released before the program saw it down, the order of the minimise and restore messages,
// the buttons of a box type, the answer where no box can be shown, the test hook for boxes.
#pragma once

#include "platform/standin/StandIn.h"

#include <vector>

namespace standin {

// A button of a message box: the answer it gives (IDOK, IDYES, ...) and its label.
struct BoxButton {
    int answer;
    const char* label;
};

enum class BoxIcon { None, Error, Question, Warning, Information };

// A box to show, as the stand-in has read it from MessageBoxA's arguments.
struct BoxRequest {
    Window* owner = nullptr;  // may be null
    const char* caption = "";
    const char* text = "";
    std::vector<BoxButton> buttons;  // never empty
    BoxIcon icon = BoxIcon::None;
};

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
// Minimises the window; the stand-in sends the program the messages that go with it.
void minimise(NativeWindow& window);
void raise(NativeWindow& window);
// Leaves full screen, if the window is in it.
void leaveFullscreen(NativeWindow& window);

// True when the display offers this mode (a field the mode leaves out matches anything).
bool hasMode(const DEVMODEA& mode);
void showCursor(bool show);

// A GL context for the window, not made current; null on failure.
NativeContext* createContext(NativeWindow& window);
void deleteContext(NativeContext* context);
// Makes the context current on the window; both null: no context is current.
bool makeCurrent(NativeWindow* window, NativeContext* context);
bool isCurrent(const NativeContext* context);
// The size the window's GL context draws at.
void drawableSize(const NativeWindow& window, int& width, int& height);
void swap(NativeWindow& window);

// Tells the stand-in, through report::, what happened in the window system since the last call.
void pumpEvents();
// The queue has run empty: the program has seen every message so far.
void queueRanEmpty();

// Shows the box and waits for a button: Return answers with the first button, Escape with the
// last. False when no box can be shown (the stand-in then says it on standard error).
bool showMessageBox(const BoxRequest& box, int& answer);

}  // namespace native

// What the backend reports from pumpEvents. The stand-in turns each into the window messages
// Windows would send, in the order reported; a key released before the program has seen it go
// down, and whatever was reported after it, waits until the queue has run empty once.
namespace report {

// A key with this virtual-key code went down or up in the window; a null window stands for the
// one with the focus when the program comes to the key.
void key(HWND window, int virtualKey, bool down, bool alt, bool repeat);
void minimised(HWND window);
void restored(HWND window, int clientWidth, int clientHeight);
void resized(HWND window, int clientWidth, int clientHeight);
void focusGained(HWND window);
void focusLost(HWND window, bool minimised);
void closeAsked(HWND window);

}  // namespace report
}  // namespace standin
