// How one voice pack speaks: a synthesiser's voice, its pace and pitch, and the carrier phrase
// each word is spoken in.
#pragma once

#include <sstream>
#include <string>

namespace assets {

struct VoiceSettings {
    std::string synth = "espeak-ng"; // or "flite"
    std::string name;                // espeak-ng: voice with variant, "en-us+f3"; flite: "slt", "rms", ...
    // espeak-ng
    int rate = 175; // words a minute, 80–450
    int pitch = 50; // 0–100
    int range = 50; // pitch range, 0–100; low is monotonous
    // flite
    double stretch = 1; // duration stretch: above 1 slower
    double pitchHz = 0; // mean pitch; 0 keeps the voice's own
    // Played faster or slower, as a tape would be: pitch, pace and the voice's formants together
    // (1.12 is two semitones up and 12 % faster). Any synthesiser.
    double speed = 1;
    // Said before and after each word, then cut away (flite): a word from running speech has
    // the pace and tune of a clearance rather than of a word read from a list.
    std::string before, after;

    [[nodiscard]] std::string describe() const {
        std::ostringstream out;
        out.precision(9);
        out << synth << " " << name << " speed " << speed;
        if (synth == "flite")
            out << " stretch " << stretch << " pitch " << pitchHz << " Hz carrier '" << before << "' '"
                << after << "'";
        else
            out << " rate " << rate << " pitch " << pitch << " range " << range;
        return out.str();
    }
    bool operator==(const VoiceSettings&) const = default;
};

} // namespace assets
