// What the show says, which files it reads and when each scene plays, written down once.
// The program, its tools and its tests take them from here; the build writes them out for
// shell scripts as show-facts.sh (tools/facts).
#pragma once

#include <cstring>
#include <string>
#include <vector>

namespace show {

// The window.
constexpr const char* kWindowClass = "OpenGL";
constexpr const char* kWindowTitle = "kwo -=vesko=- demo";

// The start question: No plays in a window.
constexpr const char* kStartQuestion = "Fullscreen ou pas ?";
constexpr const char* kStartCaption = "le vesko existe aussi en demo :)";

// When the full-screen display mode cannot be set.
constexpr const char* kFallbackQuestion =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";
constexpr const char* kFallbackCaption = "Tovo GL";
constexpr const char* kWillClose = "Program Will Now Close.";

// Window and GL context failures, while creating and while releasing.
constexpr const char* kErrorCaption = "ERROR";
constexpr const char* kShutdownErrorCaption = "SHUTDOWN ERROR";
constexpr const char* kRegisterClassFailed = "Failed To Register The Window Class.";
constexpr const char* kWindowCreationFailed = "Window Creation Error.";
constexpr const char* kDeviceContextFailed = "Can't Create A GL Device Context.";
constexpr const char* kNoPixelFormat = "Can't Find A Suitable PixelFormat.";
constexpr const char* kSetPixelFormatFailed = "Can't Set The PixelFormat.";
constexpr const char* kRenderingContextFailed = "Can't Create A GL Rendering Context.";
constexpr const char* kActivateContextFailed = "Can't Activate The GL Rendering Context.";
constexpr const char* kReleaseDcAndRcFailed = "Release Of DC And RC Failed.";
constexpr const char* kReleaseRcFailed = "Release Rendering Context Failed.";
constexpr const char* kReleaseDcFailed = "Release Device Context Failed.";
constexpr const char* kReleaseWindowFailed = "Could Not Release hWnd.";
constexpr const char* kUnregisterClassFailed = "Could Not Unregister Class.";

// A picture that is missing, or that the loader refuses (the backdrops say so differently).
constexpr const char* kPictureCaption = "VodOdo";
constexpr const char* kMissingPicture = "VodOdo Fichier";
constexpr const char* kBackdropLoadFailure = "VodOdo Load";
constexpr const char* kImageLoadFailure = "VodOdo LOAD";

// The files, in the order the show loads them.
constexpr const char* kSoundtrackFile = "data/zik.mp3";
constexpr const char* kBandPicture = "data/part1.bmp";
constexpr const char* kSphereBackdrop = "data/part2back.bmp";
constexpr const char* kCardBackdrop = "data/part3back.bmp";
constexpr unsigned kCardCount = 9;
// Card i is the prefix, i in decimal digits, then the suffix: data/vipcard0.bmp ...
constexpr const char* kCardPrefix = "data/vipcard";
constexpr const char* kCardSuffix = ".bmp";
constexpr const char* kCardBanner = "data/part3revival.bmp";
constexpr const char* kTreeOverlay = "data/part4line.bmp";
constexpr const char* kGreetsPicture = "data/part6greets.bmp";
constexpr const char* kCreditsPicture = "data/part6credits.bmp";

// Card i's file, as the card scene names it.
inline std::string cardFile(unsigned i) { return kCardPrefix + std::to_string(i) + kCardSuffix; }

// Every picture file, in load order.
inline std::vector<std::string> pictureFiles() {
    std::vector<std::string> files{kBandPicture, kSphereBackdrop, kCardBackdrop};
    for (unsigned i = 0; i < kCardCount; ++i) {
        files.push_back(cardFile(i));
    }
    files.insert(files.end(), {kCardBanner, kTreeOverlay, kGreetsPicture, kCreditsPicture});
    return files;
}

// The folder all those files are in, as the show names them, and a file's name inside it:
// "part1.bmp" for "data/part1.bmp".
constexpr const char* kDataPrefix = "data/";
inline std::string dataName(const std::string& path) {
    return path.compare(0, std::strlen(kDataPrefix), kDataPrefix) == 0 ? path.substr(std::strlen(kDataPrefix)) : path;
}

// The scenes in show order, in seconds. Each start is its own constant, equal as a float to
// the previous scene's end (start + duration).
struct SceneTimes {
    float start;
    float duration;
};
constexpr int kSceneCount = 5;
constexpr SceneTimes kScenes[kSceneCount] = {
    {0.0f, 2.962f},     // BandRevealScene
    {2.962f, 17.773f},  // SphereScene
    {20.735f, 11.772f}, // CardScene
    {32.507f, 17.848f}, // TreeScene
    {50.355f, 11.848f}, // CreditsScene
};
// The scenes' names, as their classes are called, for reports.
constexpr const char* kSceneNames[kSceneCount] = {"BandRevealScene", "SphereScene", "CardScene", "TreeScene",
                                                  "CreditsScene"};
// The last scene's end, as the timeline computes it.
constexpr float kShowEnd = kScenes[kSceneCount - 1].start + kScenes[kSceneCount - 1].duration;

}  // namespace show
