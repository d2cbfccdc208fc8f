// vesko-probe LOG [--fullscreen]: the real program, run as main() runs it, that writes down
// what it does for end-to-end scripts to check: every frame it finishes (with its show time
// and scene), every change of its active flag, of its Escape and F1 keys and of its window,
// and every message box. It answers the start-up question itself (No, or Yes with
// --fullscreen) and every other box with its first button; the clock, the window system and
// the keys are the real ones.
//
// Lines: "<microseconds since the epoch> <event> <values>", for example (a frame's time is
// seconds since the music started, then the index of the scene that was current)
//   1700000000123456 frame 12.345 1
//   1700000000200000 active 0
//   1700000000300000 message ERROR: Window Creation Error.
//   1700000000400000 end 0
#include "app/Application.h"
#include "show/ShowFacts.h"
#include "platform/hooks.h"
#include "platform/win32.h"
#include "timeline/Timeline.h"

#include <SDL.h>
#include <sys/time.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::FILE* logFile = nullptr;

void note(const std::string& line) {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::fprintf(logFile, "%lld%06ld %s\n", static_cast<long long>(now.tv_sec), static_cast<long>(now.tv_usec),
                 line.c_str());
    std::fflush(logFile);
}

// What the idle hook last saw, so that only changes are written.
struct Seen {
    int active = -1;
    int escape = -1;
    int f1 = -1;
    HWND window = nullptr;
};

void noteChanges(Seen& seen) {
    const Application* app = theApplication;
    if (!app) {
        return;
    }
    auto change = [](int& was, int now, const char* name) {
        if (was != now) {
            was = now;
            note(std::string(name) + " " + std::to_string(now));
        }
    };
    change(seen.active, app->active ? 1 : 0, "active");
    change(seen.escape, app->keys[VK_ESCAPE] ? 1 : 0, "escape");
    change(seen.f1, app->keys[VK_F1] ? 1 : 0, "f1");
    if (seen.window != app->window) {
        seen.window = app->window;
        char text[64];
        std::snprintf(text, sizeof text, "window %p fullscreen %d", static_cast<void*>(app->window),
                      app->fullscreen ? 1 : 0);
        note(text);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--fullscreen") != 0) || argc > 3) {
        std::fprintf(stderr, "usage: vesko-probe LOG [--fullscreen]\n");
        return 2;
    }
    logFile = std::fopen(argv[1], "w");
    if (!logFile) {
        std::perror(argv[1]);
        return 2;
    }
    const bool fullscreen = argc == 3;
    Seen seen;
    hooks::setMessageBoxHook([&](HWND, const std::string& text, const std::string& caption, UINT type) {
        if (caption == show::kStartCaption) {
            return fullscreen ? IDYES : IDNO;
        }
        std::string oneLine = text;
        for (char& c : oneLine) {
            c = c == '\n' ? '|' : c;
        }
        note("message " + caption + ": " + oneLine);
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    hooks::setFrameHook([&](int, int) {
        noteChanges(seen);
        const Application* app = theApplication;
        // The time drawFrame has just given the timeline, counted from the start of the music
        // (where alignTimeline moved the first scene's start).
        float seconds = static_cast<float>(static_cast<double>(timeGetTime()) * 0.001 - app->startSeconds);
        double music = static_cast<double>(seconds) - static_cast<double>(app->timeline->scenes[0]->start);
        char text[64];
        std::snprintf(text, sizeof text, "frame %.3f %d", music, app->timeline->current);
        note(text);
    });
    hooks::setIdleHook([&] { noteChanges(seen); });

    char commandLine[] = "";
    int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    note("end " + std::to_string(exitCode));
    std::fclose(logFile);
    hooks::reset();
    SDL_Quit();
    return exitCode;
}
