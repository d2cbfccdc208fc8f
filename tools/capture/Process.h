// Starting helper programs (ffmpeg) without a shell, so that no file name is ever parsed.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The full path of an executable found on PATH, or empty.
std::string findProgram(const std::string& name);

// Runs a program to its end with no input and its output discarded; true when it exits with 0.
bool runQuietly(const std::vector<std::string>& command);

// A program whose standard input is a pipe from us; its other streams are ours.
class PipedProcess {
public:
    PipedProcess() = default;
    ~PipedProcess();
    PipedProcess(const PipedProcess&) = delete;
    PipedProcess& operator=(const PipedProcess&) = delete;

    bool start(const std::vector<std::string>& command);
    // False once the program has stopped reading.
    bool write(const void* data, size_t size);
    // Closes its input and waits; true when it exits with 0.
    bool finish();
    bool running() const { return pid_ > 0; }
    // After finish: the CPU seconds, user and system, the program used.
    double cpuSeconds() const { return cpuSeconds_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    double cpuSeconds_ = 0.0;
};
