#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <unistd.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<uint8_t> wav16(const std::vector<int16_t>& samples, int rate, int channels = 1) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + static_cast<uint32_t>(samples.size() * 2));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2 * channels));
    u16(static_cast<uint16_t>(2 * channels));
    u16(16);
    tag("data");
    u32(static_cast<uint32_t>(samples.size() * 2));
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return b;
}

void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(AudioClip, DecodesWavAndRefusesOtherBytes) {
    std::string problem;
    auto clip = decodeWav(wav16(std::vector<int16_t>(11025, 16384), 22050), "x", problem);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_NEAR(clip->samples()[0], 0.5f, 1e-4);
    auto stereo = decodeWav(wav16(std::vector<int16_t>(4410 * 2, 0), 44100, 2), "s", problem);
    ASSERT_TRUE(stereo);
    EXPECT_FLOAT_EQ(stereo->length(), 0.1f);
    std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    EXPECT_FALSE(decodeWav(junk, "j", problem));
    EXPECT_FALSE(problem.empty());
}

TEST(AudioSource, PlaysAndOneShotsReachTheDeviceWithTheirGain) {
    const auto assets = std::filesystem::temp_directory_path() / ("holdshort-audio-test-" + std::to_string(getpid()));
    writeFile(assets / "clips" / "beep.wav", wav16(std::vector<int16_t>(2205, 1000), 22050));
    TestRuntime t({}, assets);
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "speaker", "components": [
        { "type": "AudioSource", "volume": 0.5 },
        { "type": "AudioSource", "clip": "clips/beep", "volume": 0.2, "playOnAwake": true, "loop": true } ] } ] })"));
    auto sources = t.find("speaker")->getComponents<AudioSource>();
    auto clip = t.runtime->resources().load<AudioClip>("clips/beep");
    ASSERT_TRUE(clip);
    sources[0]->playOneShot(clip, 1.5f);
    sources[0]->playOneShot(clip, 1.5f);
    auto starts = t.platform.recorder().starts();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].sourceName, "speaker#1");
    EXPECT_TRUE(starts[0].loop);
    EXPECT_EQ(starts[1].sourceName, "speaker#0");
    EXPECT_FLOAT_EQ(starts[1].gain, 0.75f);
    EXPECT_EQ(starts[1].clipName, "clips/beep");
    EXPECT_TRUE(sources[1]->isPlaying());
    // the headless mix clamps gains to 1 and lays overlapping one-shots over each other
    const auto mix = t.platform.recorder().mix(0.05, 22050);
    EXPECT_GT(mix[static_cast<size_t>(0.03 * 22050)], 0.0f);
    t.runtime->destroy(*t.find("speaker"));
    t.step();
    EXPECT_EQ(t.platform.recorder().timeline().back().kind, TimelineEntry::Kind::Release);
    std::filesystem::remove_all(assets);
}
