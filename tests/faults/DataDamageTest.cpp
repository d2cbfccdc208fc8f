// Every file the show reads, damaged in every way in turn: the exact message boxes, texture
// names that name nothing for what failed (and the right pictures for the rest), and a show
// that still plays to its end.
#include "DataDamage.h"
#include "ShowRun.h"
#include "show/ShowFacts.h"

#include "app/Application.h"
#include "platform/audio.h"
#include "scenes/BandRevealScene.h"
#include "scenes/CardScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/SphereScene.h"
#include "scenes/TreeScene.h"
#include "support/GlWindow.h"
#include "timeline/Timeline.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The sixteen texture name fields, in the order the scenes load their pictures.
std::vector<GLuint*> textureFields(Timeline& timeline) {
    auto* band = dynamic_cast<BandRevealScene*>(timeline.scenes[0].get());
    auto* sphere = dynamic_cast<SphereScene*>(timeline.scenes[1].get());
    auto* cards = dynamic_cast<CardScene*>(timeline.scenes[2].get());
    auto* tree = dynamic_cast<TreeScene*>(timeline.scenes[3].get());
    auto* credits = dynamic_cast<CreditsScene*>(timeline.scenes[4].get());
    std::vector<GLuint*> fields{&band->texture, &sphere->background->texture, &cards->background->texture};
    for (unsigned i = 0; i <= CardScene::kBannerSlot; ++i) {
        fields.push_back(&cards->cardTextures[i]);
    }
    fields.push_back(&tree->texture);
    fields.push_back(&credits->greetsTexture);
    fields.push_back(&credits->creditsTexture);
    return fields;
}

struct DamageCase {
    std::string file;  // in data/
    Damage damage;
};

void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.file << " " << damageName(row.damage); }

std::vector<DamageCase> allCases() {
    std::vector<DamageCase> cases;
    for (const ShowPicture& picture : kShowPictures) {
        for (Damage damage : kAllDamages) {
            cases.push_back({std::string(picture.name) + ".bmp", damage});
        }
    }
    for (Damage damage : kAllDamages) {
        cases.push_back({show::dataName(show::kSoundtrackFile), damage});
    }
    return cases;
}

// Names a texture of the size the generated pictures have (every one is 256 or 512 wide).
bool namesAPicture(GLuint name) {
    if (name == 0 || !glIsTexture(name)) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width == 256 || width == 512;
}

// A name no live texture has: what a stale name from a destroyed context looks like.
constexpr GLuint kStaleName = 4242;

class DamagedFile : public ::testing::TestWithParam<DamageCase> {
protected:
    // Whatever the test got to, the next one finds the sound device closed.
    ~DamagedFile() override { BASS_Free(); }

    DataCopy data;
    GlWindow gl;
    MessageLog messages;
};

// loadAll with one file damaged, then frames through every scene to the end of the show.
TEST_P(DamagedFile, IsReportedAndTheShowGoesOn) {
    const DamageCase& row = GetParam();
    data.damage(row.file, row.damage);
    Application& app = gl.application();
    std::vector<GLuint*> fields = textureFields(*app.timeline);
    for (GLuint* field : fields) {
        *field = kStaleName;
    }
    // The sound as the entry point starts it.
    BASS_Init(-1, 44100, 0, app.window);
    BASS_Start();
    HSTREAM stream = BASS_StreamCreateFile(FALSE, show::kSoundtrackFile, 0, 0, 0);

    app.initGl();

    std::vector<ShownMessage> expected;
    size_t damagedField = fields.size();
    for (size_t i = 0; i < kShowPictures.size(); ++i) {
        if (row.file == std::string(kShowPictures[i].name) + ".bmp") {
            expected = expectedMessages(kShowPictures[i], row.damage, app.window);
            damagedField = i;
        }
    }
    ASSERT_EQ(messages.shown(), expected);
    for (size_t i = 0; i < messages.shown().size(); ++i) {
        EXPECT_EQ(messages.shown()[i].owner, expected[i].owner) << messages.shown()[i];
    }
    std::set<GLuint> names;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i == damagedField) {
            EXPECT_EQ(*fields[i], 0u) << kShowPictures[i].name;
        } else {
            EXPECT_TRUE(namesAPicture(*fields[i])) << kShowPictures[i].name << " has name " << *fields[i];
            names.insert(*fields[i]);
        }
    }
    EXPECT_EQ(names.size(), damagedField < fields.size() ? 15u : 16u) << "two fields share a texture";

    // Music there or not, the show plays: a few frames in every scene, then past its end.
    if (row.file == show::dataName(show::kSoundtrackFile) && row.damage != Damage::CutInData) {
        EXPECT_EQ(stream, 0u) << "nothing playable in a damaged sound file";
    } else {
        EXPECT_NE(stream, 0u) << "the sound file (or what is left of it) opens";
    }
    BASS_StreamPlay(stream, FALSE, 0);
    messages.clear();
    for (float seconds : {0.5f, 1.0f, 5.0f, 12.0f, 25.0f, 28.0f, 35.0f, 45.0f, 52.0f, 60.0f}) {
        app.timeline->draw(seconds);
        SwapBuffers(app.deviceContext);
    }
    EXPECT_EQ(app.timeline->current, 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    app.timeline->draw(62.3f);
    MSG message{};
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && message.message == WM_QUIT)
        << "the timeline ends the show";
    EXPECT_TRUE(messages.shown().empty()) << messages.shown().front();
    BASS_SampleStop(stream);
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryDamage, DamagedFile, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& row) {
                             std::string name = row.param.file.substr(0, row.param.file.find('.'));
                             return name + "_" + damageName(row.param.damage);
                         });

// The intact data, for comparison: no message at all, and the same end.
TEST(WholeShow, PlaysToItsEndWithoutAMessage) {
    DataCopy data;
    ShowRun run = playShow(kShowRunFps);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.endedOnTime()) << run;
    EXPECT_EQ(run.handlesLeft, 0u);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
}

// Every file of the show damaged the same way at once, and the whole show played by the
// program's own entry point on a stepped clock: each picture's messages in load order, and the
// timeline, not anything else, ends the show with exit code 0.
class DamagedShow : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedShow, PlaysToItsEnd) {
    DataCopy data;
    data.damage(show::dataName(show::kSoundtrackFile), GetParam());
    std::vector<ShownMessage> expected;
    for (const ShowPicture& picture : kShowPictures) {
        data.damage(std::string(picture.name) + ".bmp", GetParam());
        for (const ShownMessage& message : expectedMessages(picture, GetParam(), nullptr)) {
            expected.push_back(message);
        }
    }

    ShowRun run = playShow(kShowRunFps);

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.endedOnTime()) << run;
    EXPECT_EQ(run.handlesLeft, 0u);
    ASSERT_EQ(run.messages, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedShow, ::testing::ValuesIn(kAllDamages),
                         [](const ::testing::TestParamInfo<Damage>& row) { return damageName(row.param); });

}  // namespace
