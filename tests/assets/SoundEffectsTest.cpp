/*
 * Makes each sound through its recipe and judges the samples, with no files involved. Sounds fall
 * into three groups with different rules: gaps have an exact length and a faint hiss, one-shot
 * effects start and end near zero, and loops must join end to start without a click. The set of
 * loop names decides which rule applies, and the menu music goes through the same seam check.
 */
#include "SoundEffects.h"

#include "MenuMusic.h"
#include "Shaping.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace assets {
namespace {

TEST(Gaps, LastExactlyTheirNamedTime) {
    // the radio's timing counts on these lengths
    for (double seconds : {1.0, 0.5, 0.25}) {
        const AudioBuffer gap = makeGap(seconds);
        // The frame count must match exactly; the level may lie anywhere between -70 and -35 dB.
        EXPECT_EQ(gap.frames(), size_t(seconds * kEffectRate)) << seconds << " s";
        EXPECT_EQ(gap.channels, 1);
        EXPECT_LT(toDb(rmsOf(gap.samples)), -35) << "a gap should be near silence";
        EXPECT_GT(toDb(rmsOf(gap.samples)), -70) << "a gap should still carry hiss";
    }
}

TEST(SoundRecipes, CoverEveryGameSoundOnce) {
    std::set<std::string> outputs;
    for (const auto& recipe : soundRecipes())
        EXPECT_TRUE(outputs.insert(recipe.output).second) << recipe.output << " twice";
    for (const char* name :
         {"cockpit-sound.wav",       "sounds/gap_1000.wav",    "sounds/gap_500.wav",   "sounds/gap_250.wav",
          "sounds/notification.wav", "sounds/achievement.wav", "sounds/success.wav",   "sounds/failure.wav",
          "sounds/whoops.wav",       "sounds/incursion.wav",   "sounds/explosion.wav", "sounds/touchdown.wav",
          "sounds/reverser.wav",     "sounds/startup.wav",     "sounds/engine.wav",    "sounds/rumble.wav",
          "sounds/clank.wav",        "sounds/bump1.wav",       "sounds/bump2.wav",     "sounds/bump3.wav",
          "sounds/bump4.wav"})
        EXPECT_TRUE(outputs.contains(name)) << name << " missing";
}

// The names must equal the recipes' outputs exactly. A sound listed here is excused from quiet
// ends and must pass the seam check instead.
const std::set<std::string> kLoops = {"cockpit-sound.wav", "sounds/engine.wav", "sounds/rumble.wav"};

TEST(SoundRecipes, EveryEffectIsAudibleUnclippedAndStartsAndEndsQuietly) {
    for (const auto& recipe : soundRecipes()) {
        // Gaps are meant to lie below -35 dB and would fail the loudness check of -30 dB.
        if (recipe.output.find("gap_") != std::string::npos)
            continue;
        const AudioBuffer sound = recipe.make();
        SCOPED_TRACE(recipe.output);
        ASSERT_GT(sound.frames(), 0u);
        EXPECT_GT(toDb(rmsOf(sound.samples)), -30);
        EXPECT_LE(peakOf(sound.samples), 1.0);
        // The average of all samples should be near zero, since a constant offset wastes headroom
        // and clicks when playback starts or stops.
        double mean = 0;
        for (float s : sound.samples)
            mean += s;
        EXPECT_LT(std::fabs(mean / double(sound.samples.size())), 0.01) << "DC offset";
        // A loop faded to zero at its ends would be heard as a dip on each pass, so only the other
        // sounds need quiet ends.
        if (!kLoops.contains(recipe.output)) {
            EXPECT_LT(std::fabs(sound.samples.front()), 0.01f);
            EXPECT_LT(std::fabs(sound.samples.back()), 0.01f);
        }
    }
}

// A loop clicks when its last frame jumps to its first by more than the sound ever moves in one
// frame.
void expectSeamless(const AudioBuffer& loop) {
    const auto channels = size_t(loop.channels);
    const size_t frames = loop.frames();
    // Samples are interleaved, so each channel is compared with itself, one frame being channels
    // samples apart.
    for (size_t c = 0; c < channels; ++c) {
        double largestStep = 0;
        for (size_t i = 1; i < frames; ++i)
            largestStep = std::max(largestStep, double(std::fabs(loop.samples[i * channels + c] -
                                                                 loop.samples[(i - 1) * channels + c])));
        // If the largest step inside the loop is 0.05, a jump of 0.04 from the last frame to the
        // first passes and one of 0.2 fails.
        const double seam = std::fabs(loop.samples[c] - loop.samples[(frames - 1) * channels + c]);
        EXPECT_LE(seam, largestStep) << "channel " << c;
        // Two ends at exactly zero would have a perfect seam, so at least one of them must be
        // non-zero.
        EXPECT_GT(std::fabs(loop.samples[c]) + std::fabs(loop.samples[(frames - 1) * channels + c]), 0.0)
            << "a faded loop would pulse at the seam";
    }
}

TEST(Loops, TheAmbienceEngineAndRumbleHaveNoSeam) {
    int found = 0;
    for (const auto& recipe : soundRecipes())
        if (kLoops.contains(recipe.output)) {
            SCOPED_TRACE(recipe.output);
            expectSeamless(recipe.make());
            ++found;
        }
    // Without this count, a loop whose recipe was renamed would be skipped and the test would
    // still pass.
    EXPECT_EQ(found, int(kLoops.size()));
}

TEST(Loops, MenuMusicIsAStereoLoopOfTheRightLengthWithoutASeam) {
    const AudioBuffer music = makeMenuMusic();
    EXPECT_EQ(music.channels, 2);
    EXPECT_GE(music.seconds(), 20.0);
    EXPECT_LE(music.seconds(), 40.0);
    EXPECT_LE(peakOf(music.samples), 1.0);
    expectSeamless(music);
}

} // namespace
} // namespace assets
