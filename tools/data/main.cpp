// vesko-datagen: makes the show's data folder, the sixteen pictures and the soundtrack.
//
//   vesko-datagen [--convert PROGRAM] [--lame PROGRAM] [--fonts DIR] [--only NAME]... OUTDIR
//   vesko-datagen [--convert PROGRAM] --icon FILE.png
//
// Everything is drawn and synthesised here and written the same way on every run, so the
// same sources give the same files byte for byte.
#include "Pictures.h"
#include "Tools.h"
#include "show/ShowFacts.h"
#include "music/Soundtrack.h"

#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

// Prints both command forms to standard error and returns 2, the status used here for bad
// arguments and also for an unknown --only name.
int usage() {
    std::fprintf(stderr,
                 "usage: vesko-datagen [--convert PROGRAM] [--lame PROGRAM] [--fonts DIR] [--only NAME]... OUTDIR\n"
                 "       vesko-datagen [--convert PROGRAM] --icon FILE.png\n"
                 "Writes the show's pictures and data/zik.mp3 into OUTDIR, or the program's icon.\n");
    return 2;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int makeIcon(const Tools& tools, const std::string& path) {
    try {
        writeIcon(tools, path);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vesko-datagen: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Tools tools;
    std::string outDir;
    std::string iconFile;
    std::set<std::string> only;
    // Any of these end in the usage text: an option at the end without its value, any other word
    // starting with '-', or a second plain word. --only may repeat and collects every name given.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--convert" && hasValue) {
            tools.convert = argv[++i];
        } else if (arg == "--lame" && hasValue) {
            tools.lame = argv[++i];
        } else if (arg == "--fonts" && hasValue) {
            tools.fontDir = argv[++i];
        } else if (arg == "--icon" && hasValue) {
            iconFile = argv[++i];
        } else if (arg == "--only" && hasValue) {
            only.insert(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
            outDir = arg;
        } else {
            return usage();
        }
    }
    // The icon form needs --icon with no output folder and no --only. Giving --icon together with
    // either of them falls through to the usage text below.
    if (!iconFile.empty() && outDir.empty() && only.empty()) {
        return makeIcon(tools, iconFile);
    }
    if (outDir.empty() || !iconFile.empty()) {
        return usage();
    }
    // A folder that already exists is used as it is, and its files are replaced one by one.
    if (mkdir(outDir.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "vesko-datagen: cannot make %s: %s\n", outDir.c_str(), std::strerror(errno));
        return 1;
    }
    const std::string soundtrack = show::dataName(show::kSoundtrackFile);
    // Holds every name --only may take: the soundtrack and each picture file. The names are
    // checked before the font check or any drawing, so a mistyped name fails at once with status
    // 2.
    std::set<std::string> known = {soundtrack};
    for (const PictureJob& job : showPictures()) {
        known.insert(job.fileName);
    }
    for (const std::string& name : only) {
        if (!known.count(name)) {
            std::fprintf(stderr, "vesko-datagen: no such data file: %s\n", name.c_str());
            return 2;
        }
    }
    // Fonts are checked up front, so a missing face stops the run before any picture is drawn.
    std::string missingFont = tools.missingFont();
    if (!missingFont.empty()) {
        std::fprintf(stderr, "vesko-datagen: %s\n", missingFont.c_str());
        return 1;
    }
    try {
        for (const PictureJob& job : showPictures()) {
            if (!only.empty() && !only.count(job.fileName)) {
                continue;
            }
            auto start = std::chrono::steady_clock::now();
            // The time printed covers both drawing and writing. A failure throws out of the loop,
            // and pictures already written stay in place.
            writePicture(tools, job.draw(tools), job.options, outDir + "/" + job.fileName);
            std::printf("%-18s %-36s %.2f s\n", job.fileName.c_str(), encodingName(job.options.encoding).c_str(),
                        secondsSince(start));
        }
        // The soundtrack is made last, and only when no --only was given or one of them names it.
        if (only.empty() || only.count(soundtrack)) {
            auto start = std::chrono::steady_clock::now();
            writeSoundtrack(tools.lame, outDir + "/" + soundtrack);
            std::printf("%-18s %-36s %.2f s\n", soundtrack.c_str(), "MP3", secondsSince(start));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vesko-datagen: %s\n", error.what());
        return 1;
    }
    return 0;
}
