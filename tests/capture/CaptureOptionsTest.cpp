#include "capture/CaptureOptions.h"

#include <gtest/gtest.h>

namespace {

struct GoodCase {
    std::vector<std::string> arguments;
    int fps;
    std::string videoFile;
    std::string framesDir;
    std::vector<unsigned> at;
};

TEST(CaptureOptions, AcceptsWhatTheUsageShows) {
    const GoodCase cases[] = {
        {{}, 60, "vesko.mp4", "", {}},
        {{"--fps", "30", "--out", "show.mp4"}, 30, "show.mp4", "", {}},
        {{"--frames", "shots"}, 60, "", "shots", {}},
        {{"--out", "a.mp4", "--frames", "shots", "--fps", "1000"}, 1000, "a.mp4", "shots", {}},
        // Sorted, repeats merged, and a decimal time never lands a millisecond early or late.
        {{"--frames", "d", "--at", "1.7,0.5,0.50,0.37"}, 60, "", "d", {370, 500, 1700}},
        // Between two milliseconds "at or after" means the later one.
        {{"--frames", "d", "--at", "0.0005,62.203,0"}, 60, "", "d", {0, 1, 62203}},
    };
    for (const GoodCase& c : cases) {
        CaptureOptions options;
        std::string message;
        ASSERT_EQ(parseOptions(c.arguments, options, message), ParseResult::run) << message;
        EXPECT_EQ(options.fps, c.fps);
        EXPECT_EQ(options.videoFile, c.videoFile);
        EXPECT_EQ(options.framesDir, c.framesDir);
        EXPECT_EQ(options.atMilliseconds, c.at);
    }
}

TEST(CaptureOptions, RefusesBadCommandLinesWithAReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"--fps", "0"},  {"--fps", "1001"}, {"--fps", "2x"},   {"--fps", "-5"},     {"--fps"},
        {"--out", ""},   {"--frames", ""},  {"--bogus"},       {"out.mp4"},         {"--at", "1.5"},
        {"--frames", "d", "--at", "1,,2"},  {"--frames", "d", "--at", "-1"},  {"--frames", "d", "--at", "x"},
        {"--frames", "d", "--at", "1e3"},   {"--frames", "d", "--at", ""},    {"--frames", "d", "--at", "1.2.3"},
    };
    for (const auto& arguments : cases) {
        CaptureOptions options;
        std::string message;
        EXPECT_EQ(parseOptions(arguments, options, message), ParseResult::error) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(message.empty());
    }
}

TEST(CaptureOptions, HelpWins) {
    CaptureOptions options;
    std::string message;
    EXPECT_EQ(parseOptions({"--fps", "30", "--help"}, options, message), ParseResult::help);
}

}  // namespace
