// The backdrop keeps its picture's file name in a fixed 256-byte buffer.
#include "show/ShowFacts.h"
#include "geometry/Backdrop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* name;
    std::string given;
    std::string kept;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const NameCase& row, std::ostream* out) { *out << row.name; }

class BackdropName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BackdropName, IsCopiedWhenItFitsAndRefusedOtherwise) {
    const NameCase& row = GetParam();
    Backdrop backdrop(row.given.c_str());
    // A name that does not fit leaves an empty string rather than a cut-off name, as the
    // OneTooLong and FarTooLong rows expect.
    EXPECT_EQ(std::string(backdrop.fileName), row.kept);
    // Making a backdrop loads no picture, so its texture stays 0.
    EXPECT_EQ(backdrop.texture, 0u);
}

// 255 characters plus the ending zero fill the 256-byte buffer exactly, so k255 + "x" is the first
// length that cannot fit.
const std::string k255(255, 'n');

INSTANTIATE_TEST_SUITE_P(
    Lengths, BackdropName,
    ::testing::Values(NameCase{"SceneName", show::kSphereBackdrop, show::kSphereBackdrop},
                      NameCase{"Empty", "", ""},
                      NameCase{"LongestThatFits", k255, k255},
                      NameCase{"OneTooLong", k255 + "x", ""},
                      NameCase{"FarTooLong", std::string(4000, 'z'), ""}),
    [](const ::testing::TestParamInfo<NameCase>& row) { return std::string(row.param.name); });

TEST(BackdropName, NoNameIsRefused) {
    // A null name is accepted and leaves fileName empty.
    Backdrop backdrop(nullptr);
    EXPECT_EQ(backdrop.fileName[0], '\0');
}

}  // namespace
