#include "platform/headless/WavMicrophone.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resample.h"

namespace engine {

bool WavMicrophone::available(std::string& problem) {
    problem.clear();
    return true;
}

bool WavMicrophone::open(std::string& problem) {
    pending_.clear();
    const std::filesystem::path file = source_();
    const auto clip = decodeAudioFile(file, file.string(), problem);
    if (!clip) {
        problem = file.string() + ": " + (problem.empty() ? "no readback recording" : problem);
        return false;
    }
    std::vector<float> mono(clip->frames());
    const auto channels = static_cast<size_t>(clip->channels());
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        float sum = 0;
        for (size_t c = 0; c < channels; ++c)
            sum += clip->sample(frame * channels + c);
        mono[frame] = sum / float(channels);
    }
    pending_ = resample(mono, clip->sampleRate(), kSampleRate);
    return true;
}

void WavMicrophone::read(std::vector<float>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

} // namespace engine
