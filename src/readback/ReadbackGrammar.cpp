#include "readback/ReadbackGrammar.h"

#include "readback/ReadbackWords.h"

namespace {

using namespace readback;

void append(std::vector<std::string>& words, const auto& list) {
    for (std::string_view word : list)
        words.emplace_back(word);
}

std::string alternatives(const auto& list) {
    std::string out;
    for (std::string_view word : list)
        out += std::string(out.empty() ? "" : " | ") + std::string(word);
    return out;
}

} // namespace

std::vector<std::string> readbackWords() {
    std::vector<std::string> words;
    append(words, kDigits);
    words.emplace_back(kNiner);
    append(words, kLetters);
    append(words, kInstructionWords);
    words.emplace_back(kSay);
    append(words, kCallsignMakers);
    return words;
}

// The elements of a clearance as a pilot reads them back, in any order and number, with the
// words between them; a runway is two digits and maybe a side, a taxiway a letter and maybe a
// digit. Held to these shapes, the search cannot hear "runway one taxi" for "runway one seven".
std::string readbackGrammar() {
    return "#JSGF V1.0;\ngrammar readback;\n"
           "public <readback> = [<callsign>] <item>+ [<callsign>];\n"
           "<item> = runway <runway> | <route> | hold short [of] <limit> | cross [runway] <runway> | "
           "roger | wilco | unable | say again | <between>;\n"
           "<route> = [taxi] [via] <taxiway>+ | [taxi] (on | on to | to) runway <runway> | "
           "to the (apron | terminal | parking | east apron);\n"
           "<between> = taxi | continue | exit | left | right | turn | on | to | the | then | "
           "contact ground <digit>+;\n"
           "<limit> = runway <runway> | [taxiway] <taxiway>;\n"
           "<runway> = <digit> <digit> [left | right | center];\n"
           "<taxiway> = <letter> [<digit>] | apron <digit>;\n"
           "<callsign> = (" +
           alternatives(kCallsignMakers) +
           ") <digit> [<digit>] [<digit>] [<letter>] [<letter>];\n<digit> = " + alternatives(kDigits) +
           " | " + std::string(kNiner) + ";\n<letter> = " + alternatives(kLetters) + ";\n";
}
