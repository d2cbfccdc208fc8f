/*
 * Starts a program with posix_spawnp and talks to it through up to two pipes: one into its
 * standard input, and one carrying its standard output, plus its standard error when that is piped
 * too. start sets the streams up and records our pipe ends in inputEnd_ and outputEnd_. write and
 * finish both go through pump, which polls both ends so that a full pipe on one side never stalls
 * the other, while readOutput appends to output_. finish must follow start: it closes the input,
 * drains the output, reaps the process and sets exitCode_, cpuSeconds_ and failure_.
 */
#include "common/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's own environment, copied for the program only when extra variables are set.
extern char** environ;

namespace {

// Sets fd to -1 after closing, so a second call, or a later check of that end, sees it as closed.
void closeIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// The pointers stay valid only while `strings` lives unchanged; the terminating null is what the
// spawn call expects at the end of both lists.
std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& text : strings) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Points the program's stream `fd` at /dev/null or at its end of a pipe; an inherited stream
// needs nothing.
void connectStream(posix_spawn_file_actions_t& actions, ChildProcess::Stream stream, int fd, int pipeEnd,
                   int nullMode) {
    // A piped standard error with no output pipe (pipeEnd -1) falls through to /dev/null, as Null
    // does.
    if (stream == ChildProcess::Stream::Pipe && pipeEnd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnd, fd);
    } else if (stream != ChildProcess::Stream::Inherit) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", nullMode, 0);
    }
}

}  // namespace

ChildProcess::ChildProcess(Stream input, Stream output, Stream errors)
    : inputStream_(input), outputStream_(output), errorStream_(errors) {}

ChildProcess::~ChildProcess() {
    if (running()) {
        finish();
    }
}

// A second call with the same name replaces the value rather than adding a duplicate.
void ChildProcess::setEnvironment(const std::string& name, const std::string& value) {
    for (auto& entry : extraEnvironment_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    extraEnvironment_.emplace_back(name, value);
}

std::vector<std::string> ChildProcess::environment() const {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        bool replaced = false;
        for (const auto& extra : extraEnvironment_) {
            // An inherited entry is dropped when it starts with NAME= for any extra name; the
            // match includes the equals sign, so PATH does not hide PATHX.
            replaced = replaced || text.compare(0, extra.first.size() + 1, extra.first + "=") == 0;
        }
        if (!replaced) {
            entries.push_back(text);
        }
    }
    // Extra variables come last, in the order they were first set.
    for (const auto& extra : extraEnvironment_) {
        entries.push_back(extra.first + "=" + extra.second);
    }
    return entries;
}

bool ChildProcess::start(const std::vector<std::string>& argv) {
    if (running()) {
        failure_ = name_ + " is running already";
        return false;
    }
    // Results of any earlier run are reset, so one object can run several programs in turn.
    failure_.clear();
    output_.clear();
    exitCode_ = -1;
    cpuSeconds_ = 0.0;
    lostContact_ = false;
    if (argv.empty()) {
        failure_ = "no program given";
        return false;
    }
    name_ = argv[0];
    int inPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    // O_CLOEXEC keeps our pipe ends out of the program; dup2 onto 0, 1 or 2 clears that flag on
    // the copies it needs.
    if ((inputStream_ == Stream::Pipe && pipe2(inPipe, O_CLOEXEC) != 0) ||
        (outputStream_ == Stream::Pipe && pipe2(outPipe, O_CLOEXEC) != 0)) {
        failure_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        // One pipe may have been made before the other failed, so all four ends are closed.
        for (int* end : {&inPipe[0], &inPipe[1], &outPipe[0], &outPipe[1]}) {
            closeIfOpen(*end);
        }
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    connectStream(actions, inputStream_, STDIN_FILENO, inPipe[0], O_RDONLY);
    connectStream(actions, outputStream_, STDOUT_FILENO, outPipe[1], O_WRONLY);
    connectStream(actions, errorStream_, STDERR_FILENO, outPipe[1], O_WRONLY);
    if (inputStream_ == Stream::Pipe) {
        // A program that stops reading early must not end us with SIGPIPE: write() says so.
        std::signal(SIGPIPE, SIG_IGN);
    }
    // With no extra variables the program simply gets environ; `variables` must outlive the spawn
    // call, since envp points into it.
    const std::vector<std::string> variables = extraEnvironment_.empty() ? std::vector<std::string>() : environment();
    std::vector<char*> args = pointersTo(argv);
    std::vector<char*> envp = pointersTo(variables);
    // posix_spawnp returns an error number instead of setting errno, and searches PATH for a name
    // without a slash.
    int failed = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(),
                              extraEnvironment_.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Our copies of the program's ends are closed, so that reading sees end of file once the
    // program exits, and the program sees end of file once we close inputEnd_.
    closeIfOpen(inPipe[0]);
    closeIfOpen(outPipe[1]);
    if (failed != 0) {
        pid_ = -1;
        closeIfOpen(inPipe[1]);
        closeIfOpen(outPipe[0]);
        // The system refusing a new process is told apart from a program that cannot be run.
        failure_ = failed == EAGAIN || failed == ENOMEM ? "cannot start " + name_ + ": " + std::strerror(failed)
                                                        : name_ + ": cannot run it (is it installed?)";
        return false;
    }
    inputEnd_ = inPipe[1];
    outputEnd_ = outPipe[0];
    if (inputEnd_ >= 0 && outputEnd_ >= 0) {
        // Both ways at once: a full input pipe must not keep us from reading its output.
        fcntl(inputEnd_, F_SETFL, fcntl(inputEnd_, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

void ChildProcess::readOutput() {
    uint8_t buffer[65536];
    // One read per call. EAGAIN and EINTR keep the end open for the next poll; end of file or any
    // other error closes it.
    ssize_t n = read(outputEnd_, buffer, sizeof buffer);
    if (n > 0) {
        output_.insert(output_.end(), buffer, buffer + n);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        closeIfOpen(outputEnd_);
    }
}

// Writes `size` bytes while reading what it writes meanwhile, so neither side can block the
// other; with nothing to write, reads its output to the end.
bool ChildProcess::pump(const uint8_t* data, size_t size) {
    size_t written = 0;
    for (;;) {
        const bool writing = inputEnd_ >= 0 && written < size;
        // Returns once nothing is left to write, or the input is closed, unless this is the drain
        // call with size 0, which goes on until the output end closes.
        if (!writing && !(size == 0 && outputEnd_ >= 0)) {
            return written == size;
        }
        pollfd fds[2];
        nfds_t count = 0;
        if (writing) {
            // When polled, the input is always fds[0] and the output the last entry; the checks
            // below rely on that order.
            fds[count++] = {inputEnd_, POLLOUT, 0};
        }
        if (outputEnd_ >= 0) {
            fds[count++] = {outputEnd_, POLLIN, 0};
        }
        // No timeout: a program that neither reads nor writes keeps us waiting here.
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            lostContact_ = true;
            closeIfOpen(inputEnd_);
            closeIfOpen(outputEnd_);
            return false;
        }
        // Any revents, POLLERR and POLLHUP included, leads to a write, whose error then closes the
        // end.
        if (writing && fds[0].revents != 0) {
            ssize_t n = ::write(inputEnd_, data + written, size - written);
            if (n > 0) {
                written += static_cast<size_t>(n);
            } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
                closeIfOpen(inputEnd_);  // it stopped reading; its exit status tells why
            }
        }
        if (outputEnd_ >= 0 && fds[count - 1].revents != 0) {
            readOutput();
        }
    }
}

bool ChildProcess::write(const void* data, size_t size) {
    if (inputEnd_ < 0) {
        return false;
    }
    // Zero bytes succeed without polling, because pump with size 0 would drain the output instead.
    return size == 0 || pump(static_cast<const uint8_t*>(data), size);
}

bool ChildProcess::finish() {
    if (!running()) {
        return false;
    }
    // Closing the input first gives the program end of file, so it can finish and close its output
    // for the drain.
    closeIfOpen(inputEnd_);
    pump(nullptr, 0);
    closeIfOpen(outputEnd_);
    int status = 0;
    rusage usage{};
    // wait4 also reports the program's CPU time; it is retried when a signal interrupts it.
    while (wait4(pid_, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            lostContact_ = true;
            break;
        }
    }
    pid_ = -1;
    cpuSeconds_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    // A program killed by a signal, or one we lost contact with, gets -1.
    exitCode_ = !lostContact_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (lostContact_) {
        failure_ = name_ + ": lost contact with the program";
    } else if (exitCode_ == 127) {
        failure_ = name_ + ": cannot run it (is it installed?)";
    } else if (exitCode_ != 0) {
        // The raw wait status is printed, not the exit code, so exit 1 shows as 256.
        failure_ = name_ + " failed (status " + std::to_string(status) + ")";
    }
    return failure_.empty();
}

bool ChildProcess::run(const std::vector<std::string>& argv, const std::vector<uint8_t>& input) {
    if (!start(argv)) {
        return false;
    }
    write(input.data(), input.size());  // one that stops reading early is judged by its exit
    return finish();
}

std::string ChildProcess::findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) {
        return "";
    }
    std::string folders = path;
    size_t from = 0;
    for (;;) {
        size_t colon = folders.find(':', from);
        // Splits PATH on colons; an empty entry, from a leading, trailing or doubled colon, stands
        // for the current folder.
        std::string folder = folders.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        // The first executable match wins, in PATH order.
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string::npos) {
            return "";
        }
        from = colon + 1;
    }
}
