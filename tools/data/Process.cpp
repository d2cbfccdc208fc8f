/*
 * Runs an outside program directly with fork and execvp, wiring a pipe to its standard input and,
 * when asked, one from its standard output. exchange pumps both pipes through poll until all input
 * is written and the output is closed. runProgram then reaps the child and turns its wait status
 * into ok or a failure text for the user.
 */
#include "Process.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string describe(const std::vector<std::string>& argv) { return argv.empty() ? "(nothing)" : argv[0]; }

// Closing sets the descriptor to -1, so a second call on the same variable does nothing; the
// callers rely on this to close ends that may already be shut.
void closeIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Writes the input and reads the output together, so neither side can block the other.
bool exchange(int& toChild, int& fromChild, const std::vector<uint8_t>& input, std::vector<uint8_t>& output) {
    size_t written = 0;
    // With nothing to send, the child gets end of file at once instead of waiting for input that
    // never comes.
    if (input.empty()) {
        closeIfOpen(toChild);
    }
    // Runs until both ends are closed. A pipe that was never made (-1) counts as closed, so
    // without capture only the input side is polled.
    while (toChild >= 0 || fromChild >= 0) {
        pollfd fds[2];
        nfds_t count = 0;
        if (toChild >= 0) {
            fds[count++] = {toChild, POLLOUT, 0};
        }
        if (fromChild >= 0) {
            fds[count++] = {fromChild, POLLIN, 0};
        }
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (fds[i].fd == toChild) {
                ssize_t n = write(toChild, input.data() + written, input.size() - written);
                if (n < 0 && errno != EINTR && errno != EAGAIN) {
                    closeIfOpen(toChild);  // the program stopped reading; its exit status tells why
                } else if (n > 0) {
                    written += static_cast<size_t>(n);
                }
                if (written == input.size()) {
                    closeIfOpen(toChild);
                }
            } else {
                uint8_t buffer[65536];
                ssize_t n = read(fromChild, buffer, sizeof buffer);
                if (n > 0) {
                    output.insert(output.end(), buffer, buffer + n);
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    closeIfOpen(fromChild);
                }
            }
        }
    }
    return true;
}

}  // namespace

ProcessResult runProgram(const std::vector<std::string>& argv, const std::vector<uint8_t>& input,
                         bool captureOutput) {
    ProcessResult result;
    if (argv.empty()) {
        result.failure = "no program given";
        return result;
    }
    int inPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    // O_CLOEXEC keeps the parent's pipe ends from passing through exec, while the dup2 copies the
    // child makes stay open. If the child held the write end of its own input pipe, it would never
    // see end of file.
    if (pipe2(inPipe, O_CLOEXEC) != 0 || (captureOutput && pipe2(outPipe, O_CLOEXEC) != 0)) {
        result.failure = std::string("cannot make a pipe: ") + std::strerror(errno);
        closeIfOpen(inPipe[0]);
        closeIfOpen(inPipe[1]);
        return result;
    }
    // A program that stops reading early must not kill us with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    pid_t child = fork();
    if (child < 0) {
        result.failure = std::string("cannot start ") + describe(argv) + ": " + std::strerror(errno);
        closeIfOpen(inPipe[0]);
        closeIfOpen(inPipe[1]);
        closeIfOpen(outPipe[0]);
        closeIfOpen(outPipe[1]);
        return result;
    }
    if (child == 0) {
        dup2(inPipe[0], STDIN_FILENO);
        if (captureOutput) {
            dup2(outPipe[1], STDOUT_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; 127 is the status the parent reads as a program that
        // cannot be run.
        _exit(127);
    }
    closeIfOpen(inPipe[0]);
    closeIfOpen(outPipe[1]);
    bool exchanged = exchange(inPipe[1], outPipe[0], input, result.output);
    closeIfOpen(inPipe[1]);
    closeIfOpen(outPipe[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!exchanged) {
        result.failure = describe(argv) + ": lost contact with the program";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        result.failure = describe(argv) + ": cannot run it (is it installed?)";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // The number printed is the raw wait status, which packs exit code and signal together,
        // not the exit code alone.
        result.failure = describe(argv) + " failed (status " + std::to_string(status) + ")";
    } else {
        result.ok = true;
    }
    return result;
}
