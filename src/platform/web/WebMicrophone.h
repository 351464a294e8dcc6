// The player's microphone in the page: the browser's (getUserMedia), asked for the first time the
// game wants to know whether there is one, and kept for the visit; the page's audio worklet
// converts it to 16 kHz mono (page.js, microphone.js).
#pragma once

#include "engine/audio/Microphone.h"

namespace engine {

class WebMicrophone : public Microphone {
public:
    // True while the browser is still asked (the player has not answered yet) and once it has
    // given the microphone; false, with the browser's reason, once it has refused or has none.
    bool available(std::string& problem) override;
    bool open(std::string& problem) override;
    void read(std::vector<float>& out) override;
    void close() override;
};

} // namespace engine
