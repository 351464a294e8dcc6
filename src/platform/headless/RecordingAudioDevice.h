// The headless sound device: it plays nothing, it writes down what started and stopped when,
// on which source, at which gain. Tests read the timeline; the command line writes it as JSON
// lines, or mixes it into a WAV file to listen to.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct TimelineEntry {
    enum class Kind { Play, OneShot, Stop, Release, Adjust, PauseAll, ResumeAll };
    Kind kind;
    double time;
    uint64_t source;
    std::string sourceName;
    std::string clipName;
    float gain = 0;
    bool loop = false;
    std::shared_ptr<const AudioClip> clip;
    float pitch = 1; // of an Adjust
};

class RecordingAudioDevice : public AudioDevice {
public:
    void start(const SoundStart& sound) override;
    void stop(uint64_t source, double time) override;
    void release(uint64_t source, double time) override;
    void adjust(uint64_t source, float gain, float pitch, double time) override;
    void pauseAll(double time) override;
    void resumeAll(double time) override;

    const std::vector<TimelineEntry>& timeline() const { return timeline_; }
    // Starts only (plays and one-shots), in order.
    std::vector<TimelineEntry> starts() const;
    void clear() { timeline_.clear(); }
    // Whether what happens is written down (the default): a run that writes no timeline and no
    // mix keeps nothing, however long it runs.
    void keepTimeline(bool keep) { keeping_ = keep; }

    // One JSON object a line:
    // {"time":1.25,"event":"oneshot","source":"scripts#2","clip":"au_kelvor/alpha","gain":1}
    std::string timelineJson() const;
    // The mix of everything played up to `endTime` (seconds), mono 16-bit at `sampleRate`; clips of
    // another rate go through the band-limited resampler, as the window's sound device does. Gains
    // are clamped to 1 as the window's sound device does; adjusted gains apply from their time on,
    // pitch is not rendered. Returns false if the file cannot be written.
    bool writeMix(const std::filesystem::path& file, double endTime, int sampleRate = 22050) const;
    std::vector<float> mix(double endTime, int sampleRate) const;

private:
    void note(TimelineEntry entry);
    struct Voice;
    struct ClipKey {
        const AudioClip* clip;
        bool loop;
        bool operator==(const ClipKey&) const = default;
    };
    struct ClipKeyHash {
        size_t operator()(const ClipKey& k) const {
            return std::hash<const void*>()(k.clip) ^ size_t(k.loop);
        }
    };
    // Each clip's samples at the mix's rate, made once however often it plays.
    using SoundCache = std::unordered_map<ClipKey, std::vector<float>, ClipKeyHash>;

    std::vector<Voice> voices(double endTime, int sampleRate, SoundCache& cache) const;
    static void mixInto(std::span<float> block, size_t blockStart, const std::vector<Voice>& voices);

    std::vector<TimelineEntry> timeline_;
    bool keeping_ = true;
};

} // namespace engine
