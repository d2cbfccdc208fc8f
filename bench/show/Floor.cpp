/*
 * Times frames that only clear and swap, in a window made the way the show makes it. Hooks turn
 * message boxes into `error` and read the three clocks at each frame. An Application window is
 * then opened, described in `stack`, and driven through `frames` + 1 passes of the message loop.
 * The hooks capture locals by reference, so they are reset before the function returns.
 */
#include "Floor.h"

#include "Probe.h"

#include "app/Application.h"
#include "show/Projection.h"
#include "platform/gl.h"
#include "platform/hooks.h"

#include <SDL.h>

std::vector<double> measureFloor(int frames, bool finish, std::vector<double>& cpu, std::vector<double>& mainCpu,
                                 std::string& stack, std::string& error) {
    std::vector<double> times;
    long long last = 0;
    long long lastCpu = 0;
    long long lastMainCpu = 0;
    hooks::setMessageBoxHook([&error](HWND, const std::string& text, const std::string& caption, UINT) {
        error = caption + ": " + text;
        return IDOK;
    });
    hooks::setFrameHook([&](int, int) {
        if (finish) {
            glFinish();
        }
        const long long now = probe::now();
        const long long cpuNow = probe::cpuNow();
        const long long mainCpuNow = probe::threadCpuNow();
        // The first call only sets the starting times, which is why the loop makes one extra pass.
        if (last != 0) {
            times.push_back(static_cast<double>(now - last) / 1e6);
            cpu.push_back(static_cast<double>(cpuNow - lastCpu) / 1e6);
            mainCpu.push_back(static_cast<double>(mainCpuNow - lastMainCpu) / 1e6);
        }
        // The clocks are read again after the pushes, so the hook's own bookkeeping stays out of
        // the next interval.
        last = probe::now();
        lastCpu = probe::cpuNow();
        lastMainCpu = probe::threadCpuNow();
    });
    {
        Application application(false);
        if (application.createWindow(application.title.c_str(), application.width, application.height,
                                     application.colorBits, false)) {
            GLint depthBits = 0;
            glGetIntegerv(GL_DEPTH_BITS, &depthBits);
            const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            stack = std::string(renderer ? renderer : "?") + ", GL " + (version ? version : "?") + ", depth " +
                    std::to_string(depthBits) + " bits, swap interval " + std::to_string(SDL_GL_GetSwapInterval());
            // As the main loop does: drain the messages, then one frame.
            MSG message;
            // The loop stops early once a message box has set `error`.
            for (int i = 0; i <= frames && error.empty(); ++i) {
                while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&message);
                    DispatchMessageA(&message);
                }
                clearFrame();
                SwapBuffers(application.deviceContext);
            }
            application.destroyWindow();
        } else if (error.empty()) {
            error = "the window could not be created";
        }
    }
    // The global is cleared once the Application has gone out of scope.
    theApplication = nullptr;
    hooks::reset();
    // On failure all three lists are emptied, including anything already in `cpu` and `mainCpu`.
    if (!error.empty()) {
        times.clear();
        cpu.clear();
        mainCpu.clear();
    }
    return times;
}
