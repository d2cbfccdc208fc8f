// The whole program on machines that lack something: no sound device, no GL context. Played
// in-process by its own entry point on a stepped clock (the real-display versions are the
// scripts in this folder).
#include "DataDamage.h"
#include "ShowRun.h"
#include "show/ShowFacts.h"

#include "platform/hooks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Sets environment variables for one test and puts the old values back after it.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const auto& entry : values) {
            const char* old = std::getenv(entry.first.c_str());
            saved_.push_back({entry.first, old ? old : "", old != nullptr});
            setenv(entry.first.c_str(), entry.second.c_str(), 1);
        }
    }
    ~Environment() {
        for (const Saved& entry : saved_) {
            if (entry.wasSet) {
                setenv(entry.name.c_str(), entry.value.c_str(), 1);
            } else {
                unsetenv(entry.name.c_str());
            }
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    struct Saved {
        std::string name;
        std::string value;
        bool wasSet;
    };
    std::vector<Saved> saved_;
};

struct NoSound {
    const char* name;
    std::map<std::string, std::string> environment;
};

void PrintTo(const NoSound& row, std::ostream* out) { *out << row.name; }

class NoSoundDevice : public ::testing::TestWithParam<NoSound> {};

// Every sound call fails; the show plays silently on its schedule and says nothing.
TEST_P(NoSoundDevice, ShowPlaysSilentlyToItsEnd) {
    DataCopy data;
    Environment environment(GetParam().environment);

    ShowRun run = playShow(kShowRunFps);

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.endedOnTime()) << run;
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    EXPECT_EQ(run.handlesLeft, 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed start leaves sound half started";
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, NoSoundDevice,
    ::testing::Values(NoSound{"AlsaWithoutThatDevice", {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "vesko-no-such-pcm"}}},
                      NoSound{"NoSuchDriver", {{"SDL_AUDIODRIVER", "vesko-no-such-driver"}}},
                      NoSound{"DiskWithNowhereToWrite",
                              {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/nonexistent/vesko/out.raw"}}}),
    [](const ::testing::TestParamInfo<NoSound>& row) { return std::string(row.param.name); });

struct NoContext {
    const char* failingCall;
    std::vector<ShownMessage> messages;
};

ShownMessage creationError(const char* text) { return {text, show::kErrorCaption, MB_OK | MB_ICONWARNING}; }

void PrintTo(const NoContext& row, std::ostream* out) { *out << row.failingCall; }

class NoGlContext : public ::testing::TestWithParam<NoContext> {
protected:
    ~NoGlContext() override { hooks::clearFailures(); }
};

// The step that fails says so, the program ends at once with exit code 0, before any sound
// call and with nothing left open.
TEST_P(NoGlContext, SaysWhichStepFailedAndEnds) {
    DataCopy data;
    hooks::failCall(GetParam().failingCall);

    ShowRun run = playShow(kShowRunFps);

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.frames, 0u);
    EXPECT_EQ(run.messages, GetParam().messages);
    EXPECT_EQ(run.handlesLeft, 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "sound was started after all";
}

INSTANTIATE_TEST_SUITE_P(Steps, NoGlContext,
                         ::testing::Values(
                             NoContext{"ChoosePixelFormat", {creationError(show::kNoPixelFormat)}},
                             NoContext{"SetPixelFormat", {creationError(show::kSetPixelFormatFailed)}},
                             NoContext{"wglCreateContext", {creationError(show::kRenderingContextFailed)}},
                             // Releasing makes no context current, the very call that fails here:
                             // the window is taken down first, so its complaint comes first.
                             NoContext{"wglMakeCurrent",
                                       {{show::kReleaseDcAndRcFailed, show::kShutdownErrorCaption, MB_OK | MB_ICONINFORMATION},
                                        creationError(show::kActivateContextFailed)}}),
                         [](const ::testing::TestParamInfo<NoContext>& row) {
                             return std::string(row.param.failingCall);
                         });

}  // namespace
