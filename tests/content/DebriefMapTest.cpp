// On each real airport: a first challenge flown with a taxi error and a runway incursion, then the
// debrief map opened from the button beside the verdict, through the frame loop: a mark of the
// legend's colour at the map position of every zone entry, the path as dots, the verdict in words,
// and the challenge flow held while it is open and carried on as specified once it is closed.
#include "challenge/DebriefMap.h"

#include "challenge/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "routes/RouteTables.h"
#include "support/OffRouteDrive.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

class DebriefMapVisit : public ::testing::TestWithParam<const char*> {
protected:
    engine::GameObject& hud(const std::string& path) {
        engine::GameObject* object = t.find("HUD")->child(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool onScreen(const std::string& path) { return std::abs(rect(path).anchoredPosition.y) < 360; }
    engine::RectTransform& rect(const std::string& path) {
        return *hud(path).getComponent<engine::RectTransform>();
    }
    void press(const std::string& path) { ASSERT_TRUE(hud(path).getComponent<engine::Button>()->click()); }

    TestRuntime t{repositoryContentDir()};
};

struct Mark {
    std::string swatch; // the legend swatch it is a copy of
    engine::Vec2 at;
    engine::Color color;
    float size;
};

} // namespace

TEST_P(DebriefMapVisit, MarksEveryEntryWhereItHappenedAndHoldsTheFlowWhileOpen) {
    const std::string airport = GetParam();
    OffRouteDrive drive(t);
    ASSERT_TRUE(drive.arrive(airport));
    for (const char* kind : {"Taxiway", "Runway"}) {
        const airport::LayoutZone* zone = drive.nearestOffRoute(kind);
        ASSERT_NE(zone, nullptr) << kind;
        ASSERT_TRUE(drive.enter(*zone)) << "no entry judged on the way to " << zone->object;
    }
    EXPECT_FALSE(onScreen("DebriefButton")) << "offered only once a challenge has finished";
    ASSERT_TRUE(drive.finish());
    const double finishedAt = t.runtime->clock().time();
    auto* map = t.component<DebriefMap>("scripts");
    auto* recorder = t.component<DebriefRecorder>("scripts");
    ASSERT_TRUE(map && recorder);
    t.step();
    EXPECT_TRUE(onScreen("DebriefButton"));
    EXPECT_FALSE(onScreen("Debrief"));

    press("DebriefButton");
    t.step();
    ASSERT_TRUE(map->isOpen());
    EXPECT_TRUE(onScreen("Debrief"));
    EXPECT_TRUE(t.runtime->paused());

    const DebriefRecorder::Debrief& debrief = recorder->lastFinished();
    EXPECT_EQ(debrief.level, 1);
    std::vector<Mark> marks;
    for (auto& child : hud("Debrief/Picture").children())
        if (!child->destroyed())
            marks.push_back({child->name(), child->getComponent<engine::RectTransform>()->anchoredPosition,
                             child->getComponent<engine::Image>()->color,
                             child->getComponent<engine::RectTransform>()->sizeDelta.x});
    const std::map<std::string, std::string> swatchOf = {
        {"route", "RouteSwatch"}, {"taxiError", "TaxiErrorSwatch"}, {"incursion", "IncursionSwatch"}};
    auto colourOf = [&](const std::string& swatch) {
        return hud("Debrief/Legend/" + swatch).getComponent<engine::Image>()->color;
    };
    auto marked = [&](const std::string& swatch, engine::Vec2 at, float size) {
        return std::any_of(marks.begin(), marks.end(), [&](const Mark& m) {
            return m.swatch == swatch && m.color == colourOf(swatch) && std::abs(m.size - size) < 0.01f &&
                   glm::distance(m.at, at) < 0.01f;
        });
    };
    auto mapPixel = [&](engine::Vec2 world) {
        engine::Vec2 small, large;
        EXPECT_TRUE(GameManager::markerPositions(airport, world.x, world.y, small, large));
        return large;
    };
    std::map<std::string, int> entries;
    for (const DebriefRecorder::Event& e : debrief.events) {
        ++entries[e.kind];
        EXPECT_TRUE(marked(swatchOf.at(e.kind), mapPixel(e.at), map->markSize))
            << "no " << e.kind << " mark for " << e.zone << " at its map position";
    }
    EXPECT_GE(entries["taxiError"], 1);
    EXPECT_GE(entries["incursion"], 1);
    EXPECT_GE(entries["route"], 1) << "the finish, at least";
    EXPECT_EQ(entries["taxiError"], debrief.taxiErrors);
    EXPECT_EQ(entries["incursion"], debrief.incursions);
    // the cleared route: a band along each of its zones and the finish
    EXPECT_EQ(debrief.cleared.size(), drive.route->allowed.size() + 1);
    for (const auto& [from, to] : debrief.cleared) {
        const engine::Vec2 a = mapPixel(from), b = mapPixel(to);
        EXPECT_TRUE(marked("ClearedSwatch", (a + b) * 0.5f, glm::distance(a, b) + map->clearedWidth));
    }
    const auto dots =
        std::count_if(marks.begin(), marks.end(), [&](const Mark& m) { return m.swatch == "PathSwatch"; });
    EXPECT_EQ(static_cast<size_t>(dots) + debrief.events.size() + debrief.cleared.size(), marks.size());
    // the dots run along the path from its start, one every dotSpacing map pixels
    float length = 0;
    for (size_t i = 1; i < debrief.path.size(); ++i)
        length += glm::distance(mapPixel(debrief.path[i - 1]), mapPixel(debrief.path[i]));
    EXPECT_EQ(dots, static_cast<long>(length / map->dotSpacing) + 1);
    const std::string& words = hud("Debrief/Summary").getComponent<engine::Text>()->text;
    EXPECT_NE(words.find("Challenge 1"), std::string::npos) << words;
    EXPECT_NE(words.find(std::to_string(debrief.taxiErrors) +
                         (debrief.taxiErrors == 1 ? " taxi error\n" : " taxi errors\n")),
              std::string::npos)
        << words;
    EXPECT_NE(words.find("Taxi error: "), std::string::npos) << words;
    EXPECT_NE(words.find("Incursion: "), std::string::npos) << words;

    // open, the game stands: the next challenge, due 3.5 s after the finish, waits
    t.advance(10);
    EXPECT_EQ(drive.game->gameLevel, 1);
    EXPECT_NEAR(t.runtime->clock().time(), finishedAt + 1.0 / 60, 1e-9);
    press("Debrief/Close");
    t.step();
    EXPECT_FALSE(map->isOpen());
    EXPECT_FALSE(t.runtime->paused());
    EXPECT_FALSE(onScreen("Debrief"));
    EXPECT_TRUE(hud("Debrief/Picture").children().empty() ||
                std::all_of(hud("Debrief/Picture").children().begin(),
                            hud("Debrief/Picture").children().end(), [](auto& c) { return c->destroyed(); }));
    while (drive.game->gameLevel == 1 && t.runtime->clock().time() < finishedAt + 10)
        t.step();
    EXPECT_EQ(drive.game->gameLevel, 2);
    EXPECT_NEAR(t.runtime->clock().time() - finishedAt, 3.5, 1.0 / 60 + 1e-6)
        << "3.5 s of game time after the finish";

    // still offered while the next clearance is read, withdrawn when the aircraft moves again
    t.advance(1);
    EXPECT_TRUE(onScreen("DebriefButton"));
    t.runtime->input().setAxis("Vertical", 1);
    t.step();
    t.runtime->input().setAxis("Vertical", 0);
    t.step();
    EXPECT_FALSE(onScreen("DebriefButton"));
    press("DebriefButton");
    EXPECT_FALSE(map->isOpen()) << "nothing to open once withdrawn";
}

INSTANTIATE_TEST_SUITE_P(Airports, DebriefMapVisit, ::testing::Values("CYBW", "CYXX", "CYPK", "CYYJ"));
