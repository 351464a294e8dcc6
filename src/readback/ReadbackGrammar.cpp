#include "readback/ReadbackGrammar.h"

#include "readback/ReadbackWords.h"

namespace {

using namespace readback;

void append(std::vector<std::string>& words, const auto& list) {
    for (std::string_view word : list)
        words.emplace_back(word);
}

std::string alternatives(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " | ") + word;
    return out;
}

std::vector<std::string> digitsAndLetters() {
    std::vector<std::string> words;
    append(words, kDigits);
    words.emplace_back(kNiner);
    append(words, kLetters);
    return words;
}

} // namespace

std::vector<std::string> readbackWords() {
    std::vector<std::string> words = digitsAndLetters();
    append(words, kInstructionWords);
    words.emplace_back(kSay);
    append(words, kCallsignMakers);
    return words;
}

std::string readbackGrammar() {
    std::vector<std::string> words = digitsAndLetters();
    append(words, kInstructionWords);
    std::vector<std::string> makers;
    append(makers, kCallsignMakers);
    return "#JSGF V1.0;\ngrammar readback;\n"
           "public <readback> = <part>+;\n"
           "<part> = <word> | " +
           std::string(kSay) + " again | <callsign>;\n<callsign> = (" + alternatives(makers) + ") (" +
           alternatives(digitsAndLetters()) + ")+;\n<word> = " + alternatives(words) + ";\n";
}
