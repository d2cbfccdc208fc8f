// vesko-datagen run again: the same files byte for byte, and clean failures.
#include "DataTestSupport.h"
#include "datacheck/DataCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> generatorCommand(const std::string& outDir, const std::string& convert) {
    return {VESKO_DATAGEN, "--convert", convert, "--lame", VESKO_LAME, "--fonts", VESKO_FONT_DIR, outDir};
}

TEST(Generator, RegeneratesTheBuildsDataByteForByte) {
    ScratchDir scratch;
    std::string out = scratch.file("data");
    CommandResult run = runCommand(generatorCommand(out, VESKO_CONVERT));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> expected = showDataFiles();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(out), expected);  // nothing else, no temporary files left behind
    for (const std::string& name : showDataFiles()) {
        std::vector<uint8_t> again = readBytes(out + "/" + name);
        std::vector<uint8_t> built = readBytes(std::string(VESKO_DATA_DIR) + "/" + name);
        EXPECT_FALSE(again.empty()) << name;
        EXPECT_TRUE(again == built) << name << " differs from the build's copy";
    }
}

TEST(Generator, FailsWithoutImageMagickAndLeavesNoPartialFiles) {
    ScratchDir scratch;
    std::string out = scratch.file("data");
    CommandResult run = runCommand(generatorCommand(out, "/nonexistent/convert"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(filesIn(out).empty());
}

TEST(Generator, RefusesWhatItCannotMake) {
    ScratchDir scratch;
    EXPECT_EQ(runCommand({VESKO_DATAGEN}).exitCode, 2);
    EXPECT_EQ(runCommand({VESKO_DATAGEN, "--only"}).exitCode, 2);
    EXPECT_EQ(runCommand({VESKO_DATAGEN, "--only", "vipcard9.bmp", scratch.path()}).exitCode, 2);
    EXPECT_TRUE(filesIn(scratch.path()).empty());
}

}  // namespace
