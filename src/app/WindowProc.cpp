#include "app/WindowProc.h"

#include "app/Application.h"

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            // Active unless minimised, whether the window gains or loses activation.
            theApplication->active = HIWORD(wParam) == 0 ? TRUE : FALSE;
            return 0;
        case WM_SYSCOMMAND:
            // Keep the screen saver and monitor power-saving from starting.
            if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) {
                return 0;
            }
            break;
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        case WM_KEYDOWN:
            // Virtual-key codes are below 256; anything else is not a key we track.
            if (wParam < 256) {
                theApplication->keys[wParam] = TRUE;
            }
            return 0;
        case WM_KEYUP:
            if (wParam < 256) {
                theApplication->keys[wParam] = FALSE;
            }
            return 0;
        case WM_SIZE:
            theApplication->resize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
