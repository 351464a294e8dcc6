#include "FliteVoice.h"

#include <algorithm>
#include <flite/flite.h>
#include <flite/flite_version.h>
extern "C" {
#include <flite/cst_cg.h>
}
#include <map>
#include <sstream>

extern "C" {
cst_voice* register_cmu_us_kal(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
}

namespace assets::flite {

namespace {

std::map<std::string, cst_voice*>& voices() {
    static std::map<std::string, cst_voice*> registered;
    return registered;
}

size_t wordCount(const std::string& text) {
    std::istringstream in(text);
    size_t count = 0;
    for (std::string word; in >> word;)
        ++count;
    return count;
}

// Start and end (seconds) of what the blank-separated tokens [first, first + count) of the
// text say; a token may say several words ("x-ray") or none.
bool tokenSpan(cst_utterance* utterance, size_t first, size_t count, double& start, double& end) {
    std::vector<cst_item*> tokens;
    for (cst_item* t = relation_head(utt_relation(utterance, "Token")); t; t = item_next(t))
        tokens.push_back(t);
    if (count == 0 || first + count > tokens.size())
        return false;
    const cst_item* firstWord = nullptr;
    const cst_item* lastWord = nullptr;
    for (size_t i = first; i < first + count; ++i) {
        if (const cst_item* w = item_daughter(tokens[i]); w && !firstWord)
            firstWord = w;
        if (const cst_item* w = item_last_daughter(tokens[i]))
            lastWord = w;
    }
    if (!firstWord)
        return false;
    // a word starts where the segment before its first one ends
    start = ffeature_float(firstWord, "R:SylStructure.daughter1.daughter1.R:Segment.p.end");
    end = ffeature_float(lastWord, "R:SylStructure.daughtern.daughtern.R:Segment.end");
    return end > start;
}

// Sets the voice's mean pitch. A voice whose tune comes from its accent model (rms) never looks
// at the target mean, so it is switched to its plain pitch trees, which do. The switch lasts as
// long as the process, which speaks one word.
void setPitch(cst_voice* voice, double hz) {
    feat_set_float(voice->features, "int_f0_target_mean", float(hz));
    if (!feat_present(voice->features, "cg_db"))
        return; // a diphone voice follows the target anyway
    const cst_cg_db* model = val_cg_db(feat_val(voice->features, "cg_db"));
    if (!model->spamf0)
        return;
    static cst_cg_db plain;
    plain = *model;
    plain.spamf0 = 0;
    plain.freeable = 0; // the copy is not the voice's to free
    feat_set(voice->features, "cg_db", cg_db_val(&plain));
}

} // namespace

void registerVoices() {
    if (!voices().empty())
        return;
    flite_init();
    voices() = {{"kal", register_cmu_us_kal(nullptr)},
                {"kal16", register_cmu_us_kal16(nullptr)},
                {"awb", register_cmu_us_awb(nullptr)},
                {"rms", register_cmu_us_rms(nullptr)},
                {"slt", register_cmu_us_slt(nullptr)}};
}

bool knows(const std::string& name) {
    return voices().contains(name) && voices().at(name) != nullptr;
}

std::string version() {
    return FLITE_PROJECT_VERSION;
}

bool speak(const VoiceSettings& voice, const std::string& text, std::vector<int16_t>& samples,
           int& sampleRate) {
    if (!knows(voice.name))
        return false;
    cst_voice* v = voices().at(voice.name);
    feat_set_float(v->features, "duration_stretch", float(voice.stretch));
    if (voice.pitchHz > 0)
        setPitch(v, voice.pitchHz);
    const std::string phrase = voice.before + (voice.before.empty() ? "" : " ") + text +
                               (voice.after.empty() ? "" : " ") + voice.after;
    cst_utterance* utterance = flite_synth_text(phrase.c_str(), v);
    const cst_wave* wave = utterance ? utt_wave(utterance) : nullptr;
    if (!wave || wave->num_samples <= 0) {
        if (utterance)
            delete_utterance(utterance);
        return false;
    }
    sampleRate = wave->sample_rate;
    size_t from = 0, to = size_t(wave->num_samples);
    double start = 0, end = 0;
    if (!voice.before.empty() || !voice.after.empty()) {
        if (!tokenSpan(utterance, wordCount(voice.before), wordCount(text), start, end)) {
            delete_utterance(utterance);
            return false;
        }
        from = std::min(to, size_t(start * sampleRate));
        to = std::min(to, size_t(end * sampleRate));
    }
    samples.assign(wave->samples + from, wave->samples + to);
    delete_utterance(utterance);
    return !samples.empty();
}

} // namespace assets::flite
