// The generated pictures as the scenes need them, decoded by the show's own loader.
#include "DataTestSupport.h"
#include "show/ShowFacts.h"
#include "common/BmpHeader.h"
#include "datacheck/DataCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>

namespace {

// Path of a file in the build's data folder.
std::string dataFile(const std::string& name) { return std::string(VESKO_DATA_DIR) + "/" + name; }

std::vector<std::string> pictureNames() {
    std::vector<std::string> names = showDataFiles();
    // This relies on showDataFiles listing the soundtrack last.
    names.pop_back();  // the soundtrack
    return names;
}

Picture load(const std::string& name) {
    std::string message;
    Picture picture = loadWithShowLoader(dataFile(name), message);
    // Any loader message fails the test, but the picture is still returned so the caller can go
    // on.
    EXPECT_EQ(message, "") << name;
    return picture;
}

// The part of `picture` from (x0, y0), w by h pixels (top-left origin).
Picture crop(const Picture& picture, int x0, int y0, int w, int h) {
    // Nothing is bounds-checked, so callers must keep the area inside `picture`.
    Picture out{w, h, {}};
    for (int y = y0; y < y0 + h; ++y) {
        const uint8_t* row = picture.at(x0, y);
        out.rgb.insert(out.rgb.end(), row, row + 3 * w);
    }
    return out;
}

// Cell `index` of a 2 by 2 atlas as the scenes number them: lower left, lower right, upper left, upper right.
Picture cell(const Picture& atlas, int index) {
    int w = atlas.width / 2;
    int h = atlas.height / 2;
    // With a top-left origin, the lower row starts at y = h. For example, in a 512 by 512 atlas,
    // cell 0 starts at (0, 256) and cell 3 at (256, 0).
    return crop(atlas, (index & 1) * w, (index & 2) ? 0 : h, w, h);
}

double meanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) {
        sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    }
    // Mean absolute difference per byte, from 0 to 255; both pictures must have the same size.
    return sum / static_cast<double>(a.rgb.size());
}

// The picture in 8 by 8 blocks: grain averages out, layout stays.
Picture blocks(const Picture& p) {
    // Integer division drops any pixels past the last whole block, and each channel of a block is
    // the truncated mean of its 64 pixels.
    Picture out{p.width / 8, p.height / 8, {}};
    for (int by = 0; by < out.height; ++by) {
        for (int bx = 0; bx < out.width; ++bx) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        sum += p.at(bx * 8 + x, by * 8 + y)[c];
                    }
                }
                out.rgb.push_back(static_cast<uint8_t>(sum / 64));
            }
        }
    }
    return out;
}

double meanLevel(const Picture& p) {
    double sum = 0;
    for (uint8_t v : p.rgb) {
        sum += v;
    }
    return sum / static_cast<double>(p.rgb.size());
}

TEST(Pictures, TheShowsLoaderReadsEachAsImageMagickDoes) {
    for (const std::string& name : pictureNames()) {
        Picture ours = load(name);
        // Sizes must match and the RGB bytes must be equal byte for byte, not just close.
        Picture theirs = loadWithImageMagick(dataFile(name));
        ASSERT_GT(theirs.width, 0) << name;
        EXPECT_EQ(ours.width, theirs.width) << name;
        EXPECT_EQ(ours.height, theirs.height) << name;
        EXPECT_TRUE(ours.rgb == theirs.rgb) << name << " decodes differently";
    }
}

TEST(Pictures, TheReadmeTableGivesEachFilesSizeAndEncoding) {
    std::ifstream readme(VESKO_DATA_README);
    std::map<std::string, std::pair<std::string, std::string>> table;
    // Matches table rows such as "| data/name.bmp | 256x256 | encoding |"; the third group stops
    // before the space that comes ahead of the closing bar.
    std::regex row(R"(^\| data/(\S+\.bmp) \| (\d+x\d+) \| ([^|]+) \|)");
    std::string line;
    while (std::getline(readme, line)) {
        std::smatch match;
        if (std::regex_search(line, match, row)) {
            table[match[1]] = {match[2], match[3]};
        }
    }
    std::map<std::string, int> encodings;
    for (const std::string& name : pictureNames()) {
        std::vector<uint8_t> bytes = readBytes(dataFile(name));
        BmpHeader header = readBmpHeader(bytes.data(), bytes.size());
        ASSERT_TRUE(header.valid) << name;
        // A map has at most one entry per name, and a repeated row overwrites the earlier one.
        ASSERT_EQ(table.count(name), 1u) << name << " is not in the table";
        EXPECT_EQ(table[name].first, std::to_string(header.width) + "x" + std::to_string(header.height)) << name;
        EXPECT_EQ(table[name].second, header.encoding()) << name;
        ++encodings[header.encoding()];
    }
    // The pictures must use at least five distinct encodings.
    EXPECT_GE(encodings.size(), 5u);
}

TEST(Pictures, BackgroundsAreDarkSoTheObjectsStandOut) {
    for (const char* name : {show::kSphereBackdrop, show::kCardBackdrop}) {
        // The mean covers every channel byte, so below 30 of 255 means mostly dark.
        EXPECT_LT(meanLevel(load(show::dataName(name))), 30.0) << name;
    }
}

TEST(Pictures, TitleBandsEachHoldSomethingAndNothingCrossesTheirEdges) {
    Picture title = load(show::dataName(show::kBandPicture));
    ASSERT_EQ(title.height, 512);
    for (int band = 0; band < 5; ++band) {
        int top = title.height * band / 5;
        // 512 is not a multiple of 5, so the band edges fall at rows 0, 102, 204, 307, 409 and
        // 512.
        int bottom = title.height * (band + 1) / 5;
        int brightest = 0;
        // Three rows at each edge are left out when looking for the band's brightest byte.
        for (int y = top + 3; y < bottom - 3; ++y) {
            for (int x = 0; x < title.width; ++x) {
                const uint8_t* p = title.at(x, y);
                brightest = std::max({brightest, static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2])});
            }
        }
        EXPECT_GE(brightest, 200) << "band " << band;
        if (band > 0) {
            // The row where the band begins is a dark seam: nothing bright runs across it.
            int seam = 0;
            for (int x = 0; x < title.width; ++x) {
                const uint8_t* p = title.at(x, top);
                seam = std::max({seam, static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2])});
            }
            EXPECT_LT(seam, 128) << "edge above band " << band;
        }
    }
}

TEST(Pictures, NineCardsEachWithAColourOfItsOwn) {
    std::vector<std::array<double, 3>> tints;
    for (unsigned i = 0; i < show::kCardCount; ++i) {
        Picture card = load(show::dataName(show::cardFile(i)));
        std::array<double, 3> sum{0, 0, 0};
        for (size_t k = 0; k < card.rgb.size(); ++k) {
            // k % 3 picks the channel: 0 red, 1 green, 2 blue.
            sum[k % 3] += card.rgb[k];
        }
        double total = sum[0] + sum[1] + sum[2];
        // Each channel's share of the total, so two cards that differ only in brightness count as
        // the same tint.
        tints.push_back({sum[0] / total, sum[1] / total, sum[2] / total});
    }
    for (int i = 0; i < 9; ++i) {
        for (int j = i + 1; j < 9; ++j) {
            // Distance between the two tint triples; it must exceed 0.04 for every pair of cards.
            double distance = std::hypot(tints[i][0] - tints[j][0], tints[i][1] - tints[j][1], tints[i][2] - tints[j][2]);
            EXPECT_GT(distance, 0.04) << "cards " << i << " and " << j << " look alike";
        }
    }
}

// Played at 32 cells a second, the cells must be one picture that flickers: each cell differs
// from the others, and seen as a whole (grain averaged out) by far less than the greetings
// differ from the credits.
TEST(Pictures, AtlasCellsAreOnePictureWithSmallVariations) {
    Picture greets = load(show::dataName(show::kGreetsPicture));
    Picture credits = load(show::dataName(show::kCreditsPicture));
    // Distance between two different texts: the yardstick for what counts as differing too much.
    double betweenTexts = meanDifference(blocks(cell(greets, 0)), blocks(cell(credits, 0)));
    for (const Picture* atlas : {&greets, &credits}) {
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                // Raw pixels must differ, which makes the flicker visible, while the block
                // averages must stay under a third of the yardstick.
                EXPECT_GT(meanDifference(cell(*atlas, a), cell(*atlas, b)), 0.5)
                    << "cells " << a << " and " << b << " are the same";
                double d = meanDifference(blocks(cell(*atlas, a)), blocks(cell(*atlas, b)));
                EXPECT_LT(d, betweenTexts / 3) << "cells " << a << " and " << b << " differ too much";
            }
        }
    }
}

TEST(Pictures, OverlayCellsFlickerWithoutCoveringTheTree) {
    Picture overlay = load(show::dataName(show::kTreeOverlay));
    for (int a = 0; a < 4; ++a) {
        Picture c = cell(overlay, a);
        size_t lit = 0;
        for (size_t k = 0; k < c.rgb.size(); k += 3) {
            // A pixel counts as lit if any of its channels is non-zero.
            lit += (c.rgb[k] | c.rgb[k + 1] | c.rgb[k + 2]) != 0 ? 1 : 0;
        }
        // The share of lit pixels must be between 3% and 30% of the cell.
        double coverage = static_cast<double>(lit) / (static_cast<double>(c.rgb.size()) / 3.0);
        EXPECT_GT(coverage, 0.03) << "cell " << a;
        EXPECT_LT(coverage, 0.3) << "cell " << a;
        for (int b = a + 1; b < 4; ++b) {
            EXPECT_GT(meanDifference(c, cell(overlay, b)), 1.0) << "cells " << a << " and " << b;
        }
    }
}

TEST(Pictures, BannerFramesAreFourStepsOfOneWord) {
    Picture banner = load(show::dataName(show::kCardBanner));
    std::vector<Picture> frames;
    for (int f = 0; f < 4; ++f) {
        // Frame 0 is the bottom quarter of the picture.
        frames.push_back(crop(banner, 0, banner.height * (3 - f) / 4, banner.width, banner.height / 4));
    }
    for (int a = 0; a < 4; ++a) {
        // Each frame carries about as much ink as the others: the same word, moved.
        EXPECT_NEAR(meanLevel(frames[a]), meanLevel(frames[0]), meanLevel(frames[0]) * 0.15) << "frame " << a;
        EXPECT_GT(meanLevel(frames[a]), 10.0) << "frame " << a;
        for (int b = a + 1; b < 4; ++b) {
            // Each pair of frames must differ by more than 2 per byte, so no two frames are the
            // same picture.
            EXPECT_GT(meanDifference(frames[a], frames[b]), 2.0) << "frames " << a << " and " << b;
        }
    }
}

}  // namespace
