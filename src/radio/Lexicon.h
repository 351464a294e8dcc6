// What the recogniser may hear: one token per clip of the radio vocabulary (its clip name), each
// pronounced as words.json says it is spoken, looked up in the CMU dictionary of the en-us model
// and in content/speech/extra.dict for words it lacks. The speech check and the readback's
// dictionary (made by the asset tool) are built with it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace speech {

struct Lexicon {
    // token → pronunciations (phones separated by blanks), the first the dictionary's main one
    std::map<std::string, std::vector<std::string>> tokens;
    // token → the words it says, as the dictionary spells them ("holdshort" → hold, short)
    std::map<std::string, std::vector<std::string>> words;
    // word → its main pronunciation, for every word of a token
    std::map<std::string, std::string> sounds;

    // The dictionary in the recogniser's format: "token PH O NES", alternatives as "token(2) ...".
    [[nodiscard]] std::string dictionary() const;
    // A JSGF grammar of any sequence of the tokens.
    [[nodiscard]] std::string grammar() const;
    // Phones of the token's first pronunciation; 0 for an unknown token.
    [[nodiscard]] size_t phones(const std::string& token) const;
    // The words that the tokens say, in order: what a listener is scored on, so that a clip heard
    // as two others saying the same ("taxivia" for "taxi", "via") is no error.
    [[nodiscard]] std::vector<std::string> spoken(const std::vector<std::string>& tokens) const;
    // The main pronunciation of a word of the vocabulary, or the word itself.
    [[nodiscard]] std::string soundOf(const std::string& word) const;
};

// `spoken`: clip name → text spoken ("holdshort" → "hold short"), for the tokens wanted.
// Throws std::runtime_error naming the word and the token when a word has no pronunciation.
[[nodiscard]] Lexicon buildLexicon(const std::map<std::string, std::string>& spoken,
                                   const std::vector<std::filesystem::path>& dictionaries);

} // namespace speech
