#include "Pictures.h"

#include <string>

std::vector<PictureJob> showPictures() {
    std::vector<PictureJob> jobs = {
        {"part1.bmp", {Encoding::Rgb24, false}, drawTitle},
        {"part2back.bmp", {Encoding::Palette8, true}, drawSpaceBackground},
        {"part3back.bmp", {Encoding::Rle8, false}, drawCardTableBackground},
    };
    // The cards go through three encodings in turn.
    const PictureOptions cardOptions[3] = {{Encoding::Palette4, true}, {Encoding::Core8, true}, {Encoding::Rle8, false}};
    for (int i = 0; i < 9; ++i) {
        jobs.push_back({"vipcard" + std::to_string(i) + ".bmp", cardOptions[i % 3],
                        [i](const Tools& tools) { return drawCard(tools, i); }});
    }
    jobs.push_back({"part3revival.bmp", {Encoding::Rle8, false}, drawBanner});
    jobs.push_back({"part4line.bmp", {Encoding::Palette1, false}, drawScanOverlay});
    jobs.push_back({"part6greets.bmp", {Encoding::Core24, false}, drawGreetings});
    jobs.push_back({"part6credits.bmp", {Encoding::Palette8, true}, drawCredits});
    return jobs;
}
