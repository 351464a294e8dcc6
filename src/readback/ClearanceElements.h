// What a taxi clearance asks the pilot to read back, element by element: the runway, the taxi
// route in order, each runway to cross and the hold-short limit. The same reading serves the
// controller's radio words and the words heard in the player's readback, so both are compared as
// like with like.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ClearanceElements {
    std::string runway;                 // the runway assigned, "17", "26L"; empty when none is
    std::vector<std::string> route;     // taxiways and runways taxied on, in order: "Alpha 2", "runway 35"
    std::vector<std::string> crossings; // runways to cross, in order: "08"
    std::string holdShort;              // the limit: "runway 08", "taxiway Charlie"; empty when none
    bool unable = false;                // "unable" was said
    bool sayAgain = false;              // "say again" was said
};

// Reads spoken words (lower case, one word each, "hold" "short" apart; the radio's joined words
// "holdshort", "leftturn", "rightturn" are taken apart first). Words that are no part of an
// element (callsigns, "taxi", "via", "roger", a frequency) are passed over.
[[nodiscard]] ClearanceElements readElements(const std::vector<std::string>& words);

// The words of the radio's joined clip words taken apart, "holdshort" as "hold", "short".
[[nodiscard]] std::vector<std::string> spokenWords(const std::vector<std::string_view>& radioWords);
