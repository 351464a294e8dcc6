#include "ClipFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistration.h"
#include "radio/VoicePacks.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

namespace {

size_t emptyFields(const VoiceScript& pack) {
    size_t empty = 0;
    for (const VoiceClipInfo& clip : kVoiceClips)
        empty += !(pack.*clip.field);
    return empty;
}

TEST(VoicePackLoad, Pack3TakesTheLastCitiesFromPack5AndTheRestFromItsOwnFolder) {
    ClipFolder clips;
    clips.writePack(3, 0.4f);
    clips.writePack(5, 0.5f);
    clips.writeSounds();
    ASSERT_FALSE(fs::exists(clips.root() / "us_drova" / "miami.wav"));
    TestRuntime t{{}, clips.root()};
    ASSERT_TRUE(
        t.loadJson(radioScene({.packs = R"({"type": "Voice3"}, {"type": "Voice5"})", .soundsFields = {}})));
    const engine::GameObject* voiceFiles = t.find("scripts")->child("voiceFiles");
    const Voice3& three = *voiceFiles->getComponent<Voice3>();
    const Voice5& five = *voiceFiles->getComponent<Voice5>();
    EXPECT_EQ(emptyFields(three), 0u);
    EXPECT_EQ(emptyFields(five), 0u);
    EXPECT_EQ(three.miami, five.miami); // the very same clip
    EXPECT_EQ(three.miami->name(), "us_ostra/miami");
    EXPECT_EQ(three.newark->name(), "us_drova/newark");
    EXPECT_EQ(three.alpha->name(), "us_drova/alpha");
    EXPECT_NE(three.alpha, five.alpha);
    EXPECT_EQ(three.cockpitSound, five.cockpitSound);
    EXPECT_EQ(three.cockpitSound->name(), "cockpit-sound");
    EXPECT_EQ(t.log.errorCount(), 0u);
}

TEST(VoicePackLoad, AMissingRecordingLeavesOnlyItsFieldEmpty) {
    ClipFolder clips;
    clips.writePack(1, 0.4f);
    fs::remove(clips.root() / "au_kelvor" / "bravo.wav");
    TestRuntime t{{}, clips.root()};
    ASSERT_TRUE(t.loadJson(radioScene()));
    const Voice1& pack = *t.find("scripts")->child("voiceFiles")->getComponent<Voice1>();
    EXPECT_FALSE(pack.bravo);
    EXPECT_EQ(emptyFields(pack), 1u);
}

// Transmits in its start-up step, as the flow controller does, from an object ahead of "scripts".
class EarlyTransmitter : public engine::Component {
public:
    void start() override {
        auto* sounds = runtime().scene().find("scripts")->getComponent<Sounds>();
        sounds->transmissionQueue(1, radioWords({"alpha"}), "");
    }
};

TEST(VoicePackLoad, PacksAreLoadedBeforeAFlowControllerStarts) {
    if (!engine::Registry::global().find("EarlyTransmitter")) {
        TestRuntime registering;
        engine::Registry::global().add<EarlyTransmitter>("EarlyTransmitter").order(0);
    }
    ClipFolder clips;
    clips.writePack(1, 0.4f);
    clips.writeSounds();
    TestRuntime t{{}, clips.root()};
    const std::string radio = radioScene();
    const std::string scene =
        R"({"objects": [{"name": "flow", "components": [{"type": "EarlyTransmitter"}]}, )" +
        radio.substr(radio.find('[') + 1);
    ASSERT_TRUE(t.loadJson(scene));
    const auto starts = t.platform.recorder().starts();
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts[0].clipName, "au_kelvor/alpha");
}

// What the asset tool made must be all that the packs and the radio scene ask for.
TEST(VoicePackAssets, EveryClipThatAPackLoadsExistsAndDecodes) {
    if (!fs::exists(buildAssetDir() / "au_kelvor"))
        GTEST_SKIP() << "no generated assets in " << buildAssetDir();
    std::set<std::string> paths;
    for (const VoiceFolders& folders : kVoicePackFolders)
        for (const VoiceClipInfo& clip : kVoiceClips)
            paths.insert(voiceClipPath(clip, folders));
    EXPECT_EQ(paths.size(), 6 * 262 - 34 + 1u);
    engine::LogCapture log;
    engine::Resources resources(buildAssetDir());
    for (const std::string& path : paths) {
        auto clip = resources.load<engine::AudioClip>(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_GT(clip->length(), 0.05f) << path;
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST(VoicePackAssets, TheRadioSceneLoadsEveryPackAndSoundWithoutAnError) {
    if (!fs::exists(buildAssetDir() / "au_kelvor"))
        GTEST_SKIP() << "no generated assets in " << buildAssetDir();
    TestRuntime t(repositoryContentDir());
    ASSERT_TRUE(t.load("Radio"));
    const engine::GameObject* voiceFiles = t.find("scripts")->child("voiceFiles");
    ASSERT_NE(voiceFiles, nullptr);
    for (int number = 1; number <= kVoicePackCount; ++number) {
        const VoiceScript* pack = findVoicePack(*voiceFiles, number);
        ASSERT_NE(pack, nullptr) << number;
        EXPECT_EQ(emptyFields(*pack), 0u) << "Voice" << number;
    }
    const Sounds& sounds = *t.component<Sounds>("scripts");
    for (const Sounds::Clip* clip :
         {&sounds.gap_1000, &sounds.gap_500, &sounds.gap_250, &sounds.sound_success, &sounds.sound_incursion,
          &sounds.sound_whoops, &sounds.explosion})
        EXPECT_TRUE(*clip);
    EXPECT_NEAR(sounds.gap_1000->length(), 1.0f, 0.01f);
    EXPECT_EQ(t.log.errorCount(), 0u);
}

} // namespace
