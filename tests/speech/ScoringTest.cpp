#include "Scoring.h"

#include "radio/Lexicon.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace speech {
namespace {

using Words = std::vector<std::string>;

TEST(Scoring, TheAlignmentOfFewestErrorsCountsEachKind) {
    struct Case {
        Words said, heard;
        size_t substitutions, deletions, insertions;
        std::vector<std::pair<std::string, std::string>> lost;
    };
    const Case cases[] = {
        {{"cross", "runway", "zero", "eight"}, {"cross", "runway", "zero", "eight"}, 0, 0, 0, {}},
        {{"cross", "runway", "zero", "eight"},
         {"cross", "runway", "zero", "gate"},
         1,
         0,
         0,
         {{"eight", "gate"}}},
        {{"taxi", "via", "alpha"}, {"taxi", "alpha"}, 0, 1, 0, {{"via", ""}}},
        {{"taxi", "alpha"}, {"taxi", "the", "alpha", "to"}, 0, 0, 2, {}},
        {{"hold", "short"}, {}, 0, 2, 0, {{"hold", ""}, {"short", ""}}},
        {{}, {"south"}, 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        const Alignment a = align(c.said, c.heard);
        EXPECT_EQ(a.substitutions, c.substitutions);
        EXPECT_EQ(a.deletions, c.deletions);
        EXPECT_EQ(a.insertions, c.insertions);
        EXPECT_EQ(a.lost, c.lost);
    }
    Score score;
    score.add({"a", "b", "c", "d"}, align({"a", "b", "c", "d"}, {"a", "x", "d"}));
    EXPECT_DOUBLE_EQ(score.wer(), 50.0);
}

class LexiconTest : public testing::Test {
protected:
    void SetUp() override {
        dict_ = testing::TempDir() + "lexicon-" + std::to_string(getpid()) + ".dict";
        std::ofstream(dict_) << "hold HH OW L D\nshort SH AO R T\nto T UW\nto(2) T AH\ntwo T UW\n"
                                "taxi T AE K S IY\nvia V AY AH\nvia(2) V IY AH\nx-ray EH K S R EY\n";
    }
    void TearDown() override { std::filesystem::remove(dict_); }
    std::filesystem::path dict_;
};

TEST_F(LexiconTest, ClipsArePronouncedAsTheirTextAndScoredByTheirWords) {
    const Lexicon lexicon = buildLexicon({{"holdshort", "hold short"},
                                          {"two", "two"},
                                          {"to", "to"},
                                          {"taxivia", "taxi via"},
                                          {"xray", "x-ray"},
                                          {"taxi", "taxi"},
                                          {"via", "via"}},
                                         {dict_});
    EXPECT_EQ(lexicon.tokens.at("holdshort"), Words{"HH OW L D SH AO R T"});
    EXPECT_EQ(lexicon.tokens.at("taxivia"), (Words{"T AE K S IY V AY AH", "T AE K S IY V IY AH"}));
    EXPECT_EQ(lexicon.tokens.at("xray"), Words{"EH K S R EY"});
    EXPECT_NE(lexicon.dictionary().find("to(2) T AH\n"), std::string::npos);
    EXPECT_NE(lexicon.grammar().find("public <transmission> = <word>+;"), std::string::npos);
    // a clip heard as two that say the same is no error, nor is a word heard as its homophone
    const Words said = lexicon.spoken({"holdshort", "taxi", "via", "two"});
    const Alignment a = align(said, lexicon.spoken({"holdshort", "taxivia", "to"}),
                              [&](const std::string& w) { return lexicon.soundOf(w); });
    EXPECT_EQ(a.errors(), 0u);
}

TEST_F(LexiconTest, AWordWithoutPronunciationIsNamed) {
    try {
        (void)buildLexicon({{"quebec", "keh beck"}}, {dict_});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string(e.what()).find("no pronunciation of \"keh\" (in \"keh beck\", the clip quebec)"),
            std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace speech
