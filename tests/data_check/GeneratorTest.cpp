// vesko-datagen run again: the same files byte for byte, and clean failures.
#include "DataTestSupport.h"
#include "show/ShowFacts.h"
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
    // Sorted so the comparison with the expected list does not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> generatorCommand(const std::string& outDir, const std::string& convert) {
    // The options come first and the output folder comes last.
    return {VESKO_DATAGEN, "--convert", convert, "--lame", VESKO_LAME, "--fonts", VESKO_FONT_DIR, outDir};
}

TEST(Generator, RegeneratesTheBuildsDataByteForByte) {
    ScratchDir scratch;
    std::string out = scratch.file("data");
    CommandResult run = runCommand(generatorCommand(out, VESKO_CONVERT));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> expected = showDataFiles();
    std::sort(expected.begin(), expected.end());
    // Comparing the full sorted lists also catches extra files, such as temporary ones.
    EXPECT_EQ(filesIn(out), expected);  // nothing else, no temporary files left behind
    for (const std::string& name : showDataFiles()) {
        std::vector<uint8_t> again = readBytes(out + "/" + name);
        std::vector<uint8_t> built = readBytes(std::string(VESKO_DATA_DIR) + "/" + name);
        // readBytes gives an empty vector for a missing file, so this check keeps two absent files
        // from passing as equal.
        EXPECT_FALSE(again.empty()) << name;
        EXPECT_TRUE(again == built) << name << " differs from the build's copy";
    }
}

TEST(Generator, FailsWithoutImageMagickAndLeavesNoPartialFiles) {
    ScratchDir scratch;
    std::string out = scratch.file("data");
    // A convert path that does not exist must give exit code 1 and leave the output folder empty.
    CommandResult run = runCommand(generatorCommand(out, "/nonexistent/convert"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(filesIn(out).empty());
}

// Debian splits the DejaVu faces over two packages; a machine with only one of them gets told
// which package to install, before anything is drawn.
TEST(Generator, NamesThePackageOfAMissingFont) {
    struct Case {
        std::vector<std::string> present;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "DejaVuSans.ttf is missing (Debian: fonts-dejavu-core)"},
        {{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}, "DejaVuSans-BoldOblique.ttf is missing (Debian: fonts-dejavu-extra)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScratchDir scratch;
        std::string fonts = scratch.file("fonts");
        std::string out = scratch.file("data");
        std::filesystem::create_directory(fonts);
        for (const std::string& font : c.present) {
            // The fonts folder holds only symlinks to the listed real fonts, so each row controls
            // exactly which faces can be found.
            std::filesystem::create_symlink(std::string(VESKO_FONT_DIR) + "/" + font, fonts + "/" + font);
        }
        // Run through the shell with 2>&1 so the generator's error text lands in the captured
        // output; the paths are not quoted, so they must contain no spaces.
        std::string command = std::string(VESKO_DATAGEN) + " --convert " + VESKO_CONVERT + " --lame " + VESKO_LAME +
                              " --fonts " + fonts + " " + out + " 2>&1";
        CommandResult run = runCommand({"/bin/sh", "-c", command});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        // The font check happens before anything is written, so no file may appear.
        EXPECT_TRUE(filesIn(out).empty());
    }
}

TEST(Generator, RefusesWhatItCannotMake) {
    ScratchDir scratch;
    // Exit code 2 is expected for no arguments, for --only without a name, and for a card index
    // one past the last card.
    EXPECT_EQ(runCommand({VESKO_DATAGEN}).exitCode, 2);
    EXPECT_EQ(runCommand({VESKO_DATAGEN, "--only"}).exitCode, 2);
    EXPECT_EQ(runCommand({VESKO_DATAGEN, "--only", show::dataName(show::cardFile(show::kCardCount)), scratch.path()}).exitCode, 2);
    EXPECT_TRUE(filesIn(scratch.path()).empty());
}

}  // namespace
