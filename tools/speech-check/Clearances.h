// The clearances the speech check listens to: every distinct list of radio words that the
// challenge scripts of the four airports transmit, with what a listener should hear of it.
#pragma once

#include <string>
#include <vector>

namespace speech {

struct Clearance {
    std::string where;               // the first challenge that transmits it, "CYBW 1"
    std::string radioWords;          // as --transmit takes them, "its runway one seven ..."
    std::vector<std::string> tokens; // the clips that sound, by clip name: "runway", "one", ...
};

// In airport then level order, each clearance that sounds different once: words without a clip
// ("its") sound as nothing.
[[nodiscard]] std::vector<Clearance> challengeClearances();

// The clip name of a radio word ("nine" for "9", "decimal" for "decimal"), or "" for a word
// without a clip.
[[nodiscard]] std::string clipOfWord(const std::string& word);

} // namespace speech
