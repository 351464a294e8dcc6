#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <cstring>
#include <unistd.h>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<uint8_t> wav16(const std::vector<int16_t>& samples, int rate, int channels = 1) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b(44 + dataBytes);
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    std::memcpy(&b[0], "RIFF", 4);
    put(4, 36 + dataBytes, 4);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, static_cast<uint32_t>(channels), 2);
    put(24, static_cast<uint32_t>(rate), 4);
    put(28, static_cast<uint32_t>(rate * 2 * channels), 4);
    put(32, static_cast<uint32_t>(2 * channels), 2);
    put(34, 16, 2);
    std::memcpy(&b[36], "data", 4);
    put(40, dataBytes, 4);
    std::memcpy(&b[44], samples.data(), dataBytes);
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
    EXPECT_NEAR(clip->sample(0), 0.5f, 1e-4);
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
