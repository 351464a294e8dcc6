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

} // namespace

PocketsphinxRecogniser::PocketsphinxRecogniser(const std::string& model, const std::string& dictionary) {
    // The word insertion penalty is set for whole sentences of a small vocabulary: at the default
    // (0.65, made for a language model) the search hears extra short words in every pause.
    // The word beam is wide: at the default (7e-29) the search often keeps no word that ends on
    // the last frame, and a whole utterance comes back as nothing though its words were heard.
    err_set_logfp(nullptr); // the decoder's progress lines, dozens an utterance
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.c_str(), "-dict", dictionary.c_str(), "-wip",
                    "1e-3", "-wbeam", "1e-60", "-bestpath", "yes", nullptr);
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
    const std::string name = "grammar" + std::to_string(++grammars_);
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
    if (!heard.words.empty()) // the posterior of the whole hypothesis, from the search's lattice
        heard.confidence =
            float(std::clamp(logmath_exp(ps_get_logmath(decoder_), ps_get_prob(decoder_)), 0.0, 1.0));
    return heard;
}
