// Ctrl+C and termination requests. The stand-in catches them itself rather than leaving them
// to SDL, which turns them into a quit event that only the main loop ever reads: a program
// waiting on a message box never saw them.
#pragma once

namespace standin {

// From here on SIGINT and SIGTERM are noted, and SIGPIPE is ignored (a write to a display that
// went away must fail and be reported, not end the process without a word). Idempotent.
void catchInterrupts();

// Readable once a signal has arrived, for waits to watch; -1 until catchInterrupts.
int interruptDescriptor();

// The signal that arrived since the last call, or 0; empties interruptDescriptor.
int takeInterrupt();

// 128 + the signal's number, as a shell reports a process that a signal ended.
int interruptExitCode(int signal);

// Ends the program from wherever it waits, as the show's own ending would: the sound stops,
// the display mode is put back, windows and contexts are released.
[[noreturn]] void endInterrupted(int signal);

}  // namespace standin
