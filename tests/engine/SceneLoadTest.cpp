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
        {"{ \"objects\": [ { \"name\": \"a\", \"components\": [\n { \"type\": \"MeshRenderer\", \"materials\": "
         "[ { \"decalLayer\": 9 } ] } ] } ] }",
         ":2:", "decalLayer: expected 0 to 3, found 9"},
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

namespace {

// Ten objects: a prefab instance with overrides, children of its own and references both ways.
constexpr const char* kGaugePrefab = R"({ "object": { "name": "Gauge", "components": [
    { "type": "Probe", "label": "gauge", "other": "Needle" } ],
    "children": [ { "name": "Needle", "components": [ { "type": "Probe", "label": "needle", "other": "/scripts" } ] } ] } })";
constexpr const char* kSlicedScene = R"({ "objects": [
    { "name": "scripts", "components": [ { "type": "Probe", "label": "scripts", "other": "Speed/Needle" } ] },
    { "prefab": "gauge", "name": "Speed", "position": [5, 0, 0], "set": { "Needle": { "Probe": { "count": 3 } } },
      "children": [ { "name": "Extra", "components": [ { "type": "Probe", "label": "extra", "other": "/scripts" } ] } ] },
    { "name": "row", "children": [ { "name": "r1" }, { "name": "r2" }, { "name": "r3" }, { "name": "r4" },
      { "name": "r5", "components": [ { "type": "Probe", "label": "r5", "count": 5 } ] } ] } ] })";

// Every object by path, with its probe's count and reference, in hierarchy order.
std::vector<std::string> describeScene(const Scene& scene) {
    std::vector<std::string> lines;
    scene.forEach([&](GameObject& o) {
        std::string path = o.name();
        for (GameObject* p = o.parent(); p; p = p->parent())
            path = p->name() + "/" + path;
        if (const auto* probe = o.getComponent<Probe>())
            path += " " + probe->label + " " + std::to_string(probe->count) + " -> " +
                    (probe->other ? probe->other->name() : "-");
        lines.push_back(path + " x" + std::to_string(o.transform().position().x));
        return true;
    });
    return lines;
}

bool journalHas(const std::string& prefix) {
    const auto& j = Journal::lines();
    return std::any_of(j.begin(), j.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

} // namespace

TEST_F(SceneLoad, BackgroundLoadIsBuiltInSlicesOutOfSightOfTheRunningScene) {
    std::vector<std::string> atOnce;
    {
        TestRuntime once;
        once.writePrefab("gauge", kGaugePrefab);
        ASSERT_TRUE(once.loadJson(kSlicedScene, "Airport"));
        atOnce = describeScene(once.runtime->scene());
    }
    ASSERT_EQ(atOnce.size(), 10u);
    for (bool onThread : {true, false}) {
        SCOPED_TRACE(onThread ? "parsed on a thread" : "parsed on the main thread");
        Journal::clear();
        TestRuntime r;
        r.writePrefab("gauge", kGaugePrefab);
        ASSERT_TRUE(r.loadJson(
            R"({ "objects": [ { "name": "menu", "components": [ { "type": "Probe", "label": "menu" } ] } ] })",
            "Menu"));
        r.writeScene("Airport", kSlicedScene);
        r.runtime->scenes().setParseOnThread(onThread);
        r.runtime->scenes().setObjectsPerFrame(3);
        auto load = r.runtime->scenes().loadAsync("Airport");
        int frames = 0;
        while (!load->isDone() && frames < 5000) {
            r.step();
            ++frames;
            // the menu runs on, and nothing of the airport shows before it is whole
            ASSERT_EQ(r.runtime->scene().name(), "Menu");
            ASSERT_NE(r.find("menu"), nullptr);
            ASSERT_EQ(r.find("scripts"), nullptr);
            ASSERT_FALSE(journalHas("gauge") || journalHas("needle") || journalHas("scripts")) << frames;
            ASSERT_FALSE(r.runtime->sceneReplacedThisFrame());
            if (!load->isDone()) {
                ASSERT_EQ(r.runtime->scenes().backgroundLoads(), std::vector<std::string>{"Airport"});
            }
            if (!load->isDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(load->isDone());
        EXPECT_FALSE(load->failed());
        if (onThread)
            EXPECT_GE(frames, 4) << "ten objects at three a frame";
        else
            EXPECT_EQ(frames, 5) << "a frame to parse, then ten objects at three a frame";
        EXPECT_TRUE(r.runtime->scenes().backgroundLoads().empty());
        r.step();
        EXPECT_EQ(r.runtime->scene().name(), "Airport");
        EXPECT_TRUE(r.runtime->sceneReplacedThisFrame()) << "the frame that put the airport in place";
        EXPECT_EQ(describeScene(r.runtime->scene()), atOnce) << "the same scene as a load at once";
        // the whole scene wakes before any of it starts
        const auto& j = Journal::lines();
        auto firstStart = std::find_if(j.begin(), j.end(),
                                       [](auto& l) { return l.ends_with(".start") && l != "menu.start"; });
        auto lastAwake = std::find_if(j.rbegin(), j.rend(), [](auto& l) { return l.ends_with(".awake"); });
        ASSERT_NE(firstStart, j.end());
        EXPECT_LT(lastAwake.base() - j.begin(), firstStart - j.begin() + 1);
        EXPECT_TRUE(journalHas("menu.destroy"));
        r.step();
        EXPECT_FALSE(r.runtime->sceneReplacedThisFrame());
    }
}

TEST_F(SceneLoad, BackgroundLoadThatFailsHalfwayLeavesTheSceneUntouched) {
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "menu" } ] })", "Menu"));
    t.writeScene("Broken",
                 R"({ "objects": [ { "name": "a", "components": [ { "type": "Probe", "label": "a" } ] },
        { "name": "b" }, { "name": "c" }, { "name": "d" },
        { "name": "e", "components": [ { "type": "Nope" } ] } ] })");
    t.runtime->scenes().setObjectsPerFrame(2);
    auto load = t.runtime->scenes().loadAsync("Broken");
    for (int frames = 0; !load->isDone() && frames < 5000; ++frames) {
        t.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    ASSERT_EQ(t.log.errorCount(), 1u);
    const std::string& error = t.log.lines().back().text;
    EXPECT_NE(error.find("Broken.json:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("unknown component type 'Nope'"), std::string::npos) << error;
    t.step();
    EXPECT_EQ(t.runtime->scene().name(), "Menu");
    EXPECT_NE(t.find("menu"), nullptr);
    EXPECT_EQ(t.find("a"), nullptr);
    EXPECT_FALSE(journalHas("a.")) << "components of a scene never completed never wake";
}

// The page downloads a scene's pictures and sounds before it is built: the load waits for them,
// the running scene goes on meanwhile, and data that cannot be had fails the load with one line.
TEST_F(SceneLoad, BackgroundLoadWaitsForTheScenesData) {
    using SceneData = engine::Platform::SceneData;
    for (SceneData outcome : {SceneData::Ready, SceneData::Failed}) {
        TestRuntime r;
        ASSERT_TRUE(r.loadJson(R"({ "objects": [ { "name": "menu" } ] })", "Menu"));
        r.writeScene("Airport", R"({ "objects": [ { "name": "airport" } ] })");
        r.runtime->scenes().setParseOnThread(false);
        r.platform.setSceneData(SceneData::Loading);
        auto load = r.runtime->scenes().loadAsync("Airport");
        for (int frame = 0; frame < 30; ++frame)
            r.step();
        EXPECT_FALSE(load->isDone()) << "built only once the data is in";
        EXPECT_NE(r.find("menu"), nullptr);
        r.platform.setSceneData(outcome);
        for (int frame = 0; frame < 5 && !load->isDone(); ++frame)
            r.step();
        ASSERT_TRUE(load->isDone());
        r.step();
        if (outcome == SceneData::Ready) {
            EXPECT_FALSE(load->failed());
            EXPECT_NE(r.find("airport"), nullptr);
            EXPECT_EQ(r.log.errorCount(), 0u);
        } else {
            EXPECT_TRUE(load->failed());
            EXPECT_NE(r.find("menu"), nullptr);
            ASSERT_EQ(r.log.errorCount(), 1u);
            EXPECT_NE(r.log.lines().back().text.find("scene 'Airport'"), std::string::npos);
        }
    }
}

TEST_F(SceneLoad, ObjectsKeptAcrossLoadsSurvive) {
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "music" }, { "name": "menu" } ] })", "One"));
    t.runtime->keepAcrossLoads(*t.find("music"));
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "airport" } ] })", "Two"));
    EXPECT_NE(t.find("music"), nullptr);
    EXPECT_EQ(t.find("menu"), nullptr);
    EXPECT_NE(t.find("airport"), nullptr);
}
