// vesko-facts FILE: writes what the show says, reads and when (show/ShowFacts.h) as shell
// variables, so that test and benchmark scripts take them from the program's one source.
#include "show/ShowFacts.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A bash word that stands for exactly `text`: $'...' with the few characters that need it escaped.
std::string quoted(const std::string& text) {
    // Inside $'...' bash reads backslash escapes, so a newline is written as \n and each backslash
    // or single quote gets a backslash. Every other character is copied as it is, so "it's"
    // becomes $'it\'s'.
    std::string word = "$'";
    for (char c : text) {
        if (c == '\n') {
            word += "\\n";
        } else if (c == '\\' || c == '\'') {
            word += '\\';
            word += c;
        } else {
            word += c;
        }
    }
    return word + "'";
}

// The shortest decimal that reads back as the same float, as the program's sources write it.
std::string decimal(float value) {
    char text[32];
    // Tries 1 to 9 significant digits and stops at the first text that strtof reads back as the
    // same float. For 2.962f, the 1, 2 and 3 digit forms "3", "3" and "2.96" differ, and "2.962"
    // matches. If no width matches, the 9-digit text is kept.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

std::string array(const std::vector<std::string>& words) {
    std::string list = "(";
    for (const std::string& word : words) {
        // A space goes before every word but the first, since the list is longer than "(" only
        // once a word has been added; no words gives "()".
        list += (list.size() > 1 ? " " : "") + word;
    }
    return list + ")";
}

std::string pictureArray() {
    std::vector<std::string> words;
    for (const std::string& file : show::pictureFiles()) {
        words.push_back(quoted(file));
    }
    return array(words);
}

std::string cardArray() {
    std::vector<std::string> words;
    for (unsigned i = 0; i < show::kCardCount; ++i) {
        words.push_back(quoted(show::cardFile(i)));
    }
    return array(words);
}

std::string sceneNameArray() {
    std::vector<std::string> words;
    for (const char* name : show::kSceneNames) {
        words.push_back(quoted(name));
    }
    return array(words);
}

std::string sceneArray(bool ends) {
    std::vector<std::string> words;
    for (const show::SceneTimes& scene : show::kScenes) {
        // With ends set, each scene's end is start plus duration, summed in float before it is
        // written.
        words.push_back(decimal(ends ? scene.start + scene.duration : scene.start));
    }
    return array(words);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vesko-facts FILE\n");
        return 2;
    }
    // The file's lines follow the order of this list.
    const std::vector<std::pair<const char*, std::string>> facts = {
        {"VESKO_WINDOW_TITLE", quoted(show::kWindowTitle)},
        {"VESKO_START_QUESTION", quoted(show::kStartQuestion)},
        {"VESKO_START_CAPTION", quoted(show::kStartCaption)},
        {"VESKO_FALLBACK_QUESTION", quoted(show::kFallbackQuestion)},
        {"VESKO_FALLBACK_CAPTION", quoted(show::kFallbackCaption)},
        {"VESKO_WILL_CLOSE", quoted(show::kWillClose)},
        {"VESKO_ERROR_CAPTION", quoted(show::kErrorCaption)},
        {"VESKO_WINDOW_CREATION_FAILED", quoted(show::kWindowCreationFailed)},
        {"VESKO_RENDERING_CONTEXT_FAILED", quoted(show::kRenderingContextFailed)},
        {"VESKO_PICTURE_CAPTION", quoted(show::kPictureCaption)},
        {"VESKO_MISSING_PICTURE", quoted(show::kMissingPicture)},
        {"VESKO_BACKDROP_LOAD_FAILURE", quoted(show::kBackdropLoadFailure)},
        {"VESKO_IMAGE_LOAD_FAILURE", quoted(show::kImageLoadFailure)},
        {"VESKO_SOUNDTRACK", quoted(show::kSoundtrackFile)},
        {"VESKO_PICTURES", pictureArray()},
        {"VESKO_BAND_PICTURE", quoted(show::kBandPicture)},
        {"VESKO_SPHERE_BACKDROP", quoted(show::kSphereBackdrop)},
        {"VESKO_CARD_BACKDROP", quoted(show::kCardBackdrop)},
        {"VESKO_CARDS", cardArray()},
        {"VESKO_CARD_BANNER", quoted(show::kCardBanner)},
        {"VESKO_TREE_OVERLAY", quoted(show::kTreeOverlay)},
        {"VESKO_GREETS_PICTURE", quoted(show::kGreetsPicture)},
        {"VESKO_CREDITS_PICTURE", quoted(show::kCreditsPicture)},
        {"VESKO_SCENE_NAMES", sceneNameArray()},
        {"VESKO_SCENE_STARTS", sceneArray(false)},
        {"VESKO_SCENE_ENDS", sceneArray(true)},
        {"VESKO_SHOW_END", decimal(show::kShowEnd)},
    };
    // Mode "w" replaces any existing file.
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    // The header line is a shell comment, so the file can be sourced as it is.
    std::fprintf(out, "# What the show says, reads and when, written by the build from src/show/ShowFacts.h.\n");
    for (const auto& fact : facts) {
        std::fprintf(out, "%s=%s\n", fact.first, fact.second.c_str());
    }
    // Buffered write errors may show up only when the file is closed, so a failed fclose makes the
    // exit status 1.
    return std::fclose(out) == 0 ? 0 : 1;
}
