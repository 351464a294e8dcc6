#include "Recogniser.h"

#include <algorithm>
#include <cmath>
#include <pocketsphinx.h>
#include <sstream>
#include <stdexcept>

namespace speech {

Recogniser::Recogniser(const std::filesystem::path& model, const std::filesystem::path& dictionary,
                       const std::filesystem::path& grammar) {
    // The word insertion penalty is set for whole radio-band sentences: flite's rms, awb, slt and
    // kal16 saying the clearances (300-3400 Hz at 8 kHz) are heard best at 1e-3, where the
    // default (0.65, made for a language model) hears extra short words in every pause.
    // The word beam is wide: at the default (7e-29) the search often keeps no word that ends on
    // the last frame, and a whole clearance comes back as nothing ("final result does not match
    // the grammar") though its words were heard, one clearance in ten for some voices.
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.c_str(), "-dict", dictionary.c_str(), "-jsgf",
                    grammar.c_str(), "-wip", "1e-3", "-wbeam", "1e-60", nullptr);
    if (config)
        decoder_ = ps_init(config);
    cmd_ln_free_r(config); // the decoder keeps its own reference
    if (!decoder_)
        throw std::runtime_error("pocketsphinx does not start with the model " + model.string() + ", " +
                                 dictionary.string() + " and " + grammar.string());
}

Recogniser::~Recogniser() {
    ps_free(decoder_);
}

std::vector<std::string> Recogniser::recognise(std::span<const float> samples) {
    // A faint, fixed dither: digital silence has no spectrum the model can take the log of.
    std::vector<int16_t> pcm(samples.size());
    uint32_t state = 12345;
    for (size_t i = 0; i < samples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double dither = (double(state >> 8) / double(1u << 24) - 0.5) * 2.0;
        pcm[i] = int16_t(std::lround(std::clamp(samples[i] * 32767.0 + dither, -32768.0, 32767.0)));
    }
    std::vector<std::string> heard;
    if (ps_start_utt(decoder_) < 0)
        throw std::runtime_error("pocketsphinx cannot start an utterance");
    ps_process_raw(decoder_, pcm.data(), pcm.size(), FALSE, TRUE);
    ps_end_utt(decoder_);
    int32 score = 0;
    if (const char* hypothesis = ps_get_hyp(decoder_, &score)) {
        std::istringstream in(hypothesis);
        for (std::string token; in >> token;)
            heard.push_back(token);
    }
    return heard;
}

} // namespace speech
