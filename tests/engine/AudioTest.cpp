#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resample.h"
#include "engine/core/Resources.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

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
    const auto assets =
        std::filesystem::temp_directory_path() / ("holdshort-audio-test-" + std::to_string(getpid()));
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

namespace {

std::vector<float> tone(double hz, int rate, double seconds, double amplitude = 0.5) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    return s;
}

struct ToneFit {
    double amplitude;  // of the tone at the expected frequency
    double residualDb; // what is left beside it, relative to full scale
};

// Fits a sine of `hz` to the middle of `s` (the edges ring) and measures what is left.
ToneFit fitTone(const std::vector<float>& s, double hz, int rate) {
    const size_t from = s.size() / 5, to = s.size() - s.size() / 5;
    double sc = 0, cc = 0;
    for (size_t i = from; i < to; ++i) {
        const double w = 2 * M_PI * hz * static_cast<double>(i) / rate;
        sc += s[i] * std::sin(w);
        cc += s[i] * std::cos(w);
    }
    const double n = static_cast<double>(to - from);
    const double a = 2 * sc / n, b = 2 * cc / n;
    double rest = 0;
    for (size_t i = from; i < to; ++i) {
        const double w = 2 * M_PI * hz * static_cast<double>(i) / rate;
        const double r = s[i] - a * std::sin(w) - b * std::cos(w);
        rest += r * r;
    }
    return {std::hypot(a, b), 10 * std::log10(std::max(rest / n, 1e-30))};
}

} // namespace

TEST(Resample, KeepsTheBandAndLetsNothingFoldOrImage) {
    struct Case {
        int from, to;
        double hz;       // the tone
        double expected; // its amplitude after conversion: 0.5 in the pass band, 0 above it
    };
    const Case cases[] = {
        {8000, 22050, 1000, 0.5}, {22050, 8000, 1000, 0.5},  {8000, 16000, 3300, 0.5},
        {11025, 16000, 440, 0.5}, {16000, 8000, 3300, 0.5},  {22050, 8000, 6000, 0},
        {16000, 11025, 7000, 0},  {44100, 44100, 1000, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " Hz, tone " +
                     std::to_string(c.hz));
        const std::vector<float> in = tone(c.hz, c.from, 0.5);
        const std::vector<float> out = resample(in, c.from, c.to);
        EXPECT_EQ(out.size(),
                  static_cast<size_t>(std::lround(static_cast<double>(in.size()) * c.to / c.from)));
        // a tone above the new Nyquist frequency must vanish, not fold down to another one
        const double hz = c.expected > 0 ? c.hz : c.to - c.hz;
        const ToneFit fit = fitTone(out, hz, c.to);
        EXPECT_NEAR(fit.amplitude, c.expected, 0.006); // within 0.1 dB
        EXPECT_LT(fit.residualDb, -70);
    }
}

TEST(AudioSource, TheHeadlessMixResamplesAClipOfAnotherRateCleanly) {
    // a one-shot as long as the mix, and a tenth of a second looped over it: the loop's joins
    // must leave no click, and it must keep its pitch however long it plays
    struct Case {
        const char* name;
        double clipSeconds;
        bool loop;
    };
    for (const Case& c : {Case{"one-shot", 0.5, false}, Case{"loop", 0.1, true}}) {
        SCOPED_TRACE(c.name);
        const auto assets = std::filesystem::temp_directory_path() /
                            ("holdshort-mix-test-" + std::to_string(getpid()) + c.name);
        std::vector<int16_t> pcm;
        for (float v : tone(1000, 8000, c.clipSeconds))
            pcm.push_back(static_cast<int16_t>(std::lround(v * 32767)));
        writeFile(assets / "clips" / "tone.wav", wav16(pcm, 8000));
        TestRuntime t({}, assets);
        ASSERT_TRUE(t.loadJson(std::string(R"({ "objects": [ { "name": "speaker", "components": [
            { "type": "AudioSource", "clip": "clips/tone", "playOnAwake": true, "loop": )") +
                               (c.loop ? "true" : "false") + " } ] } ] }"));
        const auto mix = t.platform.recorder().mix(0.5, 22050);
        const ToneFit fit = fitTone(mix, 1000, 22050);
        EXPECT_NEAR(fit.amplitude, 0.5, 0.006);
        EXPECT_LT(fit.residualDb, -70); // a sample-and-hold mix leaves images at 7, 9, 15, 17 kHz...
        std::filesystem::remove_all(assets);
    }
}
