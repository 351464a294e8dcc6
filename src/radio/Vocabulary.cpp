// The table is built at compile time from the clip list and sorted for a binary search, so a
// transmission's words are looked up without allocating or scanning.
#include "radio/Vocabulary.h"

#include <algorithm>
#include <array>

namespace {

struct Entry {
    std::string_view word;
    VoiceClipField field = nullptr;
};

constexpr size_t countWords() {
    size_t count = 0;
    for (const VoiceClipInfo& clip : kVoiceClips)
        count += (clip.word.empty() ? 0 : 1) + (clip.alias.empty() ? 0 : 1);
    return count;
}

constexpr auto kVocabulary = [] {
    std::array<Entry, countWords()> table{};
    size_t next = 0;
    for (const VoiceClipInfo& clip : kVoiceClips) {
        if (!clip.word.empty())
            table[next++] = {clip.word, clip.field};
        if (!clip.alias.empty())
            table[next++] = {clip.alias, clip.field};
    }
    std::sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.word < b.word; });
    return table;
}();

constexpr bool wordsAreUnique() {
    for (size_t i = 1; i < kVocabulary.size(); ++i)
        if (kVocabulary[i - 1].word == kVocabulary[i].word)
            return false;
    return true;
}

static_assert(kVocabulary.size() == 255, "the radio vocabulary has 255 words");
static_assert(wordsAreUnique(), "a radio word names one clip");

} // namespace

VoiceClipField vocabularyClip(std::string_view word) {
    auto it = std::lower_bound(kVocabulary.begin(), kVocabulary.end(), word,
                               [](const Entry& e, std::string_view w) { return e.word < w; });
    return it != kVocabulary.end() && it->word == word ? it->field : nullptr;
}

size_t vocabularySize() {
    return kVocabulary.size();
}
