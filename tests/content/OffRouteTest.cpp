// On each real airport: drive off the first challenge's route, onto a runway and onto a taxiway
// the clearance does not allow, and check what the game makes of it: the counters, the labels and
// the supervisor's words with the zone's display name.
#include "challenge/GameManager.h"
#include "engine/ui/Text.h"
#include "routes/JudgementPhrases.h"
#include "support/OffRouteDrive.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class OffRoute : public ::testing::TestWithParam<const char*> {};

bool startsWithOneOf(const std::string& text, const auto& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return text.rfind(std::string(p), 0) == 0; });
}

} // namespace

TEST_P(OffRoute, AnIncursionAndATaxiErrorAreCountedAndCommented) {
    const std::string code = GetParam();
    ASSERT_TRUE(std::filesystem::exists(repositoryContentDir() / "airports" / (code + ".json")))
        << "no layout for " << code;
    TestRuntime t(repositoryContentDir());
    OffRouteDrive drive(t);
    ASSERT_TRUE(drive.arrive(code));
    GameManager* game = drive.game;
    auto* bodyText = t.find("body_text")->getComponent<engine::Text>();
    for (const char* kind : {"Runway", "Taxiway"}) {
        SCOPED_TRACE(kind);
        const airport::LayoutZone* target = drive.nearestOffRoute(kind);
        ASSERT_NE(target, nullptr);
        const int incursions = game->score_incursions, errors = game->score_taxiErrors;
        // the game judges an entry of this kind; then read what it said about the zone just entered
        const bool runway = std::string(kind) == "Runway";
        drive.enter(*target);
        std::string entered;
        for (auto it = t.log.lines().rbegin(); it != t.log.lines().rend() && entered.empty(); ++it)
            if (it->text.rfind("Entered ", 0) == 0)
                entered = it->text;
        ASSERT_FALSE(entered.empty());
        const std::string display =
            entered.substr(entered.find(' ', 8) + 1, entered.rfind(": ") - entered.find(' ', 8) - 1);
        if (runway) {
            ASSERT_NE(game->score_incursions, incursions) << "no incursion on the way to " << target->object;
            EXPECT_EQ(game->score_incursions_temp, game->score_incursions);
            EXPECT_EQ(game->text_incursions->text, std::to_string(game->score_incursions));
            EXPECT_TRUE(startsWithOneOf(bodyText->text, kIncursionPrefixes)) << bodyText->text;
            EXPECT_NE(bodyText->text.find("taxied onto active runway " + display + "!  Get off!"),
                      std::string::npos)
                << bodyText->text;
        } else {
            ASSERT_NE(game->score_taxiErrors, errors)
                << "nothing was judged on the way to " << target->object;
            EXPECT_EQ(game->text_taxiErrors->text, std::to_string(game->score_taxiErrors));
            EXPECT_TRUE(startsWithOneOf(bodyText->text, kTaxiErrorPrefixes)) << bodyText->text;
            const std::string wording = display.find("apron") != std::string::npos
                                            ? "did not follow instructions at " + display
                                            : "did not follow instructions at taxiway " + display;
            EXPECT_NE(bodyText->text.find(wording), std::string::npos) << bodyText->text;
        }
    }
    EXPECT_GE(game->score_incursions + game->score_taxiErrors, 2);
}

INSTANTIATE_TEST_SUITE_P(Airports, OffRoute, ::testing::Values("CYBW", "CYXX", "CYPK", "CYYJ"));
