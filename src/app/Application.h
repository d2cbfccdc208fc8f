// The program's one long-lived object: settings, window and GL handles, key table, clock.
#pragma once

#include "platform/win32.h"

#include <memory>
#include <string>

class Timeline;

class Application {
public:
    explicit Application(bool fullscreen);
    virtual ~Application();

    // Opens the window and loads every scene; false when the window could not be made.
    bool create();
    // Draws and shows one frame.
    void drawFrame();
    // Re-creates the window in the other mode; called only after destroyWindow.
    bool toggleFullscreen();
    // Moves the schedule so that show time 0 is now.
    void alignTimeline();

    bool createWindow(const char* windowTitle, int windowWidth, int windowHeight, int bits, bool wantFullscreen);
    // Undoes whatever part of createWindow exists; safe on a half-created window.
    void destroyWindow();
    bool initGl();
    void resize(int newWidth, int newHeight);

    BOOL active = FALSE;
    BOOL keys[256] = {};
    HWND window = nullptr;
    HGLRC glContext = nullptr;
    HDC deviceContext = nullptr;
    HINSTANCE moduleInstance = nullptr;
    std::unique_ptr<Timeline> timeline;
    std::string title;
    int width = 0;
    int height = 0;
    int colorBits = 0;
    double startSeconds = 0.0;
    BOOL fullscreen = FALSE;

private:
    bool registerWindowClass();
    bool enterDisplayMode(int modeWidth, int modeHeight, int bits);
    void failCreation(const char* text);
    bool setUpContext(int bits);
};

// Leads the window procedure to the one Application.
extern Application* theApplication;
