// Every file of the BMP Suite in tests/data/bmpsuite, as its MANIFEST.tsv says it must load.
#include "LoaderTestSupport.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

const std::string kSuite = std::string(VESKO_TEST_DATA_DIR) + "/bmpsuite/";

struct SuiteFile {
    std::string path;
    int bitCount = 0;
    std::string expect;
    std::vector<std::string> refs;
    std::string notes;
};

void PrintTo(const SuiteFile& file, std::ostream* out) { *out << file.path; }

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::vector<SuiteFile> readManifest() {
    std::vector<SuiteFile> files;
    std::ifstream manifest(kSuite + "MANIFEST.tsv");
    std::string line;
    std::getline(manifest, line);  // column names
    while (std::getline(manifest, line)) {
        std::vector<std::string> columns = split(line, '\t');
        if (columns.size() < 13) {
            continue;
        }
        SuiteFile file;
        file.path = columns[0];
        file.bitCount = std::atoi(columns[7].c_str());
        file.expect = columns[10];
        if (columns[11] != "-") {
            file.refs = split(columns[11], '|');
        }
        file.notes = columns[12];
        files.push_back(file);
    }
    return files;
}

// Files whose encoding the desktop Windows conversion has no place for (2 and 64 bits per
// pixel, bit fields with alpha): the manifest allows refusing them, and the loader does.
const std::set<std::string> kRefusedEncodings = {"q/pal2.bmp", "q/pal2color.bmp", "q/rgba32abf.bmp",
                                                 "q/rgba64.bmp"};

// Compares a decoded picture (rows bottom-up) with a reference picture (rows top-down, RGBA);
// pixels the reference leaves transparent are undefined and skipped. Empty when they match.
std::string compareWithReference(const LoadResult& result, const std::string& ref, int tolerance) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* reference = stbi_load((kSuite + ref).c_str(), &width, &height, &channels, 4);
    if (!reference) {
        return ref + ": cannot be read";
    }
    std::ostringstream problem;
    if (width != result.image->width || height != result.image->height) {
        problem << ref << ": size " << width << "x" << height << ", decoded " << result.image->width << "x"
                << result.image->height;
    } else {
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            const uint8_t* decodedRow = result.pixels.data() + static_cast<size_t>(height - 1 - y) * width * 3;
            const stbi_uc* referenceRow = reference + static_cast<size_t>(y) * width * 4;
            for (int x = 0; x < width; ++x) {
                const stbi_uc* want = referenceRow + 4 * x;
                const uint8_t* got = decodedRow + 3 * x;
                if (want[3] == 0) {
                    continue;
                }
                for (int c = 0; c < 3; ++c) {
                    if (std::abs(want[c] - got[c]) > tolerance) {
                        if (differing++ == 0) {
                            problem << ref << ": first difference at x " << x << ", y " << y << " (top row 0): ("
                                    << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2]) << ") for ("
                                    << int(want[0]) << ", " << int(want[1]) << ", " << int(want[2]) << ")";
                        }
                        break;
                    }
                }
            }
        }
        if (differing > 0) {
            problem << "; " << differing << " pixels differ";
        }
    }
    stbi_image_free(reference);
    return problem.str();
}

// Empty when the picture matches one of the file's references.
std::string matchAnyReference(const LoadResult& result, const SuiteFile& file) {
    // Channels of 5 and 6 bits are widened by repeating bits, the references by rounding; the
    // manifest names the files whose references are themselves off by one.
    int tolerance = file.bitCount == 16 || file.notes.find("tolerance 1") != std::string::npos ? 1 : 0;
    std::string problems;
    for (const std::string& ref : file.refs) {
        std::string problem = compareWithReference(result, ref, tolerance);
        if (problem.empty()) {
            return "";
        }
        problems += problem + "\n";
    }
    return problems;
}

class BmpSuite : public ::testing::TestWithParam<SuiteFile> {};

TEST_P(BmpSuite, LoadsAsTheManifestSays) {
    const SuiteFile& file = GetParam();
    LoadResult result = loadRecorded(kSuite + file.path);

    // Whatever the outcome: at most one message, the loader's own, and nothing left held.
    EXPECT_EQ(result.handlesLeft, 0u);
    ASSERT_EQ(result.messages.size(), result.image ? 0u : 1u);
    if (!result.image) {
        EXPECT_EQ(result.messages[0].caption, "Error");
        EXPECT_EQ(result.messages[0].type, static_cast<UINT>(MB_OK));
    }

    if (file.expect == "reject-format") {
        EXPECT_FALSE(result.image);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].text, "Unknown DIB file format.");
    } else if (file.expect == "decode" && kRefusedEncodings.count(file.path)) {
        EXPECT_FALSE(result.image);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].text, "Image file conversion error.");
    } else if (file.expect == "decode") {
        ASSERT_TRUE(result.image) << result.messages[0].text;
        EXPECT_EQ(matchAnyReference(result, file), "");
    } else {
        ASSERT_EQ(file.expect, "refuse");
        // A bad file is refused, or decoded safely into its reference where one is known.
        if (result.image && !file.refs.empty()) {
            EXPECT_EQ(matchAnyReference(result, file), "");
        }
    }
}

std::string nameOf(const ::testing::TestParamInfo<SuiteFile>& info) {
    std::string name = info.param.path.substr(0, info.param.path.size() - 4);
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                    '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Manifest, BmpSuite, ::testing::ValuesIn(readManifest()), nameOf);

TEST(BmpSuiteManifest, ListsEveryFile) {
    // A manifest that cannot be read would otherwise leave the table above empty and silent.
    std::vector<SuiteFile> files = readManifest();
    EXPECT_EQ(files.size(), 91u);
    for (const SuiteFile& file : files) {
        std::ifstream bmp(kSuite + file.path);
        EXPECT_TRUE(bmp.good()) << file.path;
    }
}

}  // namespace
