#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

uint64_t Rng::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

float Rng::uniform() {
    return float(double(next() >> 11) * 0x1.0p-53 * 2.0 - 1.0);
}

double noteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

namespace {

// Smooths the jump of a saw or square wave over one sample on each side of a discontinuity.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

float Oscillator::next(double frequency, int sampleRate) {
    const double dt = std::min(frequency / sampleRate, 0.5);
    double value = 0;
    switch (wave_) {
    case Wave::Sine:
        value = std::sin(2.0 * std::numbers::pi * phase_);
        break;
    case Wave::Saw:
        value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
        break;
    case Wave::Square:
        value =
            (phase_ < 0.5 ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
        break;
    case Wave::Triangle:
        // its partials fall off fast enough that the plain shape hardly aliases
        value = 4.0 * std::fabs(phase_ - 0.5) - 1.0;
        break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return float(value);
}

double Envelope::at(double t, double length) const {
    if (t < 0)
        return 0;
    auto held = [this](double u) {
        if (u < attack)
            return u / attack;
        if (u < attack + decay)
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < length)
        return held(t);
    if (release <= 0)
        return 0;
    const double fromLevel = held(length);
    const double r = (t - length) / release;
    return r >= 1 ? 0 : fromLevel * (1.0 - r) * (1.0 - r);
}

void renderNote(AudioBuffer& buffer, const Note& note, bool wrap) {
    const int rate = buffer.sampleRate;
    const size_t frames = buffer.frames();
    if (frames == 0)
        return;
    const auto channels = size_t(buffer.channels);
    const double leftGain = channels == 2 ? std::sqrt(0.5 * (1.0 - note.pan)) : 1.0;
    const double rightGain = channels == 2 ? std::sqrt(0.5 * (1.0 + note.pan)) : 1.0;
    const double total = note.length + note.envelope.release;
    const auto count = size_t(total * rate);
    const auto first = size_t(std::llround(note.start * rate));
    const double glide =
        note.endFrequency > 0 ? std::log(note.endFrequency / note.frequency) / note.length : 0;

    Oscillator osc(note.wave), octave(note.wave), twelfth(note.wave);
    for (size_t i = 0; i < count; ++i) {
        size_t frame = first + i;
        if (frame >= frames) {
            if (!wrap)
                break;
            frame %= frames;
        }
        const double t = double(i) / rate;
        double frequency = note.frequency * std::exp(glide * std::min(t, note.length));
        if (note.vibratoDepth > 0)
            frequency *= std::pow(2.0, note.vibratoDepth / 12.0 *
                                           std::sin(2.0 * std::numbers::pi * note.vibratoHz * t));
        double value = osc.next(frequency, rate);
        if (note.brightness > 0) {
            // the upper partials fade faster than the fundamental, as in a struck bar
            const double fade = std::exp(-t * 6.0);
            value += note.brightness * fade *
                     (0.5 * octave.next(2 * frequency, rate) + 0.25 * twelfth.next(3 * frequency, rate));
        }
        const double sample = value * note.gain * note.envelope.at(t, note.length);
        buffer.samples[frame * channels] += float(sample * leftGain);
        if (channels == 2)
            buffer.samples[frame * channels + 1] += float(sample * rightGain);
    }
}

AudioBuffer silence(int sampleRate, int channels, double seconds) {
    AudioBuffer buffer;
    buffer.sampleRate = sampleRate;
    buffer.channels = channels;
    buffer.samples.assign(size_t(std::llround(seconds * sampleRate)) * size_t(channels), 0.0f);
    return buffer;
}

} // namespace assets
