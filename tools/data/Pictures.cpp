/*
 * Lists every picture job in the order the scenes load them, pairing each data file name with its
 * storage options and its drawing function. main both checks --only names against this list and
 * writes from it.
 */
#include "Pictures.h"

#include "show/ShowFacts.h"

#include <string>

std::vector<PictureJob> showPictures() {
    using show::dataName;
    std::vector<PictureJob> jobs = {
        {dataName(show::kBandPicture), {Encoding::Rgb24, false}, drawTitle},
        {dataName(show::kSphereBackdrop), {Encoding::Palette8, true}, drawSpaceBackground},
        {dataName(show::kCardBackdrop), {Encoding::Rle8, false}, drawCardTableBackground},
    };
    // The cards go through three encodings in turn.
    const PictureOptions cardOptions[3] = {{Encoding::Palette4, true}, {Encoding::Core8, true}, {Encoding::Rle8, false}};
    for (unsigned i = 0; i < show::kCardCount; ++i) {
        // Card i takes options i % 3, so cards 0, 1 and 2 are Palette4, Core8 and Rle8, and card 3
        // starts over at Palette4. The lambda copies i, so each job draws its own card.
        jobs.push_back({dataName(show::cardFile(i)), cardOptions[i % 3],
                        [i](const Tools& tools) { return drawCard(tools, static_cast<int>(i)); }});
    }
    jobs.push_back({dataName(show::kCardBanner), {Encoding::Rle8, false}, drawBanner});
    jobs.push_back({dataName(show::kTreeOverlay), {Encoding::Palette1, false}, drawScanOverlay});
    jobs.push_back({dataName(show::kGreetsPicture), {Encoding::Core24, false}, drawGreetings});
    jobs.push_back({dataName(show::kCreditsPicture), {Encoding::Palette8, true}, drawCredits});
    return jobs;
}
