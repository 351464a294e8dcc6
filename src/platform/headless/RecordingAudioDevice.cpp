#include "platform/headless/RecordingAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resample.h"
#include "engine/core/Files.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

void RecordingAudioDevice::note(TimelineEntry entry) {
    if (keeping_)
        timeline_.push_back(std::move(entry));
}

void RecordingAudioDevice::start(const SoundStart& sound) {
    note({sound.oneShot ? TimelineEntry::Kind::OneShot : TimelineEntry::Kind::Play, sound.time, sound.source,
          sound.sourceName, sound.clip ? sound.clip->name() : "", sound.gain, sound.loop, sound.clip});
}

void RecordingAudioDevice::stop(uint64_t source, double time) {
    note({TimelineEntry::Kind::Stop, time, source, "", "", 0, false, nullptr});
}

void RecordingAudioDevice::release(uint64_t source, double time) {
    note({TimelineEntry::Kind::Release, time, source, "", "", 0, false, nullptr});
}

void RecordingAudioDevice::pauseAll(double time) {
    note({TimelineEntry::Kind::PauseAll, time, 0, "", "", 0, false, nullptr});
}

void RecordingAudioDevice::resumeAll(double time) {
    note({TimelineEntry::Kind::ResumeAll, time, 0, "", "", 0, false, nullptr});
}

void RecordingAudioDevice::adjust(uint64_t source, float gain, float pitch, double time) {
    TimelineEntry entry{TimelineEntry::Kind::Adjust, time, source, "", "", gain, false, nullptr};
    entry.pitch = pitch;
    note(std::move(entry));
}

std::vector<TimelineEntry> RecordingAudioDevice::starts() const {
    std::vector<TimelineEntry> out;
    for (auto& e : timeline_)
        if (e.kind == TimelineEntry::Kind::Play || e.kind == TimelineEntry::Kind::OneShot)
            out.push_back(e);
    return out;
}

std::string RecordingAudioDevice::timelineJson() const {
    static const char* kinds[] = {"play", "oneshot", "stop", "release", "adjust", "pause", "resume"};
    std::string out;
    for (auto& e : timeline_) {
        nlohmann::json line{{"time", std::round(e.time * 1e6) / 1e6},
                            {"event", kinds[static_cast<int>(e.kind)]},
                            {"source", e.source}};
        if (!e.sourceName.empty())
            line["sourceName"] = e.sourceName;
        if (e.kind == TimelineEntry::Kind::Adjust) {
            line["gain"] = e.gain;
            line["pitch"] = e.pitch;
        }
        if (e.clip) {
            line["clip"] = e.clipName;
            line["gain"] = e.gain;
            line["length"] = e.clip->length();
            if (e.loop)
                line["loop"] = true;
        }
        out += line.dump() + "\n";
    }
    return out;
}

namespace {

// The clip as mono samples at `sampleRate`, looped to cover at least `seconds` when it loops.
std::vector<float> monoAt(const AudioClip& clip, int sampleRate, bool loop, double seconds) {
    const size_t frames = clip.frames();
    const auto channels = static_cast<size_t>(clip.channels());
    size_t wanted = frames;
    if (loop)
        wanted = std::max(frames, static_cast<size_t>(std::ceil(seconds * clip.sampleRate())) + 1);
    std::vector<float> mono(wanted);
    for (size_t i = 0; i < wanted; ++i) {
        const size_t frame = i % frames;
        float v = 0;
        for (size_t c = 0; c < channels; ++c)
            v += clip.sample(frame * channels + c);
        mono[i] = v / static_cast<float>(channels);
    }
    return resample(mono, clip.sampleRate(), sampleRate);
}

// Leaves the mix alone below half of full scale and bends louder samples smoothly towards full
// scale, so the loudest overlaps do not clip and ordinary levels keep their shape.
float softClip(float v) {
    constexpr float kKnee = 0.5f;
    const float level = std::fabs(v);
    if (level <= kKnee)
        return v;
    return std::copysign(kKnee + (1 - kKnee) * std::tanh((level - kKnee) / (1 - kKnee)), v);
}

} // namespace

std::vector<float> RecordingAudioDevice::mix(double endTime, int sampleRate) const {
    const size_t total = static_cast<size_t>(std::max(0.0, endTime) * sampleRate);
    std::vector<float> out(total, 0.0f);
    for (size_t i = 0; i < timeline_.size(); ++i) {
        const TimelineEntry& e = timeline_[i];
        if (!e.clip || e.clip->frames() == 0)
            continue;
        // a plain play ends at the next plain play, stop or release of its source
        double until = endTime;
        std::vector<const TimelineEntry*> adjusts;
        for (size_t j = i + 1; j < timeline_.size(); ++j) {
            const TimelineEntry& later = timeline_[j];
            if (later.source != e.source)
                continue;
            if (e.kind == TimelineEntry::Kind::Play && later.kind == TimelineEntry::Kind::Adjust)
                adjusts.push_back(&later);
            if (later.kind == TimelineEntry::Kind::Release ||
                (e.kind == TimelineEntry::Kind::Play &&
                 (later.kind == TimelineEntry::Kind::Play || later.kind == TimelineEntry::Kind::Stop))) {
                until = later.time;
                break;
            }
        }
        const size_t first = static_cast<size_t>(e.time * sampleRate);
        const size_t last = std::min(total, static_cast<size_t>(until * sampleRate));
        if (first >= last)
            continue;
        const std::vector<float> sound = monoAt(*e.clip, sampleRate, e.loop, until - e.time);
        float gain = std::clamp(e.gain, 0.0f, 1.0f);
        size_t nextAdjust = 0;
        const size_t end = std::min(last, first + sound.size());
        for (size_t s = first; s < end; ++s) {
            while (nextAdjust < adjusts.size() &&
                   adjusts[nextAdjust]->time * sampleRate <= static_cast<double>(s))
                gain = std::clamp(adjusts[nextAdjust++]->gain, 0.0f, 1.0f);
            out[s] += gain * sound[s - first];
        }
    }
    return out;
}

bool RecordingAudioDevice::writeMix(const std::filesystem::path& file, double endTime, int sampleRate) const {
    const std::vector<float> samples = mix(endTime, sampleRate);
    std::string wav;
    wav.reserve(44 + samples.size() * 2);
    auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    wav += "RIFF";
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate * 2));
    u16(2);
    u16(16);
    wav += "data";
    u32(dataBytes);
    for (float v : samples) {
        const float soft = softClip(v); // overlapping clips stay free of hard clipping
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(soft, -1.0f, 1.0f) * 32767))));
    }
    return writeFile(file, wav);
}

} // namespace engine
