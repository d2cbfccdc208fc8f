/*
 * Checks each file the show needs in a data folder and gives one FileReport per file.
 * checkDataFolder walks showDataFiles(), sending names ending in ".mp3" to checkMusic and all
 * others to checkPicture. Both first reject paths that are missing or not regular files. A picture
 * is parsed with readBmpHeader and checkBmpPixels, then loaded by the show's own loader with its
 * message boxes caught, and its size is checked for powers of two. The music is described from its
 * first MPEG frame header, then fully decoded through SDL2_mixer so that its length can be
 * compared with kShowSeconds.
 */
#include "datacheck/DataCheck.h"

#include "show/ShowFacts.h"
#include "common/BmpHeader.h"
#include "datacheck/CaughtLoad.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace {

// n & (n - 1) clears the lowest set bit, so it is zero only when one bit is set: 512 & 511 = 0,
// but 640 & 639 = 512. The n > 0 test rules out zero and negatives.
bool powerOfTwo(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }

// Why the path cannot be read as a file, or nothing when it can.
std::string notAFile(const std::string& path) {
    struct stat info {};
    // Any stat failure, whatever its cause, is reported as "missing".
    if (stat(path.c_str(), &info) != 0) {
        return "missing";
    }
    // Directories and other non-regular entries give "not a file"; an empty string means the path
    // can be read.
    return S_ISREG(info.st_mode) ? "" : "not a file";
}

std::vector<uint8_t> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // If the file cannot be opened, the iterators meet at once and the vector is empty.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the show's loader with its message boxes caught instead of shown.
RgbImage* loadQuietly(const std::string& path, std::string& message) {
    std::vector<std::string> texts;
    RgbImage* image = loadBmpCaught(path, texts);
    // Each text is copied, so trailing CR and LF can be trimmed without changing the caught texts.
    for (std::string line : texts) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        // The texts are joined with "; ", so "bad header\r\n" and "no data" become "bad header; no
        // data".
        message += message.empty() ? line : "; " + line;
    }
    return image;
}

std::string dimensions(int64_t width, int64_t height) { return std::to_string(width) + "x" + std::to_string(height); }

// The first MPEG audio frame header: "MP3 44.1 kHz stereo" or empty if none is found.
std::string describeMp3(const std::vector<uint8_t>& bytes) {
    size_t at = 0;
    // An ID3v2 tag has a 10-byte header whose size sits in bytes 6 to 9, seven bits each. Sizes
    // bytes 00 00 02 01 give (2 << 7) | 1 = 257, so the search for a frame starts at 267.
    if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        at = 10 + ((static_cast<size_t>(bytes[6] & 0x7F) << 21) | (static_cast<size_t>(bytes[7] & 0x7F) << 14) |
                   (static_cast<size_t>(bytes[8] & 0x7F) << 7) | static_cast<size_t>(bytes[9] & 0x7F));
    }
    for (; at + 4 <= bytes.size(); ++at) {
        if (bytes[at] != 0xFF || (bytes[at + 1] & 0xE0) != 0xE0) {
            continue;
        }
        int version = (bytes[at + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        int layer = (bytes[at + 1] >> 1) & 3;    // 1: layer III
        int rateIndex = (bytes[at + 2] >> 2) & 3;
        // Version 1 is reserved, only layer III is accepted, and sample-rate index 3 is reserved,
        // so such headers count as false syncs.
        if (version == 1 || layer != 1 || rateIndex == 3) {
            continue;
        }
        const int rates[3] = {44100, 48000, 32000};
        // The MPEG-1 rate is halved for MPEG-2 and quartered for MPEG-2.5. Index 0 under MPEG-2
        // gives 44100 / 2 = 22050, written as "22.05 kHz".
        int rate = rates[rateIndex] / (version == 3 ? 1 : (version == 2 ? 2 : 4));
        // Channel mode 3 is single channel; every other mode is reported as stereo.
        bool mono = ((bytes[at + 3] >> 6) & 3) == 3;
        std::ostringstream text;
        text << "MP3 " << rate / 1000.0 << " kHz " << (mono ? "mono" : "stereo");
        return text.str();
    }
    return {};
}

}  // namespace

const std::vector<std::string>& showDataFiles() {
    // The list is built once, on the first call: the pictures in pictureFiles() order, then the
    // soundtrack last.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        for (const std::string& picture : show::pictureFiles()) {
            names.push_back(show::dataName(picture));
        }
        names.push_back(show::dataName(show::kSoundtrackFile));
        return names;
    }();
    return files;
}

FileReport checkPicture(const std::string& path) {
    // The "-" placeholders remain for size and encoding when the file is missing or its header is
    // invalid.
    FileReport report{path, "-", "-", ""};
    report.problem = notAFile(path);
    if (!report.problem.empty()) {
        return report;
    }
    std::vector<uint8_t> bytes = readWhole(path);
    BmpHeader header = readBmpHeader(bytes.data(), bytes.size());
    if (header.valid) {
        report.size = dimensions(header.width, header.height);
        report.encoding = header.encoding();
    }
    // The loader reads what is there; a file cut short can still load, with rows missing.
    std::string structure = header.valid ? checkBmpPixels(header, bytes.data(), bytes.size()) : header.problem;
    std::string message;
    RgbImage* image = loadQuietly(path, message);
    if (!image) {
        std::string refusal = "the show's loader refuses it: " + (message.empty() ? std::string("no reason given") : message);
        // When the bytes were already found faulty, the structural problem comes first and the
        // loader's refusal is joined after it.
        report.problem = structure.empty() ? refusal : structure + "; " + refusal;
        return report;
    }
    // The loader's dimensions replace those read from the header.
    report.size = dimensions(image->width, image->height);
    bool square = powerOfTwo(image->width) && powerOfTwo(image->height);
    freeImage(image);
    // Only one problem is reported, and a structural fault takes precedence over a size that is
    // not a power of two.
    if (!structure.empty()) {
        report.problem = structure;
    } else if (!square) {
        report.problem = "size " + report.size + " is not a power of two each way: OpenGL 1.1 shows no picture";
    }
    return report;
}

DecodedAudio decodeAudio(const std::string& path) {
    DecodedAudio result;
    // Decoding only: never play anything, whatever the environment asks for.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        result.error = std::string("no audio: ") + SDL_GetError();
        return result;
    }
    Mix_Init(MIX_INIT_MP3);
    // 44.1 kHz, 16-bit and two channels match DecodedAudio::seconds(), which divides the sample
    // count by 2 and by 44100.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        result.error = std::string("no audio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    // Loading as a chunk decodes the whole file; a music stream would trust the file's
    // own length field even when the file has been cut short.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        result.error = std::string("does not decode: ") + Mix_GetError();
    } else {
        const int16_t* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        // alen counts bytes, so halving it gives the count of int16 samples. A 63 s chunk holds 63
        // × 44100 × 2 × 2 bytes.
        result.samples.assign(samples, samples + chunk->alen / 2);
        Mix_FreeChunk(chunk);
    }
    // Each call opens and then closes the mixer and the audio subsystem, so no audio state
    // survives between calls.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
}

FileReport checkMusic(const std::string& path) {
    FileReport report{path, "-", "-", ""};
    report.problem = notAFile(path);
    if (!report.problem.empty()) {
        return report;
    }
    std::vector<uint8_t> bytes = readWhole(path);
    report.size = std::to_string(bytes.size()) + " bytes";
    std::string format = describeMp3(bytes);
    // Decoding is still tried when no MPEG frame is found; only the encoding column says "not
    // MP3".
    report.encoding = format.empty() ? "not MP3" : format;
    DecodedAudio audio = decodeAudio(path);
    if (!audio.error.empty()) {
        report.problem = audio.error;
        return report;
    }
    char length[32];
    // The length is appended to the encoding, for example "MP3 44.1 kHz stereo, 63.00 s".
    std::snprintf(length, sizeof length, "%.2f s", audio.seconds());
    report.encoding += std::string(", ") + length;
    if (audio.seconds() < kShowSeconds) {
        char text[96];
        std::snprintf(text, sizeof text, "too short: %.3f s of sound, the show runs %.3f s", audio.seconds(),
                      kShowSeconds);
        report.problem = text;
    }
    return report;
}

std::vector<FileReport> checkDataFolder(const std::string& dir) {
    std::vector<FileReport> reports;
    for (const std::string& name : showDataFiles()) {
        std::string path = dir + "/" + name;
        // The suffix test is case-sensitive, so a name ending in ".MP3" would be checked as a
        // picture.
        bool music = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
        reports.push_back(music ? checkMusic(path) : checkPicture(path));
    }
    return reports;
}

std::string formatReport(const FileReport& report) {
    char line[512];
    std::snprintf(line, sizeof line, "%-28s %-14s %-36s ", report.path.c_str(), report.size.c_str(),
                  report.encoding.c_str());
    // The fields are padded to 28, 14 and 36 columns. Longer fields push the rest along, and the
    // 512-byte buffer truncates anything beyond it.
    return line + (report.ok() ? std::string("OK") : report.problem);
}
