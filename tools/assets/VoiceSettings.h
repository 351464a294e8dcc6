// How one voice pack speaks: an espeak-ng voice and its prosody.
#pragma once

#include <string>

namespace assets {

struct VoiceSettings {
    std::string name; // espeak-ng voice with variant, "en-us+f3"
    int rate = 175;   // words a minute, 80–450
    int pitch = 50;   // 0–100
    int range = 50;   // pitch range, 0–100; low is monotonous

    [[nodiscard]] std::string describe() const {
        return name + " rate " + std::to_string(rate) + " pitch " + std::to_string(pitch) + " range " +
               std::to_string(range);
    }
    bool operator==(const VoiceSettings&) const = default;
};

} // namespace assets
