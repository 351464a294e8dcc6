#include "readback/ClearanceElements.h"

#include "readback/ReadbackWords.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

using namespace readback;

std::optional<char> digitOf(std::string_view word) {
    if (word == kNiner)
        return '9';
    for (size_t i = 0; i < kDigits.size(); ++i)
        if (kDigits[i] == word)
            return char('0' + i);
    return std::nullopt;
}

bool isLetter(std::string_view word) {
    if (word == "juliet")
        return true;
    for (std::string_view letter : kLetters)
        if (letter == word)
            return true;
    return false;
}

bool isCallsignMaker(std::string_view word) {
    return std::find(kCallsignMakers.begin(), kCallsignMakers.end(), word) != kCallsignMakers.end();
}

std::string capitalised(std::string_view word) {
    std::string out(word == "juliet" ? "juliett" : word);
    if (!out.empty())
        out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Walks the words once; each reader takes what it understands from the current word on.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& words) : words_(words) {}

    ClearanceElements read() {
        bool assignable = true; // the runway assigned comes before the route
        while (i_ < words_.size()) {
            const std::string& word = words_[i_];
            if (word == "hold" && at(1) == "short") {
                i_ += 2;
                if (at(0) == "of")
                    ++i_;
                if (std::string limit = holdLimit(); !limit.empty())
                    out_.holdShort = limit;
            } else if (word == "cross") {
                ++i_;
                if (at(0) == "runway")
                    ++i_;
                if (std::string runway = designator(); !runway.empty())
                    out_.crossings.push_back(runway);
            } else if (word == "runway") {
                const bool taxiedOn = onto();
                ++i_;
                if (std::string runway = designator(); !runway.empty()) {
                    if (assignable && !taxiedOn && out_.runway.empty())
                        out_.runway = runway;
                    else
                        out_.route.push_back("runway " + runway);
                }
            } else if (std::string taxiway = taxiwayName(); !taxiway.empty()) {
                out_.route.push_back(taxiway);
                assignable = false;
                continue;
            } else if (isCallsignMaker(word)) { // who is speaking, not what was cleared
                for (++i_; i_ < words_.size() && (digitOf(at(0)) || isLetter(at(0)));)
                    ++i_;
            } else if (word == "unable") {
                out_.unable = true;
                ++i_;
            } else if (word == "say" && at(1) == "again") {
                out_.sayAgain = true;
                i_ += 2;
            } else {
                if (word == "taxi" || word == "exit" || word == "continue")
                    assignable = false;
                ++i_;
            }
        }
        return out_;
    }

private:
    std::string_view at(size_t ahead) const {
        return i_ + ahead < words_.size() ? std::string_view(words_[i_ + ahead]) : std::string_view();
    }

    // "on", "to", "onto" or "on to" just before: a runway taxied on, not the one assigned.
    bool onto() const {
        if (i_ == 0)
            return false;
        const std::string& before = words_[i_ - 1];
        return before == "on" || before == "to" || before == "onto";
    }

    // Up to two digits as spoken ("zero eight"), taken from the words; none when the next is no digit.
    std::string digits() {
        std::string number;
        for (std::optional<char> digit; number.size() < 2 && (digit = digitOf(at(0))); ++i_)
            number += *digit;
        return number;
    }

    // One or two digits and a side: "08", "26L". The side is no side when a turn follows it
    // ("cross runway 01, left on Alpha").
    std::string designator() {
        std::string number = digits();
        if (number.empty())
            return number;
        const std::string_view side = at(0), after = at(1);
        if ((side == "left" || side == "right" || side == "center") && after != "on" && after != "turn") {
            number += char(std::toupper(static_cast<unsigned char>(side[0])));
            ++i_;
        }
        return number;
    }

    // A letter and up to two digits ("Alpha 2"), or an apron's numbered lane ("Apron 1").
    std::string taxiwayName() {
        const std::string_view word = at(0);
        const bool apronLane = word == "apron" && digitOf(at(1));
        if (!isLetter(word) && !apronLane)
            return "";
        std::string name = capitalised(word);
        ++i_;
        const std::string number = digits();
        return number.empty() ? name : name + " " + number;
    }

    std::string holdLimit() {
        if (at(0) == "runway") {
            ++i_;
            const std::string runway = designator();
            return runway.empty() ? "" : "runway " + runway;
        }
        if (at(0) == "taxiway")
            ++i_;
        const std::string taxiway = taxiwayName();
        return taxiway.empty() ? "" : "taxiway " + taxiway;
    }

    const std::vector<std::string>& words_;
    size_t i_ = 0;
    ClearanceElements out_;
};

} // namespace

ClearanceElements readElements(const std::vector<std::string>& words) {
    return Reader(words).read();
}

std::vector<std::string> spokenWords(const std::vector<std::string_view>& radioWords) {
    std::vector<std::string> words;
    for (std::string_view word : radioWords) {
        if (word == "holdshort") {
            words.insert(words.end(), {"hold", "short"});
        } else if (word == "leftturn" || word == "rightturn") {
            words.emplace_back(word.substr(0, word.size() - 4));
            words.emplace_back("turn");
        } else if (word != "its") {
            words.emplace_back(word);
        }
    }
    return words;
}
