#include "platform/speech/PocketsphinxRecogniser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sstream>
#include <stdexcept>

namespace {

// Samples in -1..1 as the decoder's 16-bit PCM, with a faint fixed dither: digital silence has no
// spectrum the model can take the log of.
std::vector<int16_t> pcmOf(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    uint32_t state = 12345;
    for (size_t i = 0; i < samples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double dither = (double(state >> 8) / double(1u << 24) - 0.5) * 2.0;
        pcm[i] = int16_t(std::lround(std::clamp(samples[i] * 32767.0 + dither, -32768.0, 32767.0)));
    }
    return pcm;
}

std::vector<std::string> wordsOf(const char* hypothesis) {
    std::vector<std::string> words;
    std::istringstream in(hypothesis ? hypothesis : "");
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

constexpr size_t kFrame = 160; // the decoder's frame: 10 ms at 16 kHz

// Frames that carry sound: within 20 dB of the utterance's loudest frame.
int soundingFrames(const std::vector<float>& samples) {
    std::vector<double> energy;
    for (size_t at = 0; at + kFrame <= samples.size(); at += kFrame) {
        double sum = 0;
        for (size_t i = at; i < at + kFrame; ++i)
            sum += double(samples[i]) * samples[i];
        energy.push_back(sum / kFrame);
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    return int(std::count_if(energy.begin(), energy.end(),
                             [&](double e) { return loudest > 0 && e >= loudest / 100; }));
}

// Frames of the best path inside words, not in silence or noise.
int wordFrames(ps_decoder_t* decoder) {
    int frames = 0;
    for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
        const std::string word = ps_seg_word(seg);
        int first = 0, last = 0;
        ps_seg_frames(seg, &first, &last);
        if (!word.empty() && word[0] != '<' && word[0] != '[' && word != "(NULL)")
            frames += last - first + 1;
    }
    return frames;
}

} // namespace

PocketsphinxRecogniser::PocketsphinxRecogniser(const std::string& model, const std::string& dictionary) {
    // The word insertion penalty is set for whole sentences of a small vocabulary: at the default
    // (0.65, made for a language model) the search hears extra short words in every pause.
    // The word beam is wide: at the default (7e-29) the search often keeps no word that ends on
    // the last frame, and a whole utterance comes back as nothing though its words were heard.
    err_set_logfp(nullptr); // the decoder's progress lines, dozens an utterance
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.c_str(), "-dict",
                                   dictionary.c_str(), "-wip", "1e-3", "-wbeam", "1e-60", nullptr);
    if (config)
        decoder_ = ps_init(config);
    cmd_ln_free_r(config); // the decoder keeps its own reference
    if (!decoder_)
        throw std::runtime_error("pocketsphinx does not start with the model " + model +
                                 " and the dictionary " + dictionary);
}

PocketsphinxRecogniser::~PocketsphinxRecogniser() {
    ps_free(decoder_);
}

bool PocketsphinxRecogniser::setGrammar(const std::string& jsgf, std::string& problem) {
    const std::string name = "grammar" + std::to_string(++grammars_ % 2);
    if (ps_set_jsgf_string(decoder_, name.c_str(), jsgf.c_str()) < 0 ||
        ps_set_search(decoder_, name.c_str()) < 0) {
        problem =
            "the recogniser refuses the grammar (a word without a pronunciation, or a rule it cannot read)";
        return false;
    }
    hasGrammar_ = true;
    return true;
}

engine::Recognition PocketsphinxRecogniser::recognise(const std::vector<float>& samples) {
    engine::Recognition heard;
    if (!hasGrammar_ || samples.empty() || ps_start_utt(decoder_) < 0)
        return heard;
    const std::vector<int16_t> pcm = pcmOf(samples);
    ps_process_raw(decoder_, pcm.data(), pcm.size(), FALSE, TRUE);
    ps_end_utt(decoder_);
    int32 score = 0;
    heard.words = wordsOf(ps_get_hyp(decoder_, &score));
    // The share of the sound that the words heard account for: speech that the grammar cannot
    // match (a voice the model does not know, other words) or noise leaves most of it to silence
    // and filler, or to a few stretched words.
    if (const int sounding = soundingFrames(samples); !heard.words.empty() && sounding > 0)
        heard.confidence = std::clamp(float(wordFrames(decoder_)) / float(sounding), 0.0f, 1.0f);
    return heard;
}
