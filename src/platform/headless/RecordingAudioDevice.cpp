#include "platform/headless/RecordingAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resample.h"
#include "engine/core/Files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_map>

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

// The clip as mono samples at `sampleRate`; a looping clip as one period that joins seamlessly.
std::vector<float> monoAt(const AudioClip& clip, int sampleRate, bool loop) {
    const size_t frames = clip.frames();
    const auto channels = static_cast<size_t>(clip.channels());
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        float v = 0;
        for (size_t c = 0; c < channels; ++c)
            v += clip.sample(i * channels + c);
        mono[i] = v / static_cast<float>(channels);
    }
    return loop ? resampleLoop(mono, clip.sampleRate(), sampleRate)
                : resample(mono, clip.sampleRate(), sampleRate);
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

// One sound of the mix: its samples (shared by every play of the clip), the output samples it
// covers and its gain over time.
struct RecordingAudioDevice::Voice {
    const std::vector<float>* sound;
    bool loop;
    size_t first, last;                          // output samples [first, last)
    std::vector<std::pair<size_t, float>> gains; // from this output sample on, this gain
};

std::vector<RecordingAudioDevice::Voice> RecordingAudioDevice::voices(double endTime, int sampleRate,
                                                                      SoundCache& cache) const {
    const auto total = static_cast<size_t>(std::max(0.0, endTime) * sampleRate);
    const auto at = [&](double time) {
        return std::min(total, static_cast<size_t>(std::max(0.0, time) * sampleRate));
    };
    std::vector<Voice> out;
    std::unordered_map<uint64_t, size_t> plain;                 // source -> its sounding plain play
    std::unordered_map<uint64_t, std::vector<size_t>> sounding; // source -> every voice it started
    const auto end = [&](size_t voice, double time) {
        out[voice].last = std::min(out[voice].last, at(time));
    };
    for (const TimelineEntry& e : timeline_) {
        switch (e.kind) {
        case TimelineEntry::Kind::Play:
        case TimelineEntry::Kind::OneShot: {
            // a plain play ends at the next plain play, stop or release of its source
            if (e.kind == TimelineEntry::Kind::Play)
                if (auto p = plain.find(e.source); p != plain.end()) {
                    end(p->second, e.time);
                    plain.erase(p);
                }
            if (!e.clip || e.clip->frames() == 0)
                break;
            auto [sound, fresh] = cache.try_emplace({e.clip.get(), e.loop});
            if (fresh)
                sound->second = monoAt(*e.clip, sampleRate, e.loop);
            out.push_back(
                {&sound->second, e.loop, at(e.time), total, {{at(e.time), std::clamp(e.gain, 0.0f, 1.0f)}}});
            sounding[e.source].push_back(out.size() - 1);
            if (e.kind == TimelineEntry::Kind::Play)
                plain[e.source] = out.size() - 1;
            break;
        }
        case TimelineEntry::Kind::Adjust:
            if (auto p = plain.find(e.source); p != plain.end())
                out[p->second].gains.emplace_back(at(e.time), std::clamp(e.gain, 0.0f, 1.0f));
            break;
        case TimelineEntry::Kind::Stop:
            if (auto p = plain.find(e.source); p != plain.end()) {
                end(p->second, e.time);
                plain.erase(p);
            }
            break;
        case TimelineEntry::Kind::PauseAll:
        case TimelineEntry::Kind::ResumeAll:
            break; // game time stands while the game is paused: in the mix a held sound goes straight on
        case TimelineEntry::Kind::Release:
            for (size_t v : sounding[e.source])
                end(v, e.time);
            sounding.erase(e.source);
            plain.erase(e.source);
            break;
        }
    }
    for (Voice& v : out)
        if (!v.loop)
            v.last = std::min(v.last, v.first + v.sound->size());
    return out;
}

void RecordingAudioDevice::mixInto(std::span<float> block, size_t blockStart,
                                   const std::vector<Voice>& voices) {
    const size_t blockEnd = blockStart + block.size();
    for (const Voice& v : voices) {
        const size_t from = std::max(v.first, blockStart), to = std::min(v.last, blockEnd);
        if (from >= to)
            continue;
        auto gain = std::upper_bound(v.gains.begin(), v.gains.end(), from,
                                     [](size_t s, const auto& g) { return s < g.first; });
        const size_t period = v.sound->size();
        size_t index = (from - v.first) % period;
        for (size_t s = from; s < to; ++s) {
            while (gain != v.gains.end() && gain->first <= s)
                ++gain;
            block[s - blockStart] += std::prev(gain)->second * (*v.sound)[index];
            if (++index == period)
                index = 0;
        }
    }
}

std::vector<float> RecordingAudioDevice::mix(double endTime, int sampleRate) const {
    SoundCache cache;
    const std::vector<Voice> all = voices(endTime, sampleRate, cache);
    std::vector<float> out(static_cast<size_t>(std::max(0.0, endTime) * sampleRate), 0.0f);
    mixInto(out, 0, all);
    return out;
}

bool RecordingAudioDevice::writeMix(const std::filesystem::path& file, double endTime, int sampleRate) const {
    SoundCache cache;
    const std::vector<Voice> all = voices(endTime, sampleRate, cache);
    const auto total = static_cast<size_t>(std::max(0.0, endTime) * sampleRate);
    std::string wav;
    wav.reserve(44 + total * 2);
    auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(total * 2);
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
    // a second of the mix at a time: the whole run as floats would take twice the file's size
    std::vector<float> block;
    wav.resize(44 + total * 2);
    char* pcm = wav.data() + 44;
    for (size_t start = 0; start < total; start += static_cast<size_t>(sampleRate)) {
        block.assign(std::min(total - start, static_cast<size_t>(sampleRate)), 0.0f);
        mixInto(block, start, all);
        for (float v : block) {
            // overlapping clips stay free of hard clipping; rounded half away from zero
            const float scaled = std::clamp(softClip(v), -1.0f, 1.0f) * 32767;
            const auto sample = static_cast<int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
            std::memcpy(pcm, &sample, 2);
            pcm += 2;
        }
    }
    return writeFile(file, wav);
}

} // namespace engine
