/*
 * Records SIGINT and SIGTERM as a pending signal number and a byte on a non-blocking pipe, so that
 * waits can poll the read end and takeInterrupt can drain it and return the signal. Before
 * catchInterrupts the descriptors are -1 and takeInterrupt returns 0. endInterrupted stops the
 * sound, restores the display mode, resets the hooks and quits SDL, then exits with 128 plus the
 * signal.
 */
#include "Interrupts.h"

#include "NativeTypes.h"
#include "platform/audio.h"

#include <SDL.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t pendingSignal = 0;
int signalPipe[2] = {-1, -1};

void noteSignal(int signal) {
    // errno is saved and restored because the write may change it under whatever code the signal
    // interrupted.
    int savedErrno = errno;
    pendingSignal = signal;
    char byte = 1;
    ssize_t written = write(signalPipe[1], &byte, 1);  // a full pipe already says it
    (void)written;
    errno = savedErrno;
}

}  // namespace

namespace standin {

void catchInterrupts() {
    if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int interruptDescriptor() { return signalPipe[0]; }

int takeInterrupt() {
    if (signalPipe[0] < 0) {
        return 0;
    }
    char bytes[64];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    int signal = pendingSignal;
    pendingSignal = 0;
    return signal;
}

int interruptExitCode(int signal) { return 128 + signal; }

void endInterrupted(int signal) {
    BASS_Free();
    ChangeDisplaySettingsA(nullptr, 0);
    hooks::reset();
    SDL_Quit();
    std::exit(interruptExitCode(signal));
}

}  // namespace standin
