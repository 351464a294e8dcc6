// Word error rate by alignment of what was heard with what was said, and what got lost.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace speech {

struct Alignment {
    size_t substitutions = 0;
    size_t deletions = 0;
    size_t insertions = 0;
    // Said but not heard as said: the token, and what was heard in its place ("" when nothing).
    std::vector<std::pair<std::string, std::string>> lost;

    [[nodiscard]] size_t errors() const { return substitutions + deletions + insertions; }
};

// How a word sounds: words that sound the same ("two", "to") are heard as each other.
using SoundOf = std::function<std::string(const std::string&)>;

// The alignment of fewest errors (Levenshtein) of `heard` against `said`; a word counts as heard
// when what was heard sounds the same.
[[nodiscard]] Alignment align(
    const std::vector<std::string>& said, const std::vector<std::string>& heard,
    const SoundOf& soundOf = [](const std::string& w) { return w; });

// Totals over many utterances.
struct Score {
    size_t words = 0; // said
    Alignment errors;
    std::map<std::string, size_t> said;                        // token → times said
    std::map<std::string, std::map<std::string, size_t>> lost; // token → heard instead → times

    void add(const std::vector<std::string>& saidTokens, const Alignment& a);
    // Word error rate in percent.
    [[nodiscard]] double wer() const;
};

} // namespace speech
