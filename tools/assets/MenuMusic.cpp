// Twelve bars at 90 beats a minute in D major. Every layer is rendered onto a circular buffer
// (notes that ring past the end continue at the start), and the echo runs over the loop twice,
// so the file loops without a seam.
#include "MenuMusic.h"

#include "Biquad.h"
#include "Shaping.h"
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assets {

namespace {

constexpr int kRate = 44100;
constexpr double kBeat = 60.0 / 90.0; // seconds
constexpr double kBar = 4 * kBeat;

struct Chord {
    std::array<int, 4> tones; // MIDI notes, low to high, around middle C
    int bass;
};

// Dmaj7 Bm7 Gmaj7 A | Dmaj7 F#m7 Gmaj7 A | Em7 Gmaj7 Bm7 A7sus4
constexpr std::array<Chord, 12> kChords{{
    {{62, 66, 69, 73}, 38},
    {{59, 62, 66, 69}, 35},
    {{55, 59, 62, 66}, 43},
    {{57, 61, 64, 67}, 45},
    {{62, 66, 69, 73}, 38},
    {{54, 57, 61, 64}, 42},
    {{55, 59, 62, 66}, 43},
    {{57, 61, 64, 67}, 45},
    {{52, 55, 59, 62}, 40},
    {{55, 59, 62, 66}, 43},
    {{59, 62, 66, 69}, 35},
    {{57, 62, 64, 67}, 45},
}};

struct TuneNote {
    int bar;
    double beat; // from the start of the bar
    int midi;
    double beats;
};

// The tune enters in the second phrase and leaves before the loop starts again.
constexpr TuneNote kTune[] = {
    {4, 0, 78, 2},  {4, 2, 76, 1},  {4, 3, 74, 1},  {5, 0, 76, 1},  {5, 1, 73, 1},
    {5, 2, 69, 2},  {6, 0, 71, 1},  {6, 1, 74, 1},  {6, 2, 78, 2},  {7, 0, 76, 3},
    {8, 0, 79, 2},  {8, 2, 78, 1},  {8, 3, 76, 1},  {9, 0, 74, 2},  {9, 2, 71, 2},
    {10, 0, 78, 1}, {10, 1, 76, 1}, {10, 2, 74, 1}, {10, 3, 73, 1}, {11, 0, 76, 3.5},
};

void addPads(AudioBuffer& music) {
    Note pad;
    pad.wave = Wave::Triangle;
    pad.gain = 0.045;
    pad.length = kBar;
    pad.envelope = {0.6, 0.8, 0.75, 1.2};
    for (size_t bar = 0; bar < kChords.size(); ++bar) {
        pad.start = double(bar) * kBar;
        for (int tone : kChords[bar].tones)
            for (double detune : {-0.05, 0.05}) { // two voices a few cents apart, spread wide
                pad.frequency = noteHz(tone + detune);
                pad.pan = detune * 8;
                renderNote(music, pad, true);
            }
    }
}

void addBass(AudioBuffer& music) {
    Note bass;
    bass.gain = 0.32;
    bass.length = 1.1;
    bass.brightness = 0.25;
    bass.envelope = {0.01, 0.4, 0.55, 0.25};
    for (size_t bar = 0; bar < kChords.size(); ++bar)
        for (int beat : {0, 2}) {
            bass.start = double(bar) * kBar + beat * kBeat;
            bass.frequency = noteHz(kChords[bar].bass);
            renderNote(music, bass, true);
        }
}

void addTune(AudioBuffer& music) {
    Note lead;
    lead.gain = 0.16;
    lead.brightness = 0.35;
    lead.vibratoHz = 5;
    lead.vibratoDepth = 0.08;
    lead.envelope = {0.03, 0.25, 0.6, 0.35};
    for (const auto& n : kTune) {
        lead.start = n.bar * kBar + n.beat * kBeat;
        lead.length = n.beats * kBeat * 0.9;
        lead.frequency = noteHz(n.midi);
        renderNote(music, lead, true);
    }
}

// Ping-pong echo of a dotted eighth, run twice round the loop so the echo is settled at the seam.
void addEcho(AudioBuffer& music, const AudioBuffer& dry, double feedback, double mix) {
    const size_t frames = dry.frames();
    const auto delay = size_t(0.75 * kBeat * kRate);
    std::vector<float> left(delay, 0.0f), right(delay, 0.0f);
    size_t tap = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < frames; ++i) {
            const float inL = dry.samples[2 * i], inR = dry.samples[2 * i + 1];
            const float outL = left[tap], outR = right[tap];
            left[tap] = inR + float(feedback) * outR;
            right[tap] = inL + float(feedback) * outL;
            tap = (tap + 1) % delay;
            if (pass == 1) {
                music.samples[2 * i] += inL + float(mix) * outL;
                music.samples[2 * i + 1] += inR + float(mix) * outR;
            }
        }
}

void addArpeggio(AudioBuffer& music) {
    AudioBuffer dry = silence(kRate, 2, music.seconds());
    Note pluck;
    pluck.gain = 0.14;
    pluck.length = 0.05;
    pluck.brightness = 0.7;
    pluck.envelope = {0.003, 0.0, 1.0, 0.45};
    constexpr int kPattern[] = {0, 1, 2, 3, 4, 3, 2, 1}; // 4 is the root an octave up
    for (size_t bar = 0; bar < kChords.size(); ++bar)
        for (int step = 0; step < 8; ++step) {
            const int index = kPattern[step];
            const int tone = index == 4 ? kChords[bar].tones[0] + 12 : kChords[bar].tones[size_t(index)];
            pluck.start = double(bar) * kBar + step * kBeat / 2;
            pluck.frequency = noteHz(tone + 12);
            pluck.pan = step % 2 == 0 ? -0.35 : 0.35;
            pluck.gain = step % 4 == 0 ? 0.15 : 0.11; // lean on the beats
            renderNote(dry, pluck, true);
        }
    addEcho(music, dry, 0.35, 0.35);
}

// A soft shaker on the eighths throughout, and a soft kick on beats one and three in the second
// and third phrases.
void addRhythm(AudioBuffer& music) {
    Rng rng(71);
    auto shakerTone = Biquad::highPass(kRate, 6000);
    const size_t frames = music.frames();
    const auto hit = size_t(0.04 * kRate);
    for (size_t bar = 0; bar < kChords.size(); ++bar)
        for (int step = 0; step < 8; ++step) {
            const auto first = size_t((double(bar) * kBar + step * kBeat / 2) * kRate);
            const float gain = step % 2 == 1 ? 0.05f : 0.025f;
            for (size_t i = 0; i < hit; ++i) {
                const double t = double(i) / kRate;
                const double envelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.012);
                const float x = shakerTone.process(rng.uniform()) * gain * float(envelope);
                const size_t frame = (first + i) % frames;
                music.samples[2 * frame] += x * 0.8f;
                music.samples[2 * frame + 1] += x;
            }
        }
    Note kick;
    kick.gain = 0.35;
    kick.length = 0.05;
    kick.frequency = 110;
    kick.endFrequency = 45;
    kick.envelope = {0.002, 0.0, 1.0, 0.18};
    for (size_t bar = 4; bar < kChords.size(); ++bar)
        for (int beat : {0, 2}) {
            kick.start = double(bar) * kBar + beat * kBeat;
            renderNote(music, kick, true);
        }
}

} // namespace

AudioBuffer makeMenuMusic() {
    AudioBuffer music = silence(kRate, 2, double(kChords.size()) * kBar);
    addPads(music);
    addBass(music);
    addArpeggio(music);
    addTune(music);
    addRhythm(music);
    normalisePeak(music.samples, -3);
    return music;
}

} // namespace assets
