// The show's texts, file names and times as its audience and its data know them. Every other
// test takes them from show/ShowFacts.h; this one writes them out, so that a change to one of
// them is a decision, not a slip.
#include "show/ShowFacts.h"
#include "common/ChildProcess.h"
#include "timeline/Timeline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One row: the name that gtest prints and uses for the test name, the value the program has, and
// the text as written here.
struct Text {
    const char* name;
    const char* actual;
    const char* expected;
};

// Without this, gtest would print the row's raw bytes in a failure message instead of its name.
void PrintTo(const Text& text, std::ostream* out) { *out << text.name; }

class ShowText : public ::testing::TestWithParam<Text> {};

// EXPECT_STREQ compares the characters, not the pointers, so the row passes only if the texts
// match exactly.
TEST_P(ShowText, ReadsExactly) { EXPECT_STREQ(GetParam().actual, GetParam().expected); }

// The last lambda names each test after its row, as in Facts/ShowText.ReadsExactly/WindowTitle.
// gtest requires those names to be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Facts, ShowText,
    ::testing::Values(
        Text{"WindowClass", show::kWindowClass, "OpenGL"},
        Text{"WindowTitle", show::kWindowTitle, "kwo -=vesko=- demo"},
        Text{"StartQuestion", show::kStartQuestion, "Fullscreen ou pas ?"},
        Text{"StartCaption", show::kStartCaption, "le vesko existe aussi en demo :)"},
        Text{"FallbackQuestion", show::kFallbackQuestion,
             "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?"},
        Text{"FallbackCaption", show::kFallbackCaption, "Tovo GL"},
        Text{"WillClose", show::kWillClose, "Program Will Now Close."},
        Text{"ErrorCaption", show::kErrorCaption, "ERROR"},
        Text{"ShutdownErrorCaption", show::kShutdownErrorCaption, "SHUTDOWN ERROR"},
        Text{"RegisterClassFailed", show::kRegisterClassFailed, "Failed To Register The Window Class."},
        Text{"WindowCreationFailed", show::kWindowCreationFailed, "Window Creation Error."},
        Text{"DeviceContextFailed", show::kDeviceContextFailed, "Can't Create A GL Device Context."},
        Text{"NoPixelFormat", show::kNoPixelFormat, "Can't Find A Suitable PixelFormat."},
        Text{"SetPixelFormatFailed", show::kSetPixelFormatFailed, "Can't Set The PixelFormat."},
        Text{"RenderingContextFailed", show::kRenderingContextFailed, "Can't Create A GL Rendering Context."},
        Text{"ActivateContextFailed", show::kActivateContextFailed, "Can't Activate The GL Rendering Context."},
        Text{"ReleaseDcAndRcFailed", show::kReleaseDcAndRcFailed, "Release Of DC And RC Failed."},
        Text{"ReleaseRcFailed", show::kReleaseRcFailed, "Release Rendering Context Failed."},
        Text{"ReleaseDcFailed", show::kReleaseDcFailed, "Release Device Context Failed."},
        Text{"ReleaseWindowFailed", show::kReleaseWindowFailed, "Could Not Release hWnd."},
        Text{"UnregisterClassFailed", show::kUnregisterClassFailed, "Could Not Unregister Class."},
        Text{"PictureCaption", show::kPictureCaption, "VodOdo"},
        Text{"MissingPicture", show::kMissingPicture, "VodOdo Fichier"},
        Text{"BackdropLoadFailure", show::kBackdropLoadFailure, "VodOdo Load"},
        Text{"ImageLoadFailure", show::kImageLoadFailure, "VodOdo LOAD"},
        Text{"Soundtrack", show::kSoundtrackFile, "data/zik.mp3"}),
    [](const ::testing::TestParamInfo<Text>& row) { return std::string(row.param.name); });

TEST(ShowFiles, PicturesInLoadOrder) {
    const std::vector<std::string> expected = {
        "data/part1.bmp",    "data/part2back.bmp", "data/part3back.bmp",    "data/vipcard0.bmp",
        "data/vipcard1.bmp", "data/vipcard2.bmp",  "data/vipcard3.bmp",     "data/vipcard4.bmp",
        "data/vipcard5.bmp", "data/vipcard6.bmp",  "data/vipcard7.bmp",     "data/vipcard8.bmp",
        "data/part3revival.bmp", "data/part4line.bmp", "data/part6greets.bmp", "data/part6credits.bmp",
    };
    // Vectors compare element by element, so this also checks the load order, not only the set of
    // files.
    EXPECT_EQ(show::pictureFiles(), expected);
    // dataName drops the leading "data/" in this example.
    EXPECT_EQ(show::dataName("data/part1.bmp"), "part1.bmp");
}

// Starts and durations as written, and each start equal as a float to the previous end: the
// timeline switches on the previous scene's end, so a gap or an overlap would skip or repeat time.
TEST(ShowTimes, ScenesFollowEachOtherToTheEnd) {
    // Each pair is {start, duration}. For example, 0 + 2.962 gives the next start, 2.962, and
    // 2.962 + 17.773 gives 20.735.
    const float expected[][2] = {{0.0f, 2.962f}, {2.962f, 17.773f}, {20.735f, 11.772f}, {32.507f, 17.848f},
                                 {50.355f, 11.848f}};
    // The assertion stops the test before the loop indexes both tables with a count they do not
    // share.
    ASSERT_EQ(show::kSceneCount, Timeline::kSceneCount);
    for (int i = 0; i < show::kSceneCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(show::kScenes[i].start, expected[i][0]);
        EXPECT_EQ(show::kScenes[i].duration, expected[i][1]);
        if (i > 0) {
            EXPECT_EQ(show::kScenes[i].start, show::kScenes[i - 1].start + show::kScenes[i - 1].duration);
        }
    }
    // EXPECT_FLOAT_EQ allows a few units in the last place here, unlike the exact comparisons in
    // the loop.
    EXPECT_FLOAT_EQ(show::kShowEnd, 62.203f);
}

// What bash reads from the show-facts.sh the build writes: each value as the program has it,
// texts with a line break or an apostrophe included.
std::vector<std::string> readInBash(const std::string& expression) {
    ChildProcess bash(ChildProcess::Stream::Null, ChildProcess::Stream::Pipe);
    // printf '%s\n' prints each argument on its own line. The expression is expanded by bash, so
    // its quoting decides the split: "${ARR[@]}" gives one line per element.
    const std::string script = "source \"$1\" && printf '%s\\n' " + expression;
    // After -c and the script, the next argument becomes $0 and the script path becomes $1, which
    // the script sources. On failure, the child's message is added to the report.
    EXPECT_TRUE(bash.run({"bash", "-c", script, "bash", std::string(VESKO_BUILD_DIR) + "/show-facts.sh"}))
        << bash.failure();
    std::vector<std::string> values;
    std::string all(bash.output().begin(), bash.output().end());
    // The output is split at each '\n', and anything after the last one is dropped. Since printf
    // ends every value with a newline, nothing is lost. For example, "a\nb\n" gives {"a", "b"},
    // and empty output gives an empty list.
    for (size_t from = 0, end; (end = all.find('\n', from)) != std::string::npos; from = end + 1) {
        values.push_back(all.substr(from, end - from));
    }
    return values;
}

TEST(ShowFactsScript, BashReadsTheProgramsValues) {
    // Each variable is quoted separately, so the three values come back as exactly three lines.
    EXPECT_EQ(readInBash("\"$VESKO_WINDOW_TITLE\" \"$VESKO_START_CAPTION\" \"$VESKO_RENDERING_CONTEXT_FAILED\""),
              (std::vector<std::string>{show::kWindowTitle, show::kStartCaption, show::kRenderingContextFailed}));
    // A text with a line break comes back as two lines.
    std::string question = show::kFallbackQuestion;
    const size_t lineBreak = question.find('\n');
    // The assertion guarantees the break exists before substr splits the question around it.
    ASSERT_NE(lineBreak, std::string::npos);
    EXPECT_EQ(readInBash("\"$VESKO_FALLBACK_QUESTION\""),
              (std::vector<std::string>{question.substr(0, lineBreak), question.substr(lineBreak + 1)}));
    EXPECT_EQ(readInBash("\"${VESKO_PICTURES[@]}\""), show::pictureFiles());
    std::vector<std::string> cards;
    // The expected card names are built with the program's own cardFile, one for each index below
    // kCardCount.
    for (unsigned i = 0; i < show::kCardCount; ++i) {
        cards.push_back(show::cardFile(i));
    }
    EXPECT_EQ(readInBash("\"${VESKO_CARDS[@]}\""), cards);
}

TEST(ShowFactsScript, SceneTimesReadBackAsTheSameFloats) {
    const std::vector<std::string> starts = readInBash("\"${VESKO_SCENE_STARTS[@]}\"");
    const std::vector<std::string> ends = readInBash("\"${VESKO_SCENE_ENDS[@]}\"");
    ASSERT_EQ(starts.size(), static_cast<size_t>(show::kSceneCount));
    ASSERT_EQ(ends.size(), static_cast<size_t>(show::kSceneCount));
    for (int i = 0; i < show::kSceneCount; ++i) {
        SCOPED_TRACE(i);
        // strtof parses each printed time back into a float, which must equal the program's float
        // exactly. The end is compared with start + duration, rounded as a float.
        EXPECT_EQ(std::strtof(starts[i].c_str(), nullptr), show::kScenes[i].start);
        EXPECT_EQ(std::strtof(ends[i].c_str(), nullptr), show::kScenes[i].start + show::kScenes[i].duration);
    }
    // The show end is compared as text, so the script must print exactly these digits.
    EXPECT_EQ(readInBash("\"$VESKO_SHOW_END\""), std::vector<std::string>{"62.203"});
}

// The names the benchmarks print their scenes by, in show order, in C++ and in bash.
TEST(ShowFactsScript, SceneNamesInShowOrder) {
    const std::vector<std::string> expected = {"BandRevealScene", "SphereScene", "CardScene", "TreeScene",
                                               "CreditsScene"};
    // kSceneNames is an array, and begin/end copy it into a vector so it can be compared with the
    // list.
    EXPECT_EQ(std::vector<std::string>(std::begin(show::kSceneNames), std::end(show::kSceneNames)), expected);
    EXPECT_EQ(readInBash("\"${VESKO_SCENE_NAMES[@]}\""), expected);
}

}  // namespace
