// Second-order filter sections (the usual cookbook designs) for voices and effects.
#pragma once

#include <span>

namespace assets {

class Biquad {
public:
    // Cut-off and centre frequencies in Hz; q 0.7071 gives the flattest pass band.
    static Biquad lowPass(double sampleRate, double cutoff, double q = 0.7071);
    static Biquad highPass(double sampleRate, double cutoff, double q = 0.7071);
    static Biquad bandPass(double sampleRate, double centre, double q);

    float process(float x);
    void process(std::span<float> samples);
    void reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace assets
