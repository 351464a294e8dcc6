// The readback's pronunciation dictionary: every word of the readback grammar as the en-us
// model's CMU dictionary (and content/speech/extra.dict) says it, and nothing else, so that the
// recogniser loads a few hundred lines instead of the whole dictionary.
#include "AssetJob.h"
#include "radio/Lexicon.h"
#include "readback/ReadbackGrammar.h"

#include <fstream>
#include <stdexcept>

namespace assets {

std::vector<AssetJob> readbackJobs(const ToolOptions& options) {
    std::map<std::string, std::string> words;
    for (const std::string& word : readbackWords())
        words[word] = word;
    const speech::Lexicon lexicon =
        speech::buildLexicon(words, {HOLDSHORT_SPEECH_MODEL_DIR "/en-us/cmudict-en-us.dict",
                                     options.contentDir / "speech" / "extra.dict"});
    const std::string dictionary = lexicon.dictionary();
    return {{"readback/readback.dict", "readback dictionary 1\n" + dictionary,
             [dictionary](const std::filesystem::path& file) {
                 std::ofstream out(file, std::ios::binary | std::ios::trunc);
                 out << dictionary;
                 if (!out.flush())
                     throw std::runtime_error("cannot write " + file.string());
             }}};
}

} // namespace assets
