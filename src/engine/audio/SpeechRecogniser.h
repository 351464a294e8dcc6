// Recognises one utterance of 16 kHz mono samples against a grammar of the phrases it may hear.
// Behind it is pocketsphinx with its en-us model, on the desktop and (built with emscripten) in
// the page; tests may put a scripted recogniser in its place.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct Recognition {
    std::vector<std::string> words; // what was heard, in order; empty when nothing was
    float confidence = 0;           // the recogniser's own confidence in `words`, 0..1
};

class SpeechRecogniser {
public:
    virtual ~SpeechRecogniser() = default;
    // Replaces the grammar (JSGF text); false, with the reason in `problem`, when it is refused.
    virtual bool setGrammar(const std::string& jsgf, std::string& problem) = 0;
    virtual Recognition recognise(const std::vector<float>& samples) = 0;
};

} // namespace engine
