/*
 * Tests the sample-level tools one by one on tones with known length and amplitude. Trimming
 * returns a new clip, while fading, normalising, limiting and compressing change the samples in
 * place, so those tests keep or compute the reference value separately. Levels are in dB relative
 * to an amplitude of 1, and tolerances allow for a tone crossing a threshold slightly after its
 * first sample.
 */
#include "Shaping.h"

#include "TestSignals.h"

#include <cmath>
#include <gtest/gtest.h>

namespace assets {
namespace {

constexpr int kRate = 22050;

// Puts silence around a sound, with both lengths in seconds.
std::vector<float> padded(const std::vector<float>& middle, double before, double after) {
    std::vector<float> s(size_t(before * kRate), 0.0f);
    s.insert(s.end(), middle.begin(), middle.end());
    s.resize(s.size() + size_t(after * kRate), 0.0f);
    return s;
}

TEST(TrimSilence, CutsLeadingAndTrailingSilenceDownToTheMargins) {
    const auto tone = test::sine(440, 0.3, kRate);
    // espeak-ng's own trailing silence is about this long
    const auto clip = padded(tone, 0.4, 0.7);
    // The threshold in dB comes first, then the seconds kept before and after the sound. From 0.4
    // + 0.3 + 0.7 = 1.4 s, 0.34 s should remain.
    const TrimSettings settings{-40, 0.01, 0.03};

    const auto trimmed = trimSilence(clip, kRate, settings);
    const double expected = 0.3 + 0.01 + 0.03;
    EXPECT_NEAR(double(trimmed.size()) / kRate, expected, 0.002);
    // the kept lead-in is silence, the tone itself is untouched
    EXPECT_EQ(trimmed.front(), 0.0f);
    // An equal peak shows that trimming only cuts and does not rescale.
    EXPECT_FLOAT_EQ(float(peakOf(trimmed)), float(peakOf(tone)));
}

TEST(TrimSilence, QuietNoiseBelowTheThresholdCountsAsSilence) {
    auto clip = padded(test::sine(300, 0.2, kRate, 0.8f), 0.3, 0.3);
    for (size_t i = 0; i < clip.size(); ++i)
        clip[i] += (i % 2 ? 1.0f : -1.0f) * 0.8f * 0.005f; // -46 dB below the peak
    // The noise is 0.004 against a tone of 0.8, under the -40 dB limit. With both margins at zero,
    // only the 0.2 s tone may remain.
    const auto trimmed = trimSilence(clip, kRate, {-40, 0.0, 0.0});
    EXPECT_NEAR(double(trimmed.size()) / kRate, 0.2, 0.002);
}

TEST(TrimSilence, MarginsStopAtTheEdgesOfTheClip) {
    const auto tone = test::sine(440, 0.1, kRate);
    // The margins ask for 0.05 s on each side, but the tone fills the clip. They must stop at its
    // ends, giving back the same size and neither padding nor reading outside.
    const auto trimmed = trimSilence(tone, kRate, {-40, 0.05, 0.05});
    EXPECT_EQ(trimmed.size(), tone.size());
}

TEST(TrimSilence, SilenceGivesNothing) {
    // Silence and an empty input both give an empty result, not an error, so a caller has to check
    // for it.
    EXPECT_TRUE(trimSilence(std::vector<float>(1000, 0.0f), kRate, {}).empty());
    EXPECT_TRUE(trimSilence({}, kRate, {}).empty());
}

TEST(FadeEdges, BothEndsStartFromSilenceAndTheMiddleIsUntouched) {
    // A thousand interleaved frames: frame f has its left sample at 2 * f and its right one at 2 *
    // f + 1. The fade length of 100 counts frames, not samples.
    std::vector<float> stereo(2 * 1000, 1.0f);
    fadeEdges(stereo, 2, 100);
    EXPECT_EQ(stereo[0], 0.0f);
    EXPECT_EQ(stereo[1], 0.0f);
    EXPECT_LT(stereo[stereo.size() - 1], 0.001f);
    EXPECT_LT(stereo[stereo.size() - 2], 0.001f);
    for (size_t frame = 1; frame < 100; ++frame)
        EXPECT_GT(stereo[2 * frame], stereo[2 * (frame - 1)]) << "fade-in falls at frame " << frame;
    EXPECT_EQ(stereo[2 * 500], 1.0f);
}

class NormaliseRms : public testing::TestWithParam<double> {};

TEST_P(NormaliseRms, HitsTheTargetWhateverTheInputLevel) {
    // The inputs lie both below and above the targets, so the gain has to work as a boost and as a
    // cut.
    for (float amplitude : {0.001f, 0.2f, 0.9f}) {
        auto tone = test::sine(1000, 0.5, kRate, amplitude);
        normaliseRms(tone, GetParam());
        EXPECT_NEAR(toDb(rmsOf(tone)), GetParam(), 0.01) << "from amplitude " << amplitude;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, NormaliseRms, testing::Values(-30.0, -18.0, -6.0));

// A level of zero offers nothing to compute a gain from, so both functions must leave the zeros as
// they are.
TEST(Normalise, SilenceStaysSilence) {
    std::vector<float> quiet(100, 0.0f);
    normaliseRms(quiet, -18);
    normalisePeak(quiet, -1);
    EXPECT_EQ(peakOf(quiet), 0.0);
}

TEST(Normalise, PeakHitsTheTarget) {
    auto tone = test::sine(1000, 0.1, kRate, 0.1f);
    normalisePeak(tone, -3);
    EXPECT_NEAR(toDb(peakOf(tone)), -3.0, 0.01);
}

TEST(SoftLimit, StaysBelowTheCeilingAndLeavesQuietSamplesAlone) {
    // The ceiling of -1 dB is about 0.891, so the last three samples exceed it and the first two
    // must come back exactly unchanged.
    std::vector<float> s = {0.1f, -0.3f, 0.9f, -2.0f, 5.0f};
    softLimit(s, -1);
    const float ceiling = float(fromDb(-1));
    EXPECT_EQ(s[0], 0.1f);
    EXPECT_EQ(s[1], -0.3f);
    for (float x : s)
        EXPECT_LE(std::fabs(x), ceiling);
    EXPECT_GT(s[4], s[2]); // louder stays louder
    // The negative sample keeps its sign and stays near the ceiling.
    EXPECT_LT(s[3], -0.8f);
}

TEST(Compress, NarrowsTheGapBetweenLoudAndQuiet) {
    auto loud = test::sine(200, 0.3, kRate, 0.8f);
    const auto quiet = test::sine(200, 0.6, kRate, 0.02f); // below the threshold
    std::vector<float> both = loud;
    both.insert(both.end(), quiet.begin(), quiet.end());
    // Amplitudes of 0.8 and 0.02 are 40-fold apart, so the gap starts at about 32 dB and has to
    // shrink below 22.
    const double before = toDb(rmsOf(loud)) - toDb(rmsOf(quiet));
    compress(both, kRate, {-24, 3, 0.003, 0.08});
    const std::span<const float> all(both);
    // judge the loud part after the attack and the quiet part after the release
    const double loudAfter = toDb(rmsOf(all.subspan(kRate / 20, loud.size() - kRate / 20)));
    const double quietAfter = toDb(rmsOf(all.subspan(loud.size() + kRate * 3 / 10)));
    EXPECT_LT(loudAfter - quietAfter, before - 10);
    // The quiet part keeps its own level, so the gap must close by lowering the loud part and not
    // by raising everything.
    EXPECT_NEAR(quietAfter, toDb(rmsOf(quiet)), 0.5);
}

} // namespace
} // namespace assets
