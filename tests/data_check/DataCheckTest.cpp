// vesko-data check on the folder the build made, and on copies with one file damaged.
#include "DataTestSupport.h"
#include "show/ShowFacts.h"
#include "common/BmpWriter.h"
#include "datacheck/DataCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace {

// A plain 24-bit bitmap file filled with one colour 0xRRGGBB.
std::vector<uint8_t> oneColour(int width, int height, uint32_t rgb) {
    // The callback ignores its coordinates, so every pixel gets the same colour.
    return BmpWriter::rgb24(width, height, [rgb](int, int) { return rgb; }).data();
}

// Splits on newlines; a final line without a newline is kept, and a trailing newline adds no empty
// line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        out.push_back(line);
    }
    return out;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test comes first so that compare is never given a start position past the end of
    // `text`.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The line that names `path`, or empty.
std::string lineFor(const std::vector<std::string>& output, const std::string& path) {
    for (const std::string& line : output) {
        // The path must be followed by a space, so a path that is only the start of a longer file
        // name does not match.
        if (line.compare(0, path.size() + 1, path + " ") == 0) {
            return line;
        }
    }
    return {};
}

TEST(DataCheck, PassesOnTheGeneratedFolderWithOneLinePerFile) {
    CommandResult run = runCommand({VESKO_DATA_CHECK, "check", VESKO_DATA_DIR});
    std::vector<std::string> output = lines(run.output);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    // One line for each data file plus one summary line at the end.
    ASSERT_EQ(output.size(), showDataFiles().size() + 1) << run.output;
    std::set<std::string> encodings;
    for (const std::string& name : showDataFiles()) {
        std::string line = lineFor(output, std::string(VESKO_DATA_DIR) + "/" + name);
        EXPECT_TRUE(endsWith(line, " OK")) << name << ": " << line;
        // The soundtrack goes through checkMusic and every other file through checkPicture; each
        // report's encoding goes into a set to count the distinct ones.
        FileReport report = name == show::dataName(show::kSoundtrackFile) ? checkMusic(std::string(VESKO_DATA_DIR) + "/" + name)
                                              : checkPicture(std::string(VESKO_DATA_DIR) + "/" + name);
        encodings.insert(report.encoding);
    }
    EXPECT_EQ(output.back(), "all 17 files OK");
    // Sixteen pictures in at least five encodings, plus the music.
    EXPECT_GE(encodings.size(), 6u);
}

struct Damage {
    const char* name;
    std::string file;                 // inside the data folder
    std::function<void(const std::string&)> apply;  // given the file's path
    const char* expected;             // part of what the check must say about it
};

// Makes gtest print a row by its name rather than as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void truncateTo(const std::string& path, double fraction) {
    std::vector<uint8_t> bytes = readBytes(path);
    // The new size is the fraction of the old one, truncated; for example, 0.0002 of a 100
    // 000-byte file keeps 20 bytes.
    bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * fraction));
    writeBytes(path, bytes);
}

class DamagedCopy : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCopy, FailsNamingTheFileAndPassesTheOthers) {
    const Damage& damage = GetParam();
    ScratchDir copy;
    // A full fresh copy of every file, so exactly one file differs from the build's folder.
    for (const std::string& name : showDataFiles()) {
        std::filesystem::copy_file(std::string(VESKO_DATA_DIR) + "/" + name, copy.file(name));
    }
    // The damage is applied to the copy, never to the build's folder.
    damage.apply(copy.file(damage.file));

    CommandResult run = runCommand({VESKO_DATA_CHECK, "check", copy.path()});
    std::vector<std::string> output = lines(run.output);

    // Exit code 1 means a file failed the check; an unknown command gives 2, as tested below.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    std::string damaged = lineFor(output, copy.file(damage.file));
    EXPECT_NE(damaged.find(damage.expected), std::string::npos) << "line: " << damaged;
    EXPECT_FALSE(endsWith(damaged, " OK"));
    for (const std::string& name : showDataFiles()) {
        if (name != damage.file) {
            // Every undamaged file must still get its own OK line.
            EXPECT_TRUE(endsWith(lineFor(output, copy.file(name)), " OK")) << name;
        }
    }
    EXPECT_EQ(output.back(), "1 of 17 files need attention");
}

INSTANTIATE_TEST_SUITE_P(
    OneFileDamaged, DamagedCopy,
    ::testing::Values(
        Damage{"picture_missing", show::dataName(show::cardFile(4)), [](const std::string& p) { std::filesystem::remove(p); },
               "missing"},
        Damage{"rle_picture_truncated", show::dataName(show::kCardBackdrop), [](const std::string& p) { truncateTo(p, 0.6); },
               "truncated"},
        Damage{"rgb_picture_truncated", show::dataName(show::kBandPicture), [](const std::string& p) { truncateTo(p, 0.5); },
               "truncated"},
        Damage{"palette_picture_cut_in_its_header", show::dataName(show::cardFile(1)), [](const std::string& p) { truncateTo(p, 0.0002); },
               "loader refuses it"},
        Damage{"picture_not_power_of_two", show::dataName(show::kTreeOverlay),
               [](const std::string& p) { writeBytes(p, oneColour(300, 200, 0x28C8FF)); },
               "size 300x200 is not a power of two"},
        Damage{"picture_one_side_not_power_of_two", show::dataName(show::cardFile(7)),
               [](const std::string& p) { writeBytes(p, oneColour(256, 384, 0xC828C8)); },
               "size 256x384 is not a power of two"},
        Damage{"picture_replaced_by_text", show::dataName(show::kGreetsPicture),
               [](const std::string& p) { writeBytes(p, {'h', 'e', 'l', 'l', 'o', '\n'}); },
               "loader refuses it: Unknown DIB file format."},
        Damage{"music_missing", show::dataName(show::kSoundtrackFile), [](const std::string& p) { std::filesystem::remove(p); }, "missing"},
        Damage{"music_cut_short", show::dataName(show::kSoundtrackFile), [](const std::string& p) { truncateTo(p, 0.3); }, "too short"},
        Damage{"music_not_audio", show::dataName(show::kSoundtrackFile), [](const std::string& p) { writeBytes(p, oneColour(4, 4, 0)); },
               "does not decode"}),
    [](const ::testing::TestParamInfo<Damage>& row) { return std::string(row.param.name); });

TEST(DataCheck, RefusesAnUnknownCommand) {
    // No command at all also counts as an unknown command.
    EXPECT_EQ(runCommand({VESKO_DATA_CHECK}).exitCode, 2);
    EXPECT_EQ(runCommand({VESKO_DATA_CHECK, "verify", VESKO_DATA_DIR}).exitCode, 2);
}

TEST(DataCheck, AnEmptyFolderHasEveryFileMissing) {
    ScratchDir empty;
    CommandResult run = runCommand({VESKO_DATA_CHECK, "check", empty.path()});
    EXPECT_EQ(run.exitCode, 1);
    for (const std::string& name : showDataFiles()) {
        // With nothing in the folder, each expected file gets a line ending in " missing".
        EXPECT_TRUE(endsWith(lineFor(lines(run.output), empty.file(name)), " missing")) << name;
    }
}

}  // namespace
