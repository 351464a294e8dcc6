// What the recogniser listens for in a readback: the words of readback/ReadbackWords.h in any
// order, "say again" and an aircraft callsign, as a JSGF grammar. The pronunciation dictionary
// made at build time (assets readback/readback.dict) holds exactly readbackWords().
#pragma once

#include "readback/ClearanceElements.h"

#include <string>
#include <vector>

// Every word the grammar names, each once.
[[nodiscard]] std::vector<std::string> readbackWords();
// Any readback in the shapes of the clearances.
[[nodiscard]] std::string readbackGrammar();
// A readback of this clearance: its elements in order, each likelier as cleared than as any other
// runway or taxiway, so that the search seldom trades a word of the clearance for one like it.
[[nodiscard]] std::string readbackGrammar(const ClearanceElements& clearance);
