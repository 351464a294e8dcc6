#include "readback/ReadbackGrading.h"

#include "challenge/ChallengeScripts.h"
#include "readback/ClearanceElements.h"
#include "readback/ReadbackGrammar.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

const ClearanceElements& cybw1() {
    static const ClearanceElements elements = readElements(spokenWords(challengeScript("CYBW", 1)->words));
    return elements;
}

std::string grade(const ClearanceElements& clearance, const std::string& readback) {
    return gradeReadback(clearance, readElements(split(readback))).verdict();
}

} // namespace

// Every clearance of the four airports, read back word for word, is correct, and every word the
// controller says is one the recogniser listens for.
TEST(ReadbackGrading, EveryClearanceReadBackAsSaidIsCorrect) {
    const std::vector<std::string> grammar = readbackWords();
    for (const char* airport : {"CYBW", "CYXX", "CYPK", "CYYJ"})
        for (int level = 1; level <= 20; ++level) {
            const ChallengeScript* script = challengeScript(airport, level);
            ASSERT_NE(script, nullptr);
            const std::vector<std::string> words = spokenWords(script->words);
            for (const std::string& w : words)
                EXPECT_NE(std::find(grammar.begin(), grammar.end(), w), grammar.end())
                    << airport << " " << level << ": \"" << w << "\" is not in the readback grammar";
            const ClearanceElements elements = readElements(words);
            EXPECT_FALSE(elements.route.empty() && elements.holdShort.empty() && elements.runway.empty())
                << airport << " " << level << ": nothing to read back in " << script->text;
            EXPECT_TRUE(gradeReadback(elements, elements).correct()) << airport << " " << level;
        }
}

TEST(ReadbackGrading, ReadsTheElementsOfAClearance) {
    struct Case {
        const char* airport;
        int level;
        const char* runway;
        std::vector<std::string> route, crossings;
        const char* holdShort;
    };
    const Case cases[] = {
        {"CYBW", 1, "17", {"Alpha"}, {}, "runway 08"},
        {"CYBW", 2, "", {"Alpha", "Alpha 2"}, {"08"}, "runway 17"},
        {"CYBW", 6, "", {"runway 35"}, {}, "runway 08"},
        {"CYBW", 11, "", {"Alpha 1", "Alpha"}, {}, "runway 08"},
        {"CYBW", 13, "", {"runway 08"}, {}, ""},         // and a frequency, which is not read back here
        {"CYXX", 4, "", {"Alpha"}, {"01"}, "runway 07"}, // "cross runway 01, left on Alpha"
    };
    for (const Case& c : cases) {
        const ClearanceElements e = readElements(spokenWords(challengeScript(c.airport, c.level)->words));
        EXPECT_EQ(e.runway, c.runway) << c.airport << " " << c.level;
        EXPECT_EQ(e.route, c.route) << c.airport << " " << c.level;
        EXPECT_EQ(e.crossings, c.crossings) << c.airport << " " << c.level;
        EXPECT_EQ(e.holdShort, c.holdShort) << c.airport << " " << c.level;
    }
}

TEST(ReadbackGrading, NamesWhatIsMissingOrWrong) {
    struct Case {
        const char* readback;
        const char* verdict;
    };
    // CYBW 1: "Runway 17, taxi via Alpha, hold short runway 08"
    const Case cases[] = {
        {"runway one seven taxi via alpha hold short runway zero eight", "Readback correct"},
        {"cessna one two three alpha bravo runway one seven via alpha hold short of runway zero eight wilco",
         "Readback correct"},
        {"alpha hold short runway zero eight runway one seven", "Readback correct"}, // any order of elements
        {"runway one seven taxi via alpha", "You must read back: hold short runway 08"},
        {"runway three five taxi via alpha hold short runway zero eight", "You must read back: runway 17"},
        {"hold short runway zero eight", "You must read back: runway 17, taxi via Alpha"},
        {"runway one seven taxi via alpha hold short runway one seven",
         "You must read back: hold short runway 08"},
        {"roger", "You must read back: runway 17, taxi via Alpha, hold short runway 08"},
        {"unable", "Unable recorded"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grade(cybw1(), c.readback), c.verdict) << c.readback;
}

TEST(ReadbackGrading, TheRouteAndTheCrossingsMustBeReadBackInFull) {
    // CYBW 9: "Runway 17, taxi via Delta, Charlie, Alpha, hold short runway 08"
    const ClearanceElements cybw9 = readElements(spokenWords(challengeScript("CYBW", 9)->words));
    EXPECT_EQ(grade(cybw9, "runway one seven via delta alpha charlie hold short runway zero eight"),
              "You must read back: taxi via Delta, Charlie, Alpha");
    const ReadbackGrade wrongOrder = gradeReadback(
        cybw9, readElements(split("runway one seven via delta alpha charlie hold short runway zero eight")));
    EXPECT_EQ(wrongOrder.elements[1].result, ElementGrade::Result::Wrong);
    // CYYJ 2: two runways to cross; one of them left out
    const ClearanceElements cyyj2 = readElements(spokenWords(challengeScript("CYYJ", 2)->words));
    ASSERT_EQ(cyyj2.crossings.size(), 2u);
    EXPECT_EQ(grade(cyyj2, "cross runway zero three taxi via echo hold short runway zero nine"),
              "You must read back: cross runway 14");
}
