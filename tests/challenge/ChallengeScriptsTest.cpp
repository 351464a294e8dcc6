// The eighty challenge scripts, checked for what must hold of each: the written clearance says
// what the radio says (every runway number, taxiway name, frequency and "hold short" of the text
// comes in the radio words, in the same order), the words are radio tokens, and exactly the
// start challenges (odd levels) have a start pose.
#include "challenge/ChallengeScripts.h"

#include <array>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const char* const kAirports[] = {"CYBW", "CYXX", "CYYJ", "CYPK"};

const std::array<std::string_view, 10> kDigitWords = {"zero", "one", "two",   "three", "four",
                                                      "five", "six", "seven", "eight", "nine"};
const std::string_view kNames[] = {"alpha",  "bravo",   "charlie", "delta",  "echo",   "foxtrot", "golf",
                                   "hotel",  "india",   "juliet",  "kilo",   "lima",   "mike",    "november",
                                   "oscar",  "papa",    "quebec",  "romeo",  "sierra", "tango",   "uniform",
                                   "victor", "whiskey", "xray",    "yankee", "zulu"};

std::string lower(std::string_view s) {
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isName(const std::string& word) {
    for (std::string_view name : kNames)
        if (word == name)
            return true;
    return false;
}

// The words a controller must say for the text's numbers, names and hold-shorts, in text order:
// "Runway 08R" → zero eight right, "121.8" → one two one eight, "hold short" → holdshort.
std::vector<std::string> spokenFacts(std::string_view text) {
    std::vector<std::string> facts, tokens;
    std::string token;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            token += c;
        } else if (!token.empty() && c == '.' && std::isdigit(static_cast<unsigned char>(token.back()))) {
            continue; // a frequency's decimal point is not spoken
        } else if (!token.empty()) {
            tokens.push_back(token);
            token.clear();
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string word = lower(tokens[i]);
        if (std::isdigit(static_cast<unsigned char>(word[0]))) {
            for (char c : word) {
                if (std::isdigit(static_cast<unsigned char>(c)))
                    facts.emplace_back(kDigitWords[static_cast<size_t>(c - '0')]);
                else
                    facts.push_back(c == 'l' ? "left" : c == 'r' ? "right" : std::string(1, c));
            }
        } else if (isName(word)) {
            facts.push_back(word);
        } else if (word == "hold" && i + 1 < tokens.size() && lower(tokens[i + 1]) == "short") {
            facts.push_back("holdshort");
        }
    }
    return facts;
}

// Whether `facts` come in `words` in the same order (the words may hold more). Two scripts say
// "hold", "short" as two clips; either way is "holdshort".
bool saidInOrder(const std::vector<std::string>& facts, const std::vector<std::string_view>& words) {
    size_t next = 0;
    for (size_t i = 0; i < words.size() && next < facts.size(); ++i) {
        std::string word(words[i]);
        if (word == "hold" && i + 1 < words.size() && words[i + 1] == "short") {
            word = "holdshort";
            ++i;
        }
        if (word == facts[next])
            ++next;
    }
    return next == facts.size();
}

std::string joined(const std::vector<std::string_view>& words) {
    std::string out;
    for (std::string_view w : words)
        out += std::string(w) + " ";
    return out;
}

} // namespace

TEST(ChallengeScripts, TheTextSaysWhatTheRadioSays) {
    for (const char* airport : kAirports)
        for (int level = 1; level <= 20; ++level) {
            SCOPED_TRACE(std::string(airport) + " level " + std::to_string(level));
            const ChallengeScript* script = challengeScript(airport, level);
            ASSERT_NE(script, nullptr);
            const std::vector<std::string> facts = spokenFacts(script->text);
            EXPECT_FALSE(facts.empty()) << script->text;
            EXPECT_TRUE(saidInOrder(facts, script->words))
                << "text \"" << script->text << "\", words: " << joined(script->words);
        }
}

TEST(ChallengeScripts, WordsAreRadioTokensAndExactlyTheStartChallengesHaveAPose) {
    for (const char* airport : kAirports)
        for (int level = 1; level <= 20; ++level) {
            SCOPED_TRACE(std::string(airport) + " level " + std::to_string(level));
            const ChallengeScript* script = challengeScript(airport, level);
            ASSERT_NE(script, nullptr);
            EXPECT_GE(script->words.size(), 5u);
            EXPECT_LE(script->words.size(), 20u);
            // "Runway" clearances open with "its"; no word is blank or spelled with a blank or capital
            EXPECT_EQ(script->text.starts_with("Runway"), script->words.front() == "its");
            for (std::string_view word : script->words)
                EXPECT_TRUE(!word.empty() &&
                            word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos)
                    << word;
            EXPECT_EQ(script->pose.has_value(), level % 2 == 1) << "odd levels start from a pose";
        }
}

// An unknown airport or level gives a null pointer, which callers can test for, and not an
// exception or the nearest script.
TEST(ChallengeScripts, NoScriptOutsideTheFourAirportsAndTwentyLevels) {
    // 0 and 21 lie just outside the valid range of 1 to 20, and -1 would catch a lookup that uses
    // the level as an index unchecked. The remaining entries pair a valid level with a code that
    // must not match. Writing std::pair on the first entry fixes the element type for the others.
    for (auto [airport, level] :
         {std::pair{"CYBW", 0}, {"CYBW", 21}, {"CYYJ", -1}, {"cybw", 1}, {"EGLL", 1}, {"", 1}})
        EXPECT_EQ(challengeScript(airport, level), nullptr) << airport << " " << level;
}
