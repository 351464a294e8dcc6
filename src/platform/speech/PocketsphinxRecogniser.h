// The speech recogniser on pocketsphinx (plain C API) with an acoustic model and a pronunciation
// dictionary, listening for one JSGF grammar at a time. Shared by the window, the page and the
// speech check; one recogniser per thread, a decoder is not shared.
#pragma once

#include "engine/audio/SpeechRecogniser.h"

#include <string>
#include <vector>

struct ps_decoder_s;

class PocketsphinxRecogniser : public engine::SpeechRecogniser {
public:
    // `model`: the acoustic model's folder; `dictionary`: the pronunciations of every word a
    // grammar may name. Throws std::runtime_error naming both when the decoder does not start.
    PocketsphinxRecogniser(const std::string& model, const std::string& dictionary);
    ~PocketsphinxRecogniser() override;
    PocketsphinxRecogniser(const PocketsphinxRecogniser&) = delete;
    PocketsphinxRecogniser& operator=(const PocketsphinxRecogniser&) = delete;

    bool setGrammar(const std::string& jsgf, std::string& problem) override;
    // Nothing heard, confidence 0, until a grammar is set.
    engine::Recognition recognise(const std::vector<float>& samples) override;

private:
    ps_decoder_s* decoder_ = nullptr;
    bool hasGrammar_ = false;
    // Grammars take turns between two search names: a new one never replaces the search in use, and
    // setting one frees the one before the last (a visit sets one a clearance).
    int grammars_ = 0;
};
