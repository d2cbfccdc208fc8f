// Runs another program without a shell, so that its arguments reach it exactly as given; a
// name without a slash is looked up on PATH. Each of its standard streams is ours, /dev/null
// or a pipe to us. Shared by the tools, the tests and the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class ChildProcess {
public:
    // A piped input is fed through write() or run(); a piped output is collected into
    // output(). Standard error piped joins a piped output, in the order the two are written
    // (without one, it goes to /dev/null).
    enum class Stream { Inherit, Null, Pipe };

    explicit ChildProcess(Stream input = Stream::Inherit, Stream output = Stream::Inherit,
                          Stream errors = Stream::Inherit);
    // Closes the input of a program still running and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Before start: NAME=VALUE in the program's environment, which is ours otherwise.
    void setEnvironment(const std::string& name, const std::string& value);

    // False, with failure() set, when it cannot be started.
    bool start(const std::vector<std::string>& argv);
    // Writes to its piped input while collecting its output; false once it has stopped reading.
    bool write(const void* data, size_t size);
    // Closes its input, collects the rest of its output and waits for it; true when it exits
    // with 0, else failure() says why.
    bool finish();
    // start, write `input`, finish. A program that stops reading early is judged by its exit.
    bool run(const std::vector<std::string>& argv, const std::vector<uint8_t>& input = {});

    bool running() const { return pid_ > 0; }
    // After finish: its exit code, -1 when it did not exit by itself or was never started.
    int exitCode() const { return exitCode_; }
    const std::vector<uint8_t>& output() const { return output_; }
    // After finish: the CPU seconds, user and system, it used with all its threads.
    double cpuSeconds() const { return cpuSeconds_; }
    // Why it did not start or did not exit with 0, for the user; empty when it did.
    const std::string& failure() const { return failure_; }

    // The full path of an executable found on PATH, or empty.
    static std::string findOnPath(const std::string& name);

private:
    bool pump(const uint8_t* data, size_t size);
    void readOutput();
    std::vector<std::string> environment() const;

    Stream inputStream_;
    Stream outputStream_;
    Stream errorStream_;
    std::vector<std::pair<std::string, std::string>> extraEnvironment_;
    std::string name_;  // argv[0], for the messages
    pid_t pid_ = -1;
    int inputEnd_ = -1;  // our ends of its pipes
    int outputEnd_ = -1;
    bool lostContact_ = false;
    int exitCode_ = -1;
    double cpuSeconds_ = 0.0;
    std::vector<uint8_t> output_;
    std::string failure_;
};
