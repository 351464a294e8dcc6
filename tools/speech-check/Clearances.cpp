#include "Clearances.h"

#include "challenge/ChallengeScripts.h"
#include "radio/Vocabulary.h"

#include <set>

namespace speech {

std::string clipOfWord(const std::string& word) {
    std::string name(voiceClipName(vocabularyClip(word)));
    if (name.ends_with('_'))
        name.pop_back();
    return name;
}

std::vector<Clearance> challengeClearances() {
    std::vector<Clearance> clearances;
    std::set<std::string> seen;
    for (const char* airport : {"CYBW", "CYXX", "CYPK", "CYYJ"}) {
        for (int level = 1; level <= 20; ++level) {
            const ChallengeScript* script = challengeScript(airport, level);
            if (!script)
                continue;
            Clearance c;
            c.where = std::string(airport) + " " + std::to_string(level);
            for (std::string_view word : script->words) {
                c.radioWords += (c.radioWords.empty() ? "" : " ") + std::string(word);
                if (std::string clip = clipOfWord(std::string(word)); !clip.empty())
                    c.tokens.push_back(clip);
            }
            std::string sounds; // two lists that differ only in words without a clip sound the same
            for (const std::string& token : c.tokens)
                sounds += token + " ";
            if (seen.insert(sounds).second)
                clearances.push_back(std::move(c));
        }
    }
    return clearances;
}

} // namespace speech
