/*
 * Checks the step from a synthesiser's dry word to a radio clip with generated tones, so that
 * length, level and frequency are known beforehand. The band filter is measured alone, one
 * frequency at a time. The whole chain then runs on a word with silence around it, and the
 * expected results are worked out from the default RadioSettings, so a changed default moves the
 * expectations with it.
 */
#include "RadioVoice.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

namespace assets {
namespace {

constexpr int kRate = 22050;

// A test frequency and the range its gain must fall in; a lower bound of -200 dB in effect leaves
// only the upper one.
struct BandCase {
    double hz;
    double minGainDb;
    double maxGainDb;
};

class BandLimit : public testing::TestWithParam<BandCase> {};

TEST_P(BandLimit, KeepsTheVoiceBandAndCutsHumAndHiss) {
    const BandCase c = GetParam();
    auto tone = test::sine(c.hz, 1.0, kRate);
    // Taken first because bandLimit changes the tone in place. The gain is the level afterwards
    // divided by this, so -40 dB means a hundredth of the amplitude is left.
    const double before = rmsOf(tone);
    bandLimit(tone, kRate, 300, 3400);
    // skip the filters' settling at the start
    const double gain = toDb(rmsOf(std::span<const float>(tone).subspan(kRate / 4)) / before);
    EXPECT_GE(gain, c.minGainDb) << c.hz << " Hz";
    EXPECT_LE(gain, c.maxGainDb) << c.hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Frequencies, BandLimit,
                         testing::Values(BandCase{50, -200, -40},   // mains hum
                                         BandCase{150, -30, -10},   // below the band
                                         BandCase{1000, -0.5, 0.5}, // the middle of speech
                                         BandCase{2500, -1.5, 0.5},
                                         BandCase{8000, -200, -25})); // hiss above the band

// A dry "word": silence, a tone burst, the synthesiser's long trailing silence.
AudioBuffer dryWord(float amplitude) {
    AudioBuffer speech;
    speech.sampleRate = kRate;
    speech.samples.assign(size_t(0.2 * kRate), 0.0f);
    const auto word = test::sine(700, 0.4, kRate, amplitude);
    speech.samples.insert(speech.samples.end(), word.begin(), word.end());
    // The new size counts the samples already there, so this appends 0.8 s of zeros and the whole
    // take lasts 0.2 + 0.4 + 0.8 = 1.4 s.
    speech.samples.resize(speech.samples.size() + size_t(0.8 * kRate), 0.0f);
    return speech;
}

TEST(RadioVoice, TrimsToTheWordPlusFixedPadsAtTheClipRate) {
    const RadioSettings settings;
    const AudioBuffer clip = radioVoice(dryWord(0.5f), settings, 1);
    EXPECT_EQ(clip.sampleRate, settings.sampleRate); // the synthesiser's 22,050 Hz become 8,000
    EXPECT_EQ(clip.channels, 1);
    // Only the 0.4 s of tone survives from the 1.4 s input; the rest of the length comes from the
    // settings.
    const double expected =
        settings.lead + settings.trim.keepBefore + 0.4 + settings.trim.keepAfter + settings.tail;
    EXPECT_NEAR(clip.seconds(), expected, 0.01);
}

TEST(RadioVoice, SpeechComesOutAtTheTargetLevelWhateverItsInputLevel) {
    const RadioSettings settings;
    // The two amplitudes differ 18-fold, about 25 dB, yet both must end within 1 dB of the target.
    for (float amplitude : {0.05f, 0.9f}) {
        const AudioBuffer clip = radioVoice(dryWord(amplitude), settings, 1);
        const std::span<const float> all(clip.samples);
        const auto word =
            all.subspan(size_t((settings.lead + 0.05) * clip.sampleRate), size_t(0.3 * clip.sampleRate));
        EXPECT_NEAR(toDb(rmsOf(word)), settings.targetRmsDb, 1.0) << "from amplitude " << amplitude;
        EXPECT_LT(peakOf(all), fromDb(settings.ceilingDb));
    }
}

TEST(RadioVoice, PadsHoldOnlyAFaintHiss) {
    const RadioSettings settings;
    const AudioBuffer clip = radioVoice(dryWord(0.5f), settings, 1);
    const std::span<const float> all(clip.samples);
    // Takes the last 80 percent of the tail, which keeps the measurement clear of the end of the
    // word.
    const auto tail = all.last(size_t(0.8 * settings.tail * clip.sampleRate));
    EXPECT_NEAR(toDb(rmsOf(tail)), settings.noiseDb, 3.0);
    EXPECT_EQ(clip.samples.front(), 0.0f);
}

TEST(RadioVoice, SameSeedSameClip) {
    const RadioSettings settings;
    // The samples are compared exactly. The second check makes sure the seed has an effect, as a
    // clip that ignored it would pass the first.
    EXPECT_EQ(radioVoice(dryWord(0.5f), settings, 7).samples, radioVoice(dryWord(0.5f), settings, 7).samples);
    EXPECT_NE(radioVoice(dryWord(0.5f), settings, 7).samples, radioVoice(dryWord(0.5f), settings, 8).samples);
}

// With nothing above silence there is no word to trim to or bring up to level, so an exception is
// expected instead of an empty clip.
TEST(RadioVoice, SilentSpeechIsAnError) {
    AudioBuffer silent;
    silent.samples.assign(1000, 0.0f);
    EXPECT_THROW((void)radioVoice(silent, RadioSettings{}, 1), std::runtime_error);
}

} // namespace
} // namespace assets
