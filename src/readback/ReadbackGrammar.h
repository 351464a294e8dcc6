// What the recogniser listens for in a readback: the words of readback/ReadbackWords.h in any
// order, "say again" and an aircraft callsign, as a JSGF grammar. The pronunciation dictionary
// made at build time (assets readback/readback.dict) holds exactly readbackWords().
#pragma once

#include <string>
#include <vector>

// Every word the grammar names, each once.
[[nodiscard]] std::vector<std::string> readbackWords();
[[nodiscard]] std::string readbackGrammar();
