// The bmp2ppm tool, run as a user runs it.
#include "LoaderTestSupport.h"
#include "common/ChildProcess.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The path comes from the build's directory macro, so the tests run the binary built beside them.
const std::string kTool = std::string(VESKO_BUILD_DIR) + "/bmp2ppm";
const std::string kSuite = std::string(VESKO_TEST_DATA_DIR) + "/bmpsuite/";

struct ToolRun {
    int status = -1;
    std::string errors;  // all it wrote, standard output included: it should write nothing there
};

ToolRun runTool(const std::string& input, const std::string& output) {
    // Standard input is /dev/null. Output and errors share one pipe, so run.errors holds
    // everything the tool printed.
    ChildProcess tool(ChildProcess::Stream::Null, ChildProcess::Stream::Pipe, ChildProcess::Stream::Pipe);
    // run's result is not checked, and only the exit code is kept; a tool that could not start
    // leaves -1.
    tool.run({kTool, input, output});
    ToolRun run;
    run.status = tool.exitCode();
    run.errors.assign(tool.output().begin(), tool.output().end());
    return run;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Bmp2Ppm : public ::testing::Test {
protected:
    void SetUp() override {
        // With ASSERT in SetUp, a missing tool fails each test before it runs anything.
        ASSERT_TRUE(std::ifstream(kTool).good()) << kTool << " is missing: every build makes it beside the tests";
    }
};

TEST_F(Bmp2Ppm, WritesTheLoadersPictureTopRowFirst) {
    for (const char* file : {"g/pal8.bmp", "g/pal8topdown.bmp", "g/rgb24.bmp", "g/pal4rle.bmp"}) {
        SCOPED_TRACE(file);
        // Every file writes the same out.ppm, which each pass overwrites.
        std::string output = tempFolder() + "/out.ppm";
        ToolRun run = runTool(kSuite + file, output);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");

        LoadResult loaded = loadRecorded(kSuite + file);
        ASSERT_TRUE(loaded.image);
        std::ostringstream expected;
        // The binary PPM header: P6, the width and height, then 255 as the largest channel value.
        expected << "P6\n" << loaded.image->width << " " << loaded.image->height << "\n255\n";
        size_t rowBytes = static_cast<size_t>(loaded.image->width) * 3;
        // PPM lists the top row first, while the loader's row 0 is the bottom row, so rows are
        // written from the last back to the first.
        for (int32_t row = loaded.image->height - 1; row >= 0; --row) {
            expected.write(reinterpret_cast<const char*>(loaded.pixels.data() + row * rowBytes),
                           static_cast<std::streamsize>(rowBytes));
        }
        // Comparing with EXPECT_TRUE keeps a mismatch from printing both whole pictures.
        EXPECT_TRUE(readAll(output) == expected.str());
    }
}

TEST_F(Bmp2Ppm, PrintsTheLoadersMessageAndFailsWithoutWriting) {
    std::string missing = tempFolder() + "/missing.bmp";
    std::string output = tempFolder() + "/none.ppm";
    ToolRun refused = runTool(kSuite + "g/pal8v5.bmp", output);
    EXPECT_EQ(refused.status, 1);
    // The tool prints the loader's message text followed by a newline, and exits with 1.
    EXPECT_EQ(refused.errors, "Unknown DIB file format.\n");
    ToolRun absent = runTool(missing, output);
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.errors, "Failed to open DIB file " + missing + ".\n");
    // Neither failing run left a file at the output path.
    EXPECT_FALSE(std::ifstream(output).good());
}

}  // namespace
