#include "Probes.h"
#include "engine/core/SceneManager.h"
#include "support/TestRuntime.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;

namespace {

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbes();
        Journal::clear();
    }
    TestRuntime t;
};

constexpr const char* kFullScene = R"({
  "objects": [
    { "name": "scripts", "tag": "Logic", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [
        { "type": "Probe", "label": "p", "speed": 2.5, "count": 7, "flag": true, "mood": "Lost",
          "spot": [1, 2], "place": [3, 4, 5], "tint": "#ff000080", "numbers": [1, 2, 3],
          "other": "HUD/Clock", "label_text": "HUD/Clock", "target": "HUD", "items": ["HUD", "scripts"] },
        { "type": "Probe", "label": "q", "mood": 1 } ] },
    { "name": "HUD", "children": [
        { "name": "Clock", "components": [ { "type": "Text", "text": "0:00" } ] } ] }
  ] })";

} // namespace

TEST_F(SceneLoad, SetsEveryKindOfField) {
    ASSERT_TRUE(t.loadJson(kFullScene));
    GameObject* scripts = t.find("scripts");
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(scripts->tag(), "Logic");
    EXPECT_NEAR(scripts->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(scripts->transform().eulerAngles().y, 90, 1e-3);
    auto probes = scripts->getComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    const Probe& p = *probes[0];
    EXPECT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.count, 7);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.mood, Mood::Lost);
    EXPECT_EQ(probes[1]->mood, Mood::Busy);
    EXPECT_EQ(p.spot, Vec2(1, 2));
    EXPECT_EQ(p.place, Vec3(3, 4, 5));
    EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p.tint.r, 1.0f);
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    GameObject* clock = t.runtime->scene().findPath("HUD/Clock");
    EXPECT_EQ(p.other.get(), clock);
    ASSERT_TRUE(p.label_text);
    EXPECT_EQ(p.label_text->text, "0:00");
    EXPECT_EQ(p.target.get(), &t.find("HUD")->transform());
    ASSERT_EQ(p.items.size(), 2u);
    EXPECT_EQ(p.items[1].get(), scripts);
}

TEST_F(SceneLoad, PrefabsAreIncludedWithOverridesAndRelativeReferences) {
    t.writePrefab("gauge", R"({ "object": { "name": "Gauge", "components": [
        { "type": "Probe", "label": "gauge", "other": "Needle" } ],
        "children": [ { "name": "Needle", "components": [ { "type": "Probe", "label": "needle", "other": "/scripts" } ] } ] } })");
    ASSERT_TRUE(t.loadJson(R"({ "objects": [
        { "name": "scripts" },
        { "prefab": "gauge", "name": "Speed", "position": [5, 0, 0],
          "set": { "Needle": { "Probe": { "count": 3 } }, ".": { "Probe": { "speed": 9 } } } } ] })"));
    GameObject* speed = t.find("Speed");
    ASSERT_NE(speed, nullptr);
    auto* gauge = speed->getComponent<Probe>();
    EXPECT_EQ(gauge->speed, 9);
    EXPECT_EQ(gauge->other.get(), speed->child("Needle"));
    auto* needle = speed->child("Needle")->getComponent<Probe>();
    EXPECT_EQ(needle->count, 3);
    EXPECT_EQ(needle->other.get(), t.find("scripts"));
    EXPECT_NEAR(speed->transform().position().x, 5, 1e-6);
}

TEST_F(SceneLoad, BadFilesFailWithFilePositionAndProblemAndKeepTheScene) {
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "keeper" } ] })", "Good"));
    // nesting deep enough to exhaust the stack of anything that walks it recursively
    const std::string deepArrays = "{ \"objects\": [ { \"name\": \"a\", \"components\": [ { \"type\": "
                                   "\"Probe\",\n \"numbers\": " +
                                   std::string(20000, '[') + std::string(20000, ']') + " } ] } ] }";
    std::string deepChildren = "{ \"name\": \"leaf\" }";
    for (int i = 0; i < 10000; ++i)
        deepChildren = "{ \"name\": \"a\", \"children\": [" + deepChildren + "] }";
    deepChildren = "{ \"objects\": [\n" + deepChildren + "] }";
    struct Case {
        std::string json;
        const char* position; // ":line:column:"
        const char* problem;
    } cases[] = {
        {"{ \"objects\": [ { \"name\": \"a\" }\n ", ":2:", "syntax error"},
        {"{ \"objects\": [\n  { \"name\": \"a\", \"components\": [ { \"type\": \"Nope\" } ] } ] }",
         ":2:", "unknown component type 'Nope'"},
        {"{ \"objects\": [\n\n  { \"name\": \"a\", \"components\": [ { \"type\": \"Probe\", \"sped\": 1 } ] "
         "} ] }",
         ":3:", "has no field 'sped'"},
        {"{ \"objects\": [ { \"name\": \"a\",\n \"components\": [ { \"type\": \"Probe\", \"count\": \"x\" } "
         "] } ] }",
         ":2:", "expected an integer"},
        {"{ \"objects\": [ { \"name\": \"a\", \"components\": [\n { \"type\": \"Probe\", \"other\": \"b/c\" "
         "} ] } ] }",
         ":2:", "reference to 'b/c', which names no object"},
        {"{ \"objects\": [ { \"name\": \"a\", \"components\": [\n { \"type\": \"Probe\", \"label_text\": "
         "\"a\" } ] } ] }",
         ":2:", "has no component of the field's type"},
        {"{ \"objects\": [ { \"name\": \"a\", \"components\": [ { \"type\": \"Probe\", \"mood\": \"Sad\" } ] "
         "} ] }",
         ":1:", "unknown value 'Sad'"},
        {"{ \"objects\": [ { \"prefab\": \"missing\" } ] }", ":1:", "unknown prefab 'missing'"},
        {"{ \"objects\": [ { \"prefab\": \"../x\" } ] }", ":1:", "a prefab name is"},
        {"{ \"objects\": [ { \"nmae\": \"a\" } ] }", ":1:", "unknown key 'nmae'"},
        {"{ \"objects\": [ { \"name\": \"a\", \"position\": [899999999e999999, 0, 0] } ] }",
         ":1:", "number overflow"},
        {"{ \"objects\": [ { \"name\": \"a\", \"position\": [1e39, 0, 0] } ] }",
         ":1:", "too large for a float"},
        {"{ \"objects\": [ { \"name\": \"a\", \"components\": [ { \"type\": \"Probe\", \"count\": 4294967296 "
         "} ] } ] }",
         ":1:", "does not fit 32 bits"},
        {deepArrays, ":2:", "nest deeper than 64 levels"},
        {deepChildren, ":2:", "nest deeper than 64 levels"},
        {"{ \"objects\": [ { \"prefab\": \"" + std::string(300, 'p') + "\" } ] }",
         ":1:", "a prefab name is up to 64"},
        {"{ \"objects\": [ { \"name\": \"a\xff\" } ] }", ":1:", "ill-formed UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 200));
        const std::string file = t.contentDir.string() + "/scenes/Bad.json";
        std::ofstream(file) << c.json;
        std::ofstream(t.contentDir / "scenes" / "catalogue.json")
            << R"({"first":"Good","scenes":{"Good":"Good.json","Bad":"Bad.json"}})";
        t.runtime->scenes().refreshCatalogue();
        auto error = t.runtime->scenes().load("Bad");
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("Bad.json" + std::string(c.position)), std::string::npos) << *error;
        EXPECT_NE(error->find(c.problem), std::string::npos) << *error;
        t.step();
        EXPECT_NE(t.find("keeper"), nullptr);
        EXPECT_EQ(t.find("a"), nullptr);
    }
}

TEST_F(SceneLoad, CatalogueEntriesStayInsideTheScenesFolder) {
    std::ofstream(t.contentDir / "scenes" / "Good.json") << R"({ "objects": [ { "name": "keeper" } ] })";
    std::ofstream(t.contentDir / "scenes" / "catalogue.json") << R"({"first": "Good", "scenes": {
  "Good": "Good.json",
  "Zero": "/dev/zero",
  "Up": "../settings.json",
  "Odd": "a b.json",
  "Number": 7 } })";
    t.runtime->scenes().refreshCatalogue();
    LogCapture log;
    EXPECT_EQ(t.runtime->scenes().sceneNames(), std::vector<std::string>{"Good"});
    const std::string catalogue = t.contentDir.string() + "/scenes/catalogue.json";
    for (const char* refused : {":3:11: scene 'Zero': file refused: absolute path",
                                ":4:9: scene 'Up': file refused: climbs out with \"..\"",
                                ":5:10: scene 'Odd': file refused: characters outside [A-Za-z0-9_./-]",
                                ":6:13: scene 'Number': file refused: not a string"})
        EXPECT_TRUE(log.contains(catalogue + refused)) << refused;
    auto error = t.runtime->scenes().load("Zero");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("unknown scene 'Zero'"), std::string::npos);
}

TEST_F(SceneLoad, UnknownSceneNameIsNeverAPath) {
    auto error = t.runtime->scenes().load("../scenes/catalogue");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("unknown scene"), std::string::npos);
}

TEST_F(SceneLoad, BackgroundLoadSetsDoneAndReplacesTheScene) {
    ASSERT_TRUE(t.loadJson(
        R"({ "objects": [ { "name": "menu", "components": [ { "type": "Probe", "label": "menu" } ] } ] })",
        "Menu"));
    std::ofstream(t.contentDir / "scenes" / "Airport.json")
        << R"({ "objects": [ { "name": "airport", "components": [ { "type": "Probe", "label": "airport" } ] } ] })";
    std::ofstream(t.contentDir / "scenes" / "catalogue.json")
        << R"({"first":"Menu","scenes":{"Menu":"Menu.json","Airport":"Airport.json"}})";
    t.runtime->scenes().refreshCatalogue();
    auto load = t.runtime->scenes().loadAsync("Airport");
    int frames = 0;
    while (!load->isDone() && frames < 5000) {
        t.step(); // the menu keeps running while the file is parsed
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++frames;
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    t.step();
    EXPECT_EQ(t.find("menu"), nullptr);
    EXPECT_NE(t.find("airport"), nullptr);
    EXPECT_EQ(t.runtime->scene().name(), "Airport");
    const auto& j = Journal::lines();
    EXPECT_NE(std::find(j.begin(), j.end(), "menu.destroy"), j.end());
}

TEST_F(SceneLoad, ObjectsKeptAcrossLoadsSurvive) {
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "music" }, { "name": "menu" } ] })", "One"));
    t.runtime->keepAcrossLoads(*t.find("music"));
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "airport" } ] })", "Two"));
    EXPECT_NE(t.find("music"), nullptr);
    EXPECT_EQ(t.find("menu"), nullptr);
    EXPECT_NE(t.find("airport"), nullptr);
}
