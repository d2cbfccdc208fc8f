// Programs run by the tools, the tests and the benchmarks: arguments as given, streams where
// they are sent, input and output both ways at once, and an exit that is told as it was.
#include "common/ChildProcess.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Stream = ChildProcess::Stream;

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives what this process's descriptor fd points at, read from /proc/self/fd; the result is empty
// when readlink fails.
std::string ourStream(int fd) {
    char target[PATH_MAX] = {};
    ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : "";
}

TEST(ChildProcess, ArgumentsReachTheProgramAsGiven) {
    ChildProcess child(Stream::Inherit, Stream::Pipe);
    // No shell sees these strings, so quotes, $HOME, * and the empty string reach printf
    // unchanged. The empty argument prints as nothing between two bars.
    ASSERT_TRUE(child.run({"printf", "%s|", "a b", "'quoted'", "$HOME", "*", "", "semi;colon"})) << child.failure();
    EXPECT_EQ(text(child.output()), "a b|'quoted'|$HOME|*||semi;colon|");
}

TEST(ChildProcess, FeedsItsInputWhileCollectingItsOutput) {
    // More than any pipe holds, both ways: written and read one at a time, it would stall.
    std::vector<uint8_t> input(4 << 20);
    for (size_t i = 0; i < input.size(); ++i) {
        input[i] = static_cast<uint8_t>(i * 131 >> 8);
    }
    ChildProcess cat(Stream::Pipe, Stream::Pipe);
    ASSERT_TRUE(cat.run({"cat"}, input)) << cat.failure();
    EXPECT_TRUE(cat.output() == input);

    // One that stops reading early is judged by its exit, and does not take us with it.
    ChildProcess head(Stream::Pipe, Stream::Pipe);
    // head exits after ten bytes while input is still being written. run must still report the
    // exit status, and the write to the closed pipe must not end this process.
    EXPECT_TRUE(head.run({"head", "-c", "10"}, input)) << head.failure();
    EXPECT_EQ(head.output().size(), 10u);
}

TEST(ChildProcess, WriteFailsOnceTheProgramHasStoppedReading) {
    ChildProcess child(Stream::Pipe);
    // true exits without reading. Up to 1000 writes of 64 KB, about 64 MB, are far more than a
    // pipe buffer takes before writing fails.
    ASSERT_TRUE(child.start({"true"}));
    const std::vector<uint8_t> chunk(1 << 16, 'x');
    int writes = 0;
    while (writes < 1000 && child.write(chunk.data(), chunk.size())) {
        ++writes;
    }
    EXPECT_LT(writes, 1000);
    // finish reports success, because the program itself exited with 0.
    EXPECT_TRUE(child.finish()) << child.failure();
    EXPECT_FALSE(child.running());
}

TEST(ChildProcess, TellsHowItEnded) {
    struct Case {
        std::vector<std::string> argv;
        bool ok;
        int exitCode;
        std::string failure;
    };
    // Status 768 is the wait status of exit code 3 (3 << 8). A shell killed by SIGTERM reports
    // status 15 and exit code -1. A shell's exit code 127 is read as a program that cannot be run.
    // An empty argument list fails before anything starts.
    const Case cases[] = {
        {{"sh", "-c", "exit 0"}, true, 0, ""},
        {{"sh", "-c", "exit 3"}, false, 3, "sh failed (status 768)"},
        {{"sh", "-c", "exit 127"}, false, 127, "sh: cannot run it (is it installed?)"},
        {{"sh", "-c", "kill -TERM $$"}, false, -1, "sh failed (status 15)"},
        {{"/nonexistent/program"}, false, -1, "/nonexistent/program: cannot run it (is it installed?)"},
        {{"vesko-no-such-program"}, false, -1, "vesko-no-such-program: cannot run it (is it installed?)"},
        {{}, false, -1, "no program given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        ChildProcess child;
        EXPECT_EQ(child.run(c.argv), c.ok);
        EXPECT_EQ(child.exitCode(), c.exitCode);
        EXPECT_EQ(child.failure(), c.failure);
        EXPECT_FALSE(child.running());
    }
}

TEST(ChildProcess, ConnectsEachStreamAsAsked) {
    // Our standard input made a file of its own, so that an inherited input is told from /dev/null.
    const std::string ours = writeTempFile("our-input", {'x'});
    // The original standard input is saved here and put back after the loop, so later tests read
    // from it as before.
    const int savedInput = dup(STDIN_FILENO);
    const int file = open(ours.c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    dup2(file, STDIN_FILENO);
    close(file);

    struct Case {
        Stream input;
        Stream output;
        Stream errors;
        std::string expected[3];
    };
    // A pipe shows in /proc as pipe:[inode], so only this prefix is compared.
    const std::string pipe = "pipe:";
    // The last case expects errors sent to a pipe to go wherever output goes: with output at
    // /dev/null, fd 2 is /dev/null too.
    const Case cases[] = {
        {Stream::Inherit, Stream::Inherit, Stream::Inherit, {ours, ourStream(1), ourStream(2)}},
        {Stream::Null, Stream::Null, Stream::Null, {"/dev/null", "/dev/null", "/dev/null"}},
        {Stream::Pipe, Stream::Pipe, Stream::Pipe, {pipe, pipe, pipe}},
        {Stream::Null, Stream::Null, Stream::Pipe, {"/dev/null", "/dev/null", "/dev/null"}},
    };
    const std::string report = tempFolder() + "/streams";
    // The shell's own streams, read before it redirects any of them to write the report.
    const std::string script = "links=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2); echo \"$links\" > \"$0\"";
    for (const Case& c : cases) {
        ChildProcess child(c.input, c.output, c.errors);
        // The report path is passed as the script's $0, so the script names no file itself.
        ASSERT_TRUE(child.run({"sh", "-c", script, report})) << child.failure();
        std::string got = readFile(report);
        for (int fd = 0; fd < 3; ++fd) {
            // Lines are taken off the front one at a time, one for each descriptor; a missing line
            // leaves an empty string and fails the comparison.
            std::string line = got.substr(0, got.find('\n'));
            got.erase(0, line.size() + 1);
            // Only as many characters as the expected text has are compared, so pipe: matches any
            // pipe.
            EXPECT_EQ(line.compare(0, c.expected[fd].size(), c.expected[fd]), 0)
                << "fd " << fd << " is " << line << ", not " << c.expected[fd];
        }
    }
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
}

TEST(ChildProcess, AddsToTheEnvironmentItInherits) {
    ChildProcess child(Stream::Inherit, Stream::Pipe);
    child.setEnvironment("VESKO_CHILD_TEST", "first");
    child.setEnvironment("HOME", "/elsewhere");
    // Setting the same name again keeps only the last value, and a value may hold spaces and '='.
    child.setEnvironment("VESKO_CHILD_TEST", "a b=c");
    ASSERT_TRUE(child.run({"env"})) << child.failure();
    // A leading newline makes every variable, the first one included, start with \n, so a search
    // cannot match inside another variable's value.
    const std::string variables = "\n" + text(child.output());
    EXPECT_NE(variables.find("\nVESKO_CHILD_TEST=a b=c\n"), std::string::npos) << variables;
    EXPECT_NE(variables.find("\nHOME=/elsewhere\n"), std::string::npos) << variables;
    // A second HOME= line would mean the inherited value was passed on beside the new one.
    EXPECT_EQ(variables.find("\nHOME=", variables.find("\nHOME=") + 1), std::string::npos) << "HOME twice";
    EXPECT_EQ(variables.find("\nVESKO_CHILD_TEST=first"), std::string::npos);
    // Variables not set here are still passed on from this process.
    EXPECT_NE(variables.find("\nPATH="), std::string::npos) << "the rest is ours";
}

TEST(ChildProcess, CountsTheCpuTimeOfTheProgram) {
    ChildProcess child;
    // 300000 steps of a shell loop take measurable CPU time; the 0.05 s bound only checks that the
    // child's time is counted at all.
    ASSERT_TRUE(child.run({"sh", "-c", "i=0; while [ $i -lt 300000 ]; do i=$((i+1)); done"}));
    EXPECT_GT(child.cpuSeconds(), 0.05);
}

TEST(ChildProcess, ARunningProgramIsWaitedForWhenItGoes) {
    {
        ChildProcess cat(Stream::Pipe, Stream::Null);
        // cat waits for input that never comes, so it is still running when the object is
        // destroyed at the closing brace.
        ASSERT_TRUE(cat.start({"cat"}));
    }
    // errno is cleared so that the check below sees only what waitpid set.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // nothing left to wait for
    EXPECT_EQ(errno, ECHILD);
}

TEST(ChildProcess, FindsProgramsOnPath) {
    // PATH is saved and put back at the end; an unset PATH is put back as an empty one.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string folder = tempFolder() + "/bin";
    mkdir(folder.c_str(), 0755);
    const std::string tool = folder + "/vesko-found";
    // The found tool has a #! start and is made executable below. The other file keeps the mode it
    // was written with, which has no execute bit, so the search must pass it over.
    writeTempFile("bin/vesko-found", {'#', '!'});
    const std::string plain = writeTempFile("bin/vesko-not-executable", {});
    chmod(tool.c_str(), 0755);

    struct Case {
        std::string path;
        std::string name;
        std::string expected;
    };
    // Missing folders in PATH are skipped in either order. A name that is present but not
    // executable, or absent, gives an empty string.
    const Case cases[] = {
        {"/nonexistent:" + folder, "vesko-found", tool},
        {folder + ":/nonexistent", "vesko-found", tool},
        {folder, "vesko-not-executable", ""},
        {"/nonexistent", "vesko-found", ""},
    };
    for (const Case& c : cases) {
        setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(ChildProcess::findOnPath(c.name), c.expected) << c.path << " " << c.name;
    }
    setenv("PATH", saved.c_str(), 1);
}

}  // namespace
