/*
 * Table-driven checks of parseOptions: accepted command lines and every field they produce,
 * defaults included; rejected command lines, which must return error with a non-empty message;
 * --timing as a bare flag; and --help taking precedence over everything else given.
 */
#include "capture/CaptureOptions.h"

#include <gtest/gtest.h>

namespace {

// One accepted command line with every field expected after parsing; `at` is the expected
// atMilliseconds list.
struct GoodCase {
    std::vector<std::string> arguments;
    int fps;
    int width;
    int height;
    std::string videoFile;
    std::string framesDir;
    std::vector<unsigned> at;
};

TEST(CaptureOptions, AcceptsWhatTheUsageShows) {
    // The first row gives the defaults: 60 fps, 800x600 and vesko.mp4. Rows with --frames and no
    // --out expect an empty video file, while --out with --frames keeps both.
    const GoodCase cases[] = {
        {{}, 60, 800, 600, "vesko.mp4", "", {}},
        {{"--fps", "30", "--out", "show.mp4"}, 30, 800, 600, "show.mp4", "", {}},
        {{"--frames", "shots"}, 60, 800, 600, "", "shots", {}},
        {{"--out", "a.mp4", "--frames", "shots", "--fps", "1000"}, 1000, 800, 600, "a.mp4", "shots", {}},
        {{"--size", "1920x1080"}, 60, 1920, 1080, "vesko.mp4", "", {}},
        {{"--size", "64x48", "--frames", "d"}, 60, 64, 48, "", "d", {}},
        {{"--size", "7680x4320"}, 60, 7680, 4320, "vesko.mp4", "", {}},
        // Sorted, repeats merged, and a decimal time never lands a millisecond early or late.
        {{"--frames", "d", "--at", "1.7,0.5,0.50,0.37"}, 60, 800, 600, "", "d", {370, 500, 1700}},
        // Between two milliseconds "at or after" means the later one.
        {{"--frames", "d", "--at", "0.0005,62.203,0"}, 60, 800, 600, "", "d", {0, 1, 62203}},
    };
    for (const GoodCase& c : cases) {
        // A fresh options object for each row, so no row sees values left over from the one
        // before.
        CaptureOptions options;
        std::string message;
        ASSERT_EQ(parseOptions(c.arguments, options, message), ParseResult::run) << message;
        EXPECT_EQ(options.fps, c.fps);
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
        EXPECT_EQ(options.videoFile, c.videoFile);
        EXPECT_EQ(options.framesDir, c.framesDir);
        EXPECT_EQ(options.atMilliseconds, c.at);
    }
}

TEST(CaptureOptions, RefusesBadCommandLinesWithAReason) {
    // Among these, --at is refused without --frames, fps must stay within 1 to 1000, and sizes run
    // from 64x48 to 7680x4320 with both sides even.
    const std::vector<std::vector<std::string>> cases = {
        {"--fps", "0"},  {"--fps", "1001"}, {"--fps", "2x"},   {"--fps", "-5"},     {"--fps"},
        {"--out", ""},   {"--frames", ""},  {"--bogus"},       {"out.mp4"},         {"--at", "1.5"},
        {"--frames", "d", "--at", "1,,2"},  {"--frames", "d", "--at", "-1"},  {"--frames", "d", "--at", "x"},
        {"--frames", "d", "--at", "1e3"},   {"--frames", "d", "--at", ""},    {"--frames", "d", "--at", "1.2.3"},
        // Odd, out of range, or not WIDTHxHEIGHT.
        {"--size", "1921x1080"}, {"--size", "1920x1081"}, {"--size", "62x48"},   {"--size", "64x46"},
        {"--size", "7682x4320"}, {"--size", "7680x4322"}, {"--size", "1920"},    {"--size", "1920x"},
        {"--size", "x1080"},     {"--size", "1920X1080"}, {"--size", "-800x600"}, {"--size", "800x600x2"},
        {"--size", "0800000x600"}, {"--size"},
    };
    for (const auto& arguments : cases) {
        CaptureOptions options;
        std::string message;
        EXPECT_EQ(parseOptions(arguments, options, message), ParseResult::error) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(message.empty());
    }
}

TEST(CaptureOptions, TimingIsAFlagWithoutValue) {
    CaptureOptions options;
    std::string message;
    // --timing takes no value, so the following "--fps" is still read as a flag with 30 as its
    // value.
    ASSERT_EQ(parseOptions({"--timing", "--fps", "30"}, options, message), ParseResult::run) << message;
    EXPECT_TRUE(options.timing);
    EXPECT_EQ(options.fps, 30);
}

TEST(CaptureOptions, HelpWins) {
    CaptureOptions options;
    std::string message;
    // --help comes after options that are valid on their own, and it still decides the result.
    EXPECT_EQ(parseOptions({"--fps", "30", "--help"}, options, message), ParseResult::help);
}

}  // namespace
