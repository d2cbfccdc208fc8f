// The entry point's message and frame loop.
#pragma once

class Application;

struct LoopEnd {
    // True when a full-screen toggle could not re-create the window: the program ends at once.
    bool toggleFailed = false;
    // The process exit code when the loop ended normally.
    int exitCode = 0;
};

// Drains window messages and draws a frame whenever none is waiting, until the quit
// message, Escape, or a failed toggle.
LoopEnd runMainLoop(Application& application);
