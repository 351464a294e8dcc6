#include "readback/ReadbackGrammar.h"

#include "readback/ReadbackWords.h"

#include <cctype>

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

// The shapes every readback is heard in: a runway, a taxiway, a hold-short limit, a callsign.
std::string elementRules() {
    return "<limit> = runway <runway> | [taxiway] <taxiway>;\n"
           "<runway> = <digit> <digit> [left | right | center];\n"
           "<taxiway> = <letter> [<digit>] | apron <digit>;\n"
           "<callsign> = (" +
           alternatives(kCallsignMakers) +
           ") <digit> [<digit>] [<digit>] [<letter>] [<letter>];\n<digit> = " + alternatives(kDigits) +
           " | " + std::string(kNiner) + ";\n<letter> = " + alternatives(kLetters) + ";\n";
}

// "26L" as "two six left", "Alpha 2" as "alpha two", "taxiway Charlie" as "taxiway charlie".
std::string spoken(const std::string& designator) {
    std::string out;
    const auto say = [&](std::string_view word) { out += (out.empty() ? "" : " ") + std::string(word); };
    std::string word;
    const auto endWord = [&] {
        if (!word.empty())
            say(word);
        word.clear();
    };
    for (const char c : designator) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            endWord();
            say(kDigits[size_t(c - '0')]);
        } else if (c == ' ') {
            endWord();
        } else {
            word += char(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    endWord();
    // a side after a runway's digits is one letter: L, R, C
    for (const auto& [letter, side] : {std::pair{" l", " left"}, {" r", " right"}, {" c", " center"}})
        if (out.size() > 2 && out.ends_with(letter))
            out = out.substr(0, out.size() - 2) + side;
    return out;
}

// The element as cleared, ten times likelier than any other of its shape: a readback is
// mostly right, and a wrong one is still heard as what was said.
std::string expectedOr(const std::string& expected, const std::string& shape) {
    return "(/10/ " + expected + " | /1/ " + shape + ")";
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
           "contact ground <digit>+;\n" +
           elementRules();
}

// The clearance's elements in the order they were given, each optional, then the pilot's own
// words; a readback of other elements than these is not one the grading could call right.
std::string readbackGrammar(const ClearanceElements& clearance) {
    std::string elements;
    const auto element = [&](const std::string& text) { elements += " [" + text + "]"; };
    if (!clearance.runway.empty())
        element("runway " + expectedOr(spoken(clearance.runway), "<runway>"));
    if (!clearance.route.empty()) {
        std::string route;
        for (const std::string& part : clearance.route)
            route += (route.empty() ? "" : " ") + spoken(part);
        element("[taxi] [via] " + expectedOr(route, "(<taxiway> | runway <runway>)+"));
    }
    for (const std::string& runway : clearance.crossings)
        element("cross [runway] " + expectedOr(spoken(runway), "<runway>"));
    if (!clearance.holdShort.empty())
        element("hold short [of] " + expectedOr(spoken(clearance.holdShort), "<limit>"));
    if (elements.empty())
        return readbackGrammar();
    return "#JSGF V1.0;\ngrammar readback;\n"
           "public <readback> = [<callsign>] (<elements> | unable | say again | roger | wilco) "
           "[<callsign>];\n<elements> =" +
           elements + " [roger | wilco];\n" + elementRules();
}
