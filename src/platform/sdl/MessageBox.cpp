// Modal message boxes: an SDL message box with the buttons, icon, text and caption the stand-in
// asks for; where SDL's cannot be shown, the backend's own (messagebox/) with the same caption,
// text and buttons.
#include "messagebox/DrawnMessageBox.h"
#include "Interrupts.h"
#include "NativeTypes.h"
#include "XErrors.h"
#include "platform/standin/Native.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace standin;

Uint32 iconFlags(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
        case BoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
        default: return SDL_MESSAGEBOX_INFORMATION;  // SDL has no question mark; information is closest
    }
}

// Return picks the first button; Escape picks No or Cancel where there is one, else OK.
bool showSdlBox(const BoxRequest& request, int& answer) {
    if (!ensureVideo()) {
        return false;
    }
    const std::vector<BoxButton>& buttons = request.buttons;
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) {
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        if (i == buttons.size() - 1) {
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        data.push_back({flags, buttons[i].answer, buttons[i].label});
    }
    SDL_MessageBoxData box{};
    box.flags = iconFlags(request.icon);
    box.window = request.owner ? request.owner->native->sdl : nullptr;
    box.title = request.caption;
    box.message = request.text;
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) {
        return false;
    }
    answer = chosen;
    return true;
}

// The processes this one started, from /proc (the box's is the only kind it starts).
std::set<pid_t> childProcesses() {
    std::set<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc) {
        return children;
    }
    while (dirent* entry = readdir(proc)) {
        pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces and parentheses, so read from
        // the last parenthesis.
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        size_t nameEnd = line.rfind(')');
        char state = 0;
        long parent = 0;
        if (nameEnd != std::string::npos &&
            std::sscanf(line.c_str() + nameEnd + 1, " %c %ld", &state, &parent) == 2 && parent == getpid()) {
            children.insert(pid);
        }
    }
    closedir(proc);
    return children;
}

// Takes the box down: ends the processes started since `before` until the thread showing the
// box has returned (SDL may not have started its process yet when the signal comes). False
// when the thread is still in SDL after two seconds (a box shown without a process of its own).
bool closeBox(const std::set<pid_t>& before, int doneDescriptor) {
    pollfd done{doneDescriptor, POLLIN, 0};
    for (int tries = 0; tries < 100; ++tries) {
        for (pid_t child : childProcesses()) {
            if (!before.count(child)) {
                kill(child, SIGKILL);
            }
        }
        if (poll(&done, 1, 20) == 1 && (done.revents & POLLIN) != 0) {
            return true;
        }
    }
    return false;
}

// Waits for the box thread to say it is done, or for a signal; returns the signal, or 0.
int waitForBox(int doneDescriptor) {
    pollfd waits[2] = {{doneDescriptor, POLLIN, 0}, {interruptDescriptor(), POLLIN, 0}};
    for (;;) {
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 0;
        }
        if (waits[0].revents != 0) {
            return 0;
        }
        if (int signal = takeInterrupt()) {
            return signal;
        }
    }
}

// One box to show, handed to the thread that shows it.
struct BoxJob {
    const BoxRequest& request;
    int answer = 0;
    bool shown = false;
    int doneDescriptor = -1;  // written once the box has been answered or has failed
};

int SDLCALL runBox(void* data) {
    auto* job = static_cast<BoxJob*>(data);
    job->shown = showSdlBox(job->request, job->answer);
    char byte = 1;
    ssize_t written = write(job->doneDescriptor, &byte, 1);
    (void)written;
    return 0;
}

// SDL shows its box from a process of its own and waits for that process without a bound,
// deaf to signals. Shown from a thread here instead, the box can be taken down when a signal
// comes, and the program ended as the signal asks. An SDL thread rather than a plain one:
// SDL keeps per-thread state that only its own threads release when they end.
bool showBoxUntilInterrupted(const BoxRequest& request, int& answer) {
    int done[2];
    if (interruptDescriptor() < 0 || !ensureVideo() || pipe2(done, O_CLOEXEC) != 0) {
        return showSdlBox(request, answer);
    }
    std::set<pid_t> before = childProcesses();
    BoxJob job{request};
    job.doneDescriptor = done[1];
    SDL_Thread* box = SDL_CreateThread(runBox, "message box", &job);
    if (!box) {
        runBox(&job);
    }
    int signal = waitForBox(done[0]);
    if (signal != 0 && !closeBox(before, done[0])) {
        std::_Exit(interruptExitCode(signal));  // nothing can be released while SDL is busy
    }
    SDL_WaitThread(box, nullptr);
    close(done[0]);
    close(done[1]);
    if (signal != 0) {
        endInterrupted(signal);
    }
    answer = job.answer;
    return job.shown;
}

// The box drawn by the stand-in, in place of SDL's; false where it cannot be shown either.
bool showDrawnBox(const BoxRequest& request, int& answer) {
    if (!ensureVideo() || !DrawnMessageBox::canShow()) {
        return false;
    }
    SDL_Window* owner = request.owner ? request.owner->native->sdl : nullptr;
    int signal = 0;
    bool shown = DrawnMessageBox(request.caption, request.text, request.buttons).run(owner, answer, signal);
    if (signal != 0) {
        endInterrupted(signal);
    }
    return shown;
}

// SDL's box, then the stand-in's own. SDL's fails at once on a server without core fonts, and
// does so for every box: after one failure the stand-in's own is shown straight away.
bool showBox(const BoxRequest& request, int& answer) {
    // Set once SDL's box has failed with video up.
    static bool sdlBoxFails = false;
    if (!sdlBoxFails) {
        if (showBoxUntilInterrupted(request, answer)) {
            return true;
        }
        // A display that went away ends the program here, before anything is said of the box.
        checkDisplay();
        sdlBoxFails = state().videoReady;
    }
    return showDrawnBox(request, answer);
}

}  // namespace

namespace standin {
namespace native {

bool showMessageBox(const BoxRequest& box, int& answer) {
    if (showBox(box, answer)) {
        return true;
    }
    checkDisplay();
    return false;
}

}  // namespace native
}  // namespace standin
