// The command line of vesko-capture.
#pragma once

#include <string>
#include <vector>

struct CaptureOptions {
    int fps = 60;
    // The frame size of the video and PNG files; the show fills the largest 4:3 part of it.
    int width = 800;
    int height = 600;
    // Say at the end where the time went.
    bool timing = false;
    // The video to write; empty when only PNG files are wanted.
    std::string videoFile;
    // The folder for PNG files; empty when none are wanted.
    std::string framesDir;
    // Show times (whole milliseconds, ascending, no repeats) whose frames --frames keeps;
    // empty keeps every frame.
    std::vector<unsigned> atMilliseconds;
};

enum class ParseResult { run, help, error };

// Reads the arguments after the program name. On `error`, `message` says what is wrong.
ParseResult parseOptions(const std::vector<std::string>& arguments, CaptureOptions& options, std::string& message);

extern const char* const kCaptureUsage;
