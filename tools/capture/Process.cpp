/*
 * Locates executables on PATH and runs them through posix_spawn rather than a shell. A program
 * runs either to its end with all three standard streams on /dev/null, or with its standard input
 * fed from a pipe the caller writes to. In both cases the exit is collected with wait4, which also
 * yields the child's CPU time, and only a normal exit with status 0 counts as success. A
 * PipedProcess goes start, then write as often as needed, then finish; the destructor finishes one
 * still running.
 */
#include "capture/Process.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers point into the strings of `command`, so `command` must outlive the vector and stay
// unchanged until the spawn; posix_spawn needs the closing null.
std::vector<char*> argumentVector(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

bool waitForExit(pid_t pid, double* cpuSeconds = nullptr) {
    int status = 0;
    rusage usage {};
    // A signal during the wait retries it; any other error gives false, and a child ended by a
    // signal is not WIFEXITED, so it gives false too.
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    if (cpuSeconds) {
        *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) {
        return "";
    }
    std::string folders = path;
    size_t from = 0;
    for (;;) {
        size_t colon = folders.find(':', from);
        std::string folder = folders.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        // An empty entry, as in "/usr/bin::/bin", means the current folder, so that list tries
        // /usr/bin/name, ./name, then /bin/name.
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string::npos) {
            return "";
        }
        from = colon + 1;
    }
}

bool runQuietly(const std::vector<std::string>& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = argumentVector(command);
    pid_t pid = -1;
    // posix_spawn, unlike posix_spawnp, does not search PATH: command[0] must already be a path,
    // such as findProgram returns.
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 && waitForExit(pid);
}

PipedProcess::~PipedProcess() {
    if (running()) {
        finish();
    }
}

bool PipedProcess::start(const std::vector<std::string>& command) {
    int ends[2];
    // O_CLOEXEC keeps the write end out of the child, where it would hold the pipe open and the
    // child would never see the end of its input; the copy onto descriptor 0 is made by dup2 and
    // so stays open across exec.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    std::vector<char*> argv = argumentVector(command);
    int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the read end by now, or none on failure; ours is closed either
    // way.
    close(ends[0]);
    if (failed != 0) {
        close(ends[1]);
        pid_ = -1;
        return false;
    }
    input_ = ends[1];
    return true;
}

bool PipedProcess::write(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A pipe may take fewer bytes than offered, so the loop carries on from where the last
        // write stopped.
        ssize_t written = ::write(input_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;  // EPIPE: it has gone (SIGPIPE is ignored by the caller)
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool PipedProcess::finish() {
    if (input_ >= 0) {
        // Closing our end tells the child its input has ended, so it can finish before the wait.
        close(input_);
        input_ = -1;
    }
    bool ok = waitForExit(pid_, &cpuSeconds_);
    pid_ = -1;
    return ok;
}
