// The page's speech recogniser: pocketsphinx over the readback pack (the en-us model cut down to
// the readback's words, and the readback dictionary), which the page downloads only once readback
// practice wants it. Until it is in, the grammar waits and nothing is heard.
#pragma once

#include "engine/audio/SpeechRecogniser.h"

#include <memory>
#include <string>

namespace engine {

class PageRecogniser : public SpeechRecogniser {
public:
    PageRecogniser();
    ~PageRecogniser() override;

    // Asks the page for the readback pack (once a frame while readback practice is on); true once
    // the recogniser is ready. False for good, with the reason in the log, when it cannot start.
    bool prepare();

    bool setGrammar(const std::string& jsgf, std::string& problem) override;
    // Nothing heard, confidence 0, until the pack is in.
    Recognition recognise(const std::vector<float>& samples) override;

private:
    std::unique_ptr<SpeechRecogniser> recogniser_;
    std::string grammar_; // set before the pack was in
    bool failed_ = false;
};

} // namespace engine
