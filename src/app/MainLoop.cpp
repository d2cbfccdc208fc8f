/*
 * Every waiting message is dispatched first, so a frame is drawn only when the queue is empty and
 * the window is active. F1 is checked on each idle pass, even while inactive, and destroys and
 * rebuilds the window.
 */
#include "app/MainLoop.h"

#include "app/Application.h"

LoopEnd runMainLoop(Application& application) {
    MSG message;
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return LoopEnd{false, static_cast<int>(message.wParam)};
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }
        bool ending = false;
        if (application.active) {
            if (application.keys[VK_ESCAPE]) {
                ending = true;
            } else {
                application.drawFrame();
            }
        }
        if (application.keys[VK_F1]) {
            // Cleared first, so one press toggles only once.
            application.keys[VK_F1] = FALSE;
            application.destroyWindow();
            if (!application.toggleFullscreen()) {
                return LoopEnd{true, 0};
            }
        }
        if (ending) {
            // Escape ends the show with success, whatever message came last.
            return LoopEnd{false, 0};
        }
    }
}
