// Each effect is a few layered notes and noises shaped by envelopes; the comments say what the
// layers imitate. All noise is seeded, so the files come out identical on every run.
#include "SoundEffects.h"

#include "Biquad.h"
#include "RadioVoice.h"
#include "Shaping.h"
#include "Synth.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace assets {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

AudioBuffer mono(double seconds) {
    return silence(kEffectRate, 1, seconds);
}

std::vector<float> whiteNoise(size_t count, uint64_t seed) {
    Rng rng(seed);
    std::vector<float> noise(count);
    for (auto& n : noise)
        n = rng.uniform();
    return noise;
}

// A low-pass whose cut-off may move every sample (two one-pole stages, 12 dB an octave).
class SweptLowPass {
public:
    float process(float x, double cutoff) {
        const float a = float(1.0 - std::exp(-kTau * cutoff / kEffectRate));
        first_ += a * (x - first_);
        second_ += a * (first_ - second_);
        return second_;
    }

private:
    float first_ = 0;
    float second_ = 0;
};

double decay(double t, double timeConstant) {
    return t < 0 ? 0 : std::exp(-t / timeConstant);
}

// Rises over `attack`, holds, then falls over `release` before `length`.
double swell(double t, double attack, double release, double length) {
    if (t < 0 || t > length)
        return 0;
    const double in = std::min(1.0, t / attack);
    const double out = std::min(1.0, (length - t) / release);
    return std::sin(0.5 * std::numbers::pi * std::min(in, out));
}

void finish(AudioBuffer& sound, double peakDb) {
    normalisePeak(sound.samples, peakDb);
    fadeEdges(sound.samples, sound.channels, size_t(0.004 * sound.sampleRate));
}

Note bell(double start, double midi, double gain, double ring) {
    Note n;
    n.start = start;
    n.length = 0.01;
    n.frequency = noteHz(midi);
    n.gain = gain;
    n.brightness = 0.6;
    n.envelope = {0.004, 0.0, 1.0, ring};
    return n;
}

// Two rising soft chimes: something to look at.
AudioBuffer notification() {
    AudioBuffer s = mono(0.7);
    renderNote(s, bell(0.00, 83, 0.5, 0.35)); // B5
    renderNote(s, bell(0.11, 88, 0.5, 0.55)); // E6
    finish(s, -3);
    return s;
}

// A quick rising major arpeggio ending in a shimmer: something earned.
AudioBuffer achievement() {
    AudioBuffer s = mono(1.6);
    const double run[] = {79, 84, 88, 91}; // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i)
        renderNote(s, bell(0.08 * i, run[i], 0.4, i == 3 ? 1.1 : 0.4));
    for (int i = 0; i < 6; ++i) // sparkle above the last note
        renderNote(s, bell(0.34 + 0.06 * i, 96 + (i % 2) * 4, 0.08, 0.3));
    Note pad;
    pad.start = 0.3;
    pad.length = 0.6;
    pad.wave = Wave::Triangle;
    pad.gain = 0.12;
    pad.envelope = {0.05, 0.2, 0.6, 0.5};
    for (double midi : {60.0, 64.0, 67.0}) { // C major under it
        pad.frequency = noteHz(midi + 12);
        renderNote(s, pad);
    }
    finish(s, -3);
    return s;
}

// "Ta-da-da-daaa": a bright major jingle for a finished challenge.
AudioBuffer success() {
    AudioBuffer s = mono(2.0);
    Note n;
    n.wave = Wave::Square;
    n.gain = 0.18;
    n.brightness = 0.3;
    n.envelope = {0.005, 0.08, 0.5, 0.08};
    const double tune[][3] = {{0.00, 72, 0.10}, {0.12, 76, 0.10}, {0.24, 79, 0.10}, {0.40, 84, 0.9}};
    for (const auto& [start, midi, length] : tune) {
        n.start = start;
        n.frequency = noteHz(midi);
        n.length = length;
        n.vibratoHz = length > 0.5 ? 5.5 : 0;
        n.vibratoDepth = length > 0.5 ? 0.15 : 0;
        n.envelope.release = length > 0.5 ? 0.6 : 0.08;
        renderNote(s, n);
    }
    Note chord;
    chord.start = 0.40;
    chord.length = 0.9;
    chord.wave = Wave::Triangle;
    chord.gain = 0.15;
    chord.envelope = {0.01, 0.3, 0.6, 0.6};
    for (double midi : {60.0, 64.0, 67.0}) {
        chord.frequency = noteHz(midi);
        renderNote(s, chord);
    }
    // take the edge off the square wave
    Biquad::lowPass(kEffectRate, 5000).process(s.samples);
    finish(s, -2);
    return s;
}

// A falling "wah wah wah waaah" on a muted brass-like tone.
AudioBuffer failure() {
    AudioBuffer s = mono(2.2);
    Note n;
    n.wave = Wave::Saw;
    n.gain = 0.3;
    n.envelope = {0.03, 0.1, 0.8, 0.12};
    const double tune[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        n.start = 0.32 * i;
        n.length = 0.22;
        n.frequency = noteHz(tune[i]);
        renderNote(s, n);
    }
    n.start = 0.96;
    n.length = 0.75;
    n.frequency = noteHz(64);
    n.endFrequency = noteHz(63.3);
    n.vibratoHz = 5;
    n.vibratoDepth = 0.3;
    n.envelope.release = 0.35;
    renderNote(s, n);
    auto mute = Biquad::lowPass(kEffectRate, 1400, 1.2);
    mute.process(s.samples);
    finish(s, -2);
    return s;
}

// A slide whistle going up and tumbling down: a comic "whoops" for a wrong turn.
AudioBuffer whoops() {
    AudioBuffer s = mono(0.8);
    Note up;
    up.wave = Wave::Triangle;
    up.gain = 0.5;
    up.frequency = 420;
    up.endFrequency = 880;
    up.length = 0.16;
    up.envelope = {0.02, 0.0, 1.0, 0.03};
    renderNote(s, up);
    Note down = up;
    down.start = 0.2;
    down.frequency = 1000;
    down.endFrequency = 220;
    down.length = 0.38;
    down.vibratoHz = 14;
    down.vibratoDepth = 0.6;
    down.envelope = {0.01, 0.0, 1.0, 0.12};
    renderNote(s, down);
    finish(s, -2);
    return s;
}

// A hard two-tone alarm, four high-low pairs: a runway incursion.
AudioBuffer incursion() {
    AudioBuffer s = mono(1.7);
    Note n;
    n.wave = Wave::Square;
    n.gain = 0.4;
    n.length = 0.17;
    n.envelope = {0.003, 0.0, 1.0, 0.02};
    for (int i = 0; i < 8; ++i) {
        n.start = 0.2 * i;
        n.frequency = i % 2 == 0 ? 960 : 770;
        renderNote(s, n);
    }
    // a horn driver: no deep bass, a harsh presence peak
    Biquad::highPass(kEffectRate, 400).process(s.samples);
    auto presence = Biquad::bandPass(kEffectRate, 2500, 0.8);
    for (auto& x : s.samples)
        x += 0.6f * presence.process(x);
    finish(s, -1);
    return s;
}

// A noise blast whose brightness dies away, a sub-bass thump and crackle.
AudioBuffer explosion() {
    AudioBuffer s = mono(3.5);
    const auto noise = whiteNoise(s.samples.size(), 11);
    SweptLowPass blast;
    Rng crackle(12);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kEffectRate;
        const double cutoff = 150 + 5000 * decay(t, 0.35);
        double x = blast.process(noise[i], cutoff) * 2.5 * decay(t, 0.9) * std::min(1.0, t / 0.004);
        x += 0.9 * std::sin(kTau * (30 * t + 50 * 0.25 * (1 - decay(t, 0.25)))) * decay(t, 0.4);
        if (t < 1.2 && (crackle.next() % 900) == 0)
            x += 0.5 * crackle.uniform() * decay(t, 0.5);
        s.samples[i] = float(x);
    }
    softLimit(s.samples, -1);
    finish(s, -1);
    return s;
}

// Two short tyre chirps as the mains touch, a thump and a little rumble.
AudioBuffer touchdown() {
    AudioBuffer s = mono(1.1);
    const auto noise = whiteNoise(s.samples.size(), 21);
    auto squeal = Biquad::bandPass(kEffectRate, 1900, 6);
    SweptLowPass rumble;
    Oscillator yelp(Wave::Sine);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kEffectRate;
        const double chirps = swell(t, 0.01, 0.12, 0.22) + 0.7 * swell(t - 0.08, 0.01, 0.1, 0.18);
        // the tyre's yelp drops in pitch as the wheel spins up
        double x =
            (3.0 * squeal.process(noise[i]) + 0.25 * yelp.next(1500 + 500 * decay(t, 0.1), kEffectRate)) *
            chirps;
        x += 0.5 * std::sin(kTau * 70 * t) * decay(t, 0.08);
        x += 1.2 * rumble.process(noise[i], 300) * decay(t - 0.02, 0.35) * std::min(1.0, t / 0.02);
        s.samples[i] = float(x);
    }
    finish(s, -2);
    return s;
}

// The roar of reverse thrust: filtered noise swelling up, holding and winding down, with a
// faint turbine whine riding on it.
AudioBuffer reverser() {
    AudioBuffer s = mono(3.8);
    const auto noise = whiteNoise(s.samples.size(), 31);
    SweptLowPass roar;
    auto body = Biquad::bandPass(kEffectRate, 250, 0.7);
    Oscillator whine(Wave::Sine);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kEffectRate;
        const double level = swell(t, 0.9, 1.1, 3.8);
        double x = roar.process(noise[i], 500 + 2500 * level) * level;
        x += 0.8 * body.process(noise[i]) * level;
        x += 0.04 * whine.next(2400 + 500 * level, kEffectRate) * level;
        s.samples[i] = float(x);
    }
    finish(s, -2);
    return s;
}

// A jet engine starting: the starter whine climbs, igniters tick, the engine lights with a
// whoomp and settles into a steady spool.
AudioBuffer startup() {
    const double length = 7.0;
    AudioBuffer s = mono(length);
    const auto noise = whiteNoise(s.samples.size(), 41);
    SweptLowPass rumble, whoomp;
    Oscillator whine(Wave::Triangle), hum(Wave::Sine);
    auto whineFilter = Biquad::lowPass(kEffectRate, 3500);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kEffectRate;
        const double spool = 1.0 - decay(t, 2.2); // 0 → 1, fast at first
        const double lit = t < 2.6 ? 0.0 : 1.0 - decay(t - 2.6, 0.8);
        const double fadeOut = std::min(1.0, (length - t) / 0.6);
        const double pitch = 120 + 1700 * spool + 300 * lit;
        double x = 0.25 * whineFilter.process(whine.next(pitch, kEffectRate)) * spool;
        x += 0.3 * hum.next(pitch / 4, kEffectRate) * spool;
        x += rumble.process(noise[i], 200 + 1200 * lit) * (0.3 * spool + 1.5 * lit);
        const double tick = std::fmod(t - 1.4, 0.13);
        if (t > 1.4 && t < 2.6 && tick < 0.004)
            x += 0.6 * noise[i] * (1.0 - tick / 0.004);
        x += 1.5 * whoomp.process(noise[i], 120) * std::exp(-std::pow((t - 2.7) / 0.15, 2.0));
        s.samples[i] = float(x * fadeOut);
    }
    finish(s, -2);
    return s;
}

// Noise of `frames` frames whose end runs into its start: the tail is cross-faded over the head,
// so the filtered noise is continuous across the loop point.
template <class Filter>
std::vector<float> loopedNoise(size_t frames, uint64_t seed, Filter filter) {
    const size_t overlap = frames / 8;
    auto raw = whiteNoise(frames + overlap, seed);
    for (auto& x : raw)
        x = filter(x);
    std::vector<float> loop(raw.begin(), raw.begin() + long(frames));
    for (size_t i = 0; i < overlap; ++i) {
        const double w = double(i) / double(overlap);
        loop[i] = float(loop[i] * std::sin(0.5 * std::numbers::pi * w) +
                        raw[frames + i] * std::cos(0.5 * std::numbers::pi * w));
    }
    return loop;
}

// Cockpit ambience that loops: air-conditioning hiss, airframe rumble and avionics hum. Every
// tone makes a whole number of cycles over the loop.
AudioBuffer cockpit() {
    const double length = 8.0;
    AudioBuffer s = mono(length);
    const size_t frames = s.frames();
    SweptLowPass airLow, rumbleLow;
    auto airHigh = Biquad::highPass(kEffectRate, 150);
    const auto air =
        loopedNoise(frames, 51, [&](float x) { return airHigh.process(airLow.process(x, 900)); });
    const auto rumble = loopedNoise(frames, 52, [&](float x) { return rumbleLow.process(x, 90); });
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kEffectRate;
        double x = 0.5 * air[i] + 2.0 * rumble[i];
        x += 0.02 * std::sin(kTau * 400 * t) + 0.008 * std::sin(kTau * 800 * t);         // 400 Hz power
        x += 0.015 * std::sin(kTau * 117.5 * t) * (1 + 0.3 * std::sin(kTau * 0.25 * t)); // a fan
        s.samples[i] = float(x);
    }
    normaliseRms(s.samples, -24);
    return s;
}

// The aircraft's engine at taxi power, a loop: a four-cylinder's 50 Hz firing pulses with their
// harmonics, a propeller's 33.25 Hz beat and exhaust noise. Every tone makes a whole number of
// cycles over the loop; the game raises its pitch and level with the ground speed.
AudioBuffer engine() {
    const double length = 4.0;
    AudioBuffer s = mono(length);
    const size_t frames = s.frames();
    SweptLowPass exhaustLow;
    const auto exhaust = loopedNoise(frames, 71, [&](float x) { return exhaustLow.process(x, 500); });
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kEffectRate;
        double x = 0;
        for (int h = 1; h <= 12; ++h) // a sharp pulse train: odd and even harmonics falling off
            x += std::sin(kTau * 50 * h * t + 0.3 * h) / (1.0 + 0.6 * h);
        const double firing = 0.55 + 0.45 * std::sin(kTau * 50 * t);
        x = x * firing + 0.35 * std::sin(kTau * 33.25 * t) + 1.6 * exhaust[i] * firing;
        s.samples[i] = float(x);
    }
    double mean = 0; // the pulses' product carries a constant: take it out without breaking the loop
    for (float x : s.samples)
        mean += x;
    mean /= double(frames);
    for (auto& x : s.samples)
        x -= float(mean);
    normaliseRms(s.samples, -20);
    return s;
}

// Tyres on grass and rough ground, a loop: a low drone of noise with irregular knocks.
AudioBuffer rumble() {
    const double length = 3.0;
    AudioBuffer s = mono(length);
    const size_t frames = s.frames();
    SweptLowPass droneLow, knockLow;
    const auto drone = loopedNoise(frames, 81, [&](float x) { return droneLow.process(x, 110); });
    const auto grit = loopedNoise(frames, 82, [&](float x) { return knockLow.process(x, 700); });
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kEffectRate;
        const double knocks = std::pow(0.5 + 0.5 * std::sin(kTau * 7 * t) * std::sin(kTau * 3 * t), 6.0);
        s.samples[i] = float(3.0 * drone[i] + 0.8 * grit[i] * knocks);
    }
    normaliseRms(s.samples, -18);
    return s;
}

// A light post struck by a wing: a metallic clang of inharmonic partials over a short crack.
AudioBuffer clank() {
    AudioBuffer s = mono(1.2);
    for (auto [midi, gain, ring] : {std::tuple{74.0, 0.5, 0.5}, {81.3, 0.35, 0.35}, {87.9, 0.25, 0.2}})
        renderNote(s, bell(0.0, midi, gain, ring));
    const auto crack = whiteNoise(size_t(0.05 * kEffectRate), 91);
    for (size_t i = 0; i < crack.size(); ++i)
        s.samples[i] += float(0.6 * crack[i] * decay(double(i) / kEffectRate, 0.01));
    finish(s, -3);
    return s;
}

// A dull knock of the airframe against something solid; four tunings for variety.
AudioBuffer bump(double thumpHz, uint64_t seed) {
    AudioBuffer s = mono(0.7);
    const auto noise = whiteNoise(s.frames(), seed);
    SweptLowPass body;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kEffectRate;
        double x = body.process(noise[i], 200 + 1800 * decay(t, 0.03)) * 2.0 * decay(t, 0.08);
        x += std::sin(kTau * thumpHz * t * (1 - 0.3 * t)) * decay(t, 0.15);
        s.samples[i] = float(x);
    }
    finish(s, -3);
    return s;
}
AudioBuffer bump1() {
    return bump(62, 101);
}
AudioBuffer bump2() {
    return bump(78, 102);
}
AudioBuffer bump3() {
    return bump(95, 103);
}
AudioBuffer bump4() {
    return bump(116, 104);
}

AudioBuffer gap1000() {
    return makeGap(1.0);
}
AudioBuffer gap500() {
    return makeGap(0.5);
}
AudioBuffer gap250() {
    return makeGap(0.25);
}

} // namespace

AudioBuffer makeGap(double seconds) {
    AudioBuffer s = mono(seconds);
    s.samples = whiteNoise(s.frames(), 61);
    bandLimit(s.samples, kEffectRate, 300, 3400);
    normaliseRms(s.samples, -30);
    // a short squelch burst as the carrier drops, then a faint hiss
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / kEffectRate;
        s.samples[i] *= float(std::max(decay(t, 0.012), fromDb(-24)));
    }
    fadeEdges(s.samples, 1, size_t(0.003 * kEffectRate));
    return s;
}

const std::vector<SoundRecipe>& soundRecipes() {
    static const std::vector<SoundRecipe> recipes = {
        {"cockpit-sound.wav", cockpit},
        {"sounds/gap_1000.wav", gap1000},
        {"sounds/gap_500.wav", gap500},
        {"sounds/gap_250.wav", gap250},
        {"sounds/notification.wav", notification},
        {"sounds/achievement.wav", achievement},
        {"sounds/success.wav", success},
        {"sounds/failure.wav", failure},
        {"sounds/whoops.wav", whoops},
        {"sounds/incursion.wav", incursion},
        {"sounds/explosion.wav", explosion},
        {"sounds/touchdown.wav", touchdown},
        {"sounds/reverser.wav", reverser},
        {"sounds/startup.wav", startup},
        {"sounds/engine.wav", engine},
        {"sounds/rumble.wav", rumble},
        {"sounds/clank.wav", clank},
        {"sounds/bump1.wav", bump1},
        {"sounds/bump2.wav", bump2},
        {"sounds/bump3.wav", bump3},
        {"sounds/bump4.wav", bump4},
    };
    return recipes;
}

} // namespace assets
