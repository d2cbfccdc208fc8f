// Which folder the program works in, so that "data/..." finds its pictures and music.
#include "platform/DataFolder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The rows together fix the search order: the current folder, then the program's own folder, then
// ../share/vesko and after it ../share/games/vesko from the program's folder.
struct Layout {
    const char* name;
    std::vector<const char*> dataFolders;  // folders (under a scratch root) given a data/ folder
    const char* current;                   // the folder the program is started in
    const char* program;                   // the program's file
    const char* expected;                  // the folder it works in; empty: none found
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class DataFolderLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(DataFolderLayout, IsFoundWhereverTheProgramIsStarted) {
    const Layout& layout = GetParam();
    fs::path root = fs::path(tempFolder()) / layout.name;
    // Clearing the root first keeps folders from an earlier run out of this layout.
    fs::remove_all(root);
    // The same base folders exist in every layout, so rows differ only in which of them get a
    // data/ subfolder.
    for (const char* folder : {"start", "release", "prefix/bin", "prefix/share/vesko", "usr/games", "elsewhere"}) {
        fs::create_directories(root / folder);
    }
    for (const char* folder : layout.dataFolders) {
        fs::create_directories(root / folder / "data");
    }
    std::string found = DataFolder::locate((root / layout.current).string(), (root / layout.program).string());
    // An empty expected name means locate should return an empty string.
    std::string expected = *layout.expected ? (root / layout.expected).string() : std::string();
    // Both sides are normalised lexically, so spellings with .. segments or trailing separators
    // compare by the folder they name.
    EXPECT_EQ(fs::path(found).lexically_normal(), fs::path(expected).lexically_normal());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderLayout,
    ::testing::Values(
        Layout{"current_first", {"start", "release"}, "start", "release/vesko", "start"},
        Layout{"beside_the_program", {"release"}, "start", "release/vesko", "release"},
        Layout{"installed", {"prefix/share/vesko"}, "start", "prefix/bin/vesko", "prefix/share/vesko"},
        Layout{"debian_game", {"usr/share/games/vesko"}, "start", "usr/games/vesko", "usr/share/games/vesko"},
        Layout{"installed_before_debian_game", {"usr/share/vesko", "usr/share/games/vesko"}, "start",
               "usr/games/vesko", "usr/share/vesko"},
        Layout{"beside_before_installed", {"prefix/bin", "prefix/share/vesko"}, "start", "prefix/bin/vesko",
               "prefix/bin"},
        Layout{"nowhere", {"elsewhere"}, "start", "release/vesko", ""},
        Layout{"program_unknown", {}, "start", "", ""}),
    [](const ::testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

TEST(DataFolder, AFileNamedDataIsNotTheDataFolder) {
    fs::path root = fs::path(tempFolder()) / "file_named_data";
    fs::create_directories(root / "bin");
    // Only a directory counts: a regular file called data beside the program is passed over and
    // nothing is found.
    writeTempFile("file_named_data/bin/data", {1, 2, 3});
    EXPECT_EQ(DataFolder::locate((root / "bin").string(), (root / "bin" / "vesko").string()), "");
}

TEST(DataFolder, KnowsItsOwnProgramFile) {
    fs::path program = DataFolder::programFile();
    // The test binary is expected to be named unit_tests.
    EXPECT_EQ(program.filename(), "unit_tests");
    EXPECT_TRUE(fs::is_regular_file(program));
}

}  // namespace
