// Building blocks of the synthesised sounds: a seeded noise source, band-limited oscillators,
// envelopes and a note renderer. Everything is deterministic, so a remade asset is identical.
#pragma once

#include "AudioBuffer.h"

#include <cstdint>

namespace assets {

// Small, fast and seeded: the same seed gives the same noise on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    float uniform(); // in [-1, 1)
private:
    uint64_t state_;
};

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
[[nodiscard]] double noteHz(double midiNote);

enum class Wave { Sine, Triangle, Square, Saw };

// One oscillator; square and saw are band-limited (polyBLEP) so high notes do not alias.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0) : wave_(wave), phase_(phase) {}
    // Next sample for the given frequency (Hz may change every sample, for glides).
    float next(double frequency, int sampleRate);

private:
    Wave wave_;
    double phase_; // in cycles, [0, 1)
};

struct Envelope {
    double attack = 0.005; // seconds to full level
    double decay = 0.1;    // seconds from full level to sustain
    double sustain = 0.7;  // level held while the note is on
    double release = 0.1;  // seconds to silence after the note ends
    // Gain at `t` seconds after the note started, for a note held `length` seconds.
    [[nodiscard]] double at(double t, double length) const;
};

struct Note {
    double start = 0;        // seconds into the buffer
    double length = 0.2;     // seconds the note is held, before its release
    double frequency = 440;  // Hz at the start
    double endFrequency = 0; // Hz reached at the end of `length` by an exponential glide; 0 holds
    Wave wave = Wave::Sine;
    double gain = 0.5;
    Envelope envelope;
    double pan = 0; // -1 left … 1 right; ignored for mono buffers
    double vibratoHz = 0;
    double vibratoDepth = 0; // semitones
    double brightness = 0;   // 0 plain; >0 adds the octave and twelfth, for bell-like tones
};

// Adds the note into the buffer. With `wrap` the part past the end continues at the start, which
// keeps a loop seamless; otherwise it is cut off.
void renderNote(AudioBuffer& buffer, const Note& note, bool wrap = false);

[[nodiscard]] AudioBuffer silence(int sampleRate, int channels, double seconds);

} // namespace assets
