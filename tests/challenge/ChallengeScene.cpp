/*
 * Turns a scene description into JSON, loads it into a test runtime and steps that runtime while a
 * test steers it. challengeSceneJson assembles the objects; loadChallengeScene puts the HUD prefab
 * and settings in place first, because the scene refers to the prefab by name; Visit owns the
 * runtime and looks components up by object name whenever a test asks. Names such as "scripts",
 * "HUD" and "CameraRig" tie the JSON parts together and are repeated in Visit, so a rename has to
 * reach both.
 */
#include "challenge/ChallengeScene.h"

#include "challenge/GameManager.h"
#include "control/CameraControl.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "routes/DetectionManager.h"
#include "routes/ZoneRegistry.h"
#include "ui/TimerScript.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using nlohmann::json;

namespace {

json vec(const engine::Vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// A file that cannot be opened gives an empty string, not an exception.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Strings such as "HUD/Map" are scene paths and have to match the HUD prefab's tree and the object
// names given in challengeSceneJson.
json scripts(const ChallengeSceneSpec& setup) {
    // nlohmann reads a braced list of string-keyed pairs as an object, so json::array marks where
    // a list is meant.
    json components = json::array({
        {{"type", "AudioSource"}},
        {{"type", "AudioSource"}},
        {{"type", "AudioSource"}},
        {{"type", "Sounds"},
         {"sound_success", "sounds/success"},
         {"sound_whoops", "sounds/whoops"},
         {"sound_incursion", "sounds/incursion"},
         {"gap_1000", "sounds/gap_1000"}},
        {{"type", "DetectionManager"}},
        {{"type", "GameManager"},
         {"airport", setup.airport},
         {"textfield_instruction", "HUD/Instruction"},
         {"map_target", "HUD/Map/Picture/Marker"},
         {"map_target_large", "HUD/MapLarge/Picture/Marker"},
         {"map", "HUD/Map"},
         {"map_large", "HUD/MapLarge"},
         {"wasd_movement", "CameraRig"},
         {"camera_transform", "CameraRig"},
         {"zoomTargetPlane", "Aircraft"},
         {"text_gameComplete", "HUD/Game Complete/Summary"},
         {"text_missions", "HUD/text_missions"},
         {"text_taxiErrors", "HUD/text_taxiErrors"},
         {"text_incursions", "HUD/text_incursions"},
         {"QuitPopup", "HUD/QuitPopup"},
         {"joystick_instructions", "HUD/SteeringHint"}},
        {{"type", "Panel_supervisor"}},
        {{"type", "TimerScript"}, {"TimerText", "HUD/Clock"}},
    });
    json object = {{"name", "scripts"}, {"components", components}};
    // Without voice packs the "children" key is left out altogether; with them one child carries
    // Voice1 to Voice6.
    if (setup.voicePacks) {
        json packs = json::array();
        for (int n = 1; n <= 6; ++n)
            packs.push_back({{"type", "Voice" + std::to_string(n)}});
        object["children"] = json::array({{{"name", "voiceFiles"}, {"components", packs}}});
    }
    return object;
}

// The zones are bare triggers without a body, so the collider and kinematic body that meet them
// sit on the rig.
json cameraRig(const ChallengeSceneSpec& setup) {
    return {{"name", "CameraRig"},
            {"components", json::array({
                               {{"type", "Camera"}},
                               {{"type", "Rigidbody"}, {"isKinematic", true}},
                               {{"type", "BoxCollider"}, {"size", json::array({2, 2, 2})}},
                               {{"type", "CameraControl"},
                                {"moveSpeed", setup.moveSpeed},
                                {"rotationSpeed", setup.rotationSpeed},
                                {"camera", "CameraRig"},
                                {"centreOfAirport", "AirportCentre"},
                                {"maxDistance", setup.maxDistance},
                                {"headingIndicator", "HUD/HeadingIndicator"}},
                               {{"type", "OrbitApproachAndDelete"},
                                {"target", "Aircraft"},
                                {"orbitSpeed", setup.orbitSpeed},
                                {"approachSpeed", setup.approachSpeed}},
                           })},
            {"children",
             json::array({{{"name", "Main Camera"}, {"components", json::array({{{"type", "Camera"}}})}}})}};
}

// The object name and the display name may differ: "runway 35-17" is the object, "17-35" the name
// its DetectionZone carries.
json zone(const ZoneSpec& z) {
    return {{"name", z.object},
            {"position", vec(z.centre)},
            {"components", json::array({
                               {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(z.size)}},
                               {{"type", "DetectionZone"}, {"name", z.display}, {"detectionType", z.type}},
                           })}};
}

} // namespace

// Read as full widths, the sizes make the boxes meet edge to edge along x: "alpha 3" spans 33855
// to 33815, "alpha 5" 33815 to 33785, and so on down to 33645 at the end of "finish 2". Moving or
// resizing one opens a gap or an overlap with its neighbour.
std::vector<ZoneSpec> cybwLineZones() {
    return {
        {"alpha 3", "Alpha 3", "Taxiway", {33835, 2, 2127}, {40, 6, 40}},
        {"alpha 5", "Alpha 5", "Taxiway", {33800, 2, 2127}, {30, 6, 40}},
        {"runway 35-17", "17-35", "Runway", {33770, 2, 2127}, {30, 6, 40}},
        {"alpha 4", "Alpha 4", "Taxiway", {33740, 2, 2127}, {30, 6, 40}},
        {"finish 1", "finish 1", "Finish", {33715, 2, 2127}, {20, 6, 40}},
        {"alpha 6", "Alpha 6", "Taxiway", {33685, 2, 2127}, {40, 6, 40}},
        {"finish 2", "finish 2", "Finish", {33655, 2, 2127}, {20, 6, 40}},
    };
}

std::string challengeSceneJson(const ChallengeSceneSpec& setup) {
    json objects = json::array({
        scripts(setup),
        {{"prefab", "airport-hud"}, {"name", "HUD"}},
        cameraRig(setup),
        {{"name", "Aircraft"}},
        {{"name", "AirportCentre"}, {"position", vec(setup.centre)}},
    });
    // Names the caller has placed, so that the filler below does not create a second object with
    // the same name.
    std::set<std::string> given;
    for (const ZoneSpec& z : setup.zones) {
        objects.push_back(zone(z));
        given.insert(z.object);
    }
    // The rest of the airport's zones, far below the ground, so that the registry is complete.
    float depth = -1000;
    for (const std::string& name : zoneRegistryNames(setup.airport))
        if (setup.completeRegistry && !given.count(name)) {
            // rfind with position 0 tests the start of the name: "finish 1" becomes a Finish,
            // while "alpha 3" matches neither prefix and becomes a Taxiway.
            const char* type = name.rfind("runway", 0) == 0   ? "Runway"
                               : name.rfind("finish", 0) == 0 ? "Finish"
                                                              : "Taxiway";
            // The depth drops by 10 before use, so fillers lie at -1010, -1020 and so on; being 1
            // high, they do not touch each other or the driven strip.
            objects.push_back(zone({name, name, type, {0, depth -= 10, 0}, {1, 1, 1}}));
        }
    return json{{"objects", objects}}.dump(1);
}

bool loadChallengeScene(TestRuntime& t, const ChallengeSceneSpec& setup) {
    const std::filesystem::path content = repositoryContentDir();
    t.writePrefab("airport-hud", readFile(content / "prefabs" / "airport-hud.json"));
    // copy_file throws if the source is missing; overwrite_existing lets it replace a settings
    // file already in the content folder.
    if (!setup.keepSettings)
        std::filesystem::copy_file(content / "settings.json", t.contentDir / "settings.json",
                                   std::filesystem::copy_options::overwrite_existing);
    if (!t.loadJson(R"({"objects": [{"name": "MenuMarker"}]})", "Menu"))
        return false;
    return t.loadJson(challengeSceneJson(setup), "Airport");
}

// --- Visit --------------------------------------------------------------------------------------

ChallengeSceneSpec Visit::lineSpec() {
    ChallengeSceneSpec setup;
    setup.zones = cybwLineZones();
    return setup;
}

// The runtime is created and loaded in one go, so a test that writes its own settings.json first
// uses loadChallengeScene with its own TestRuntime.
Visit::Visit(const ChallengeSceneSpec& setup) {
    loadChallengeScene(t, setup);
}

namespace {
// Throwing here makes a missing component fail the test with the object's name instead of
// dereferencing null. The runtime keeps ownership.
template <class T>
T& the(const TestRuntime& t, const std::string& object) {
    T* component = t.component<T>(object);
    if (!component)
        throw std::runtime_error("the test scene has no " + object);
    return *component;
}
} // namespace

GameManager& Visit::game() const {
    return the<GameManager>(t, "scripts");
}
DetectionManager& Visit::route() const {
    return the<DetectionManager>(t, "scripts");
}
TimerScript& Visit::timer() const {
    return the<TimerScript>(t, "scripts");
}
CameraControl& Visit::driving() const {
    return the<CameraControl>(t, "CameraRig");
}
OrbitApproachAndDelete& Visit::orbit() const {
    return the<OrbitApproachAndDelete>(t, "CameraRig");
}
engine::Transform& Visit::rig() const {
    return t.find("CameraRig")->transform();
}

// The path is relative to the HUD, so "Map" finds "HUD/Map"; an object without a RectTransform
// counts as missing too.
engine::RectTransform& Visit::rect(const std::string& path) const {
    engine::GameObject* object = t.runtime->scene().findPath("HUD/" + path);
    if (!object || !object->getComponent<engine::RectTransform>())
        throw std::runtime_error("the HUD has no rectangle " + path);
    return *object->getComponent<engine::RectTransform>();
}

std::string Visit::text(const std::string& path) const {
    engine::GameObject* object = t.runtime->scene().findPath("HUD/" + path);
    if (!object || !object->getComponent<engine::Text>())
        throw std::runtime_error("the HUD has no label " + path);
    return object->getComponent<engine::Text>()->text;
}

double Visit::now() const {
    return t.runtime->clock().time();
}

// The condition is tested before the time, so one that already holds costs no frame, and one that
// comes true on the last step still counts. With 0 seconds it is tested once and nothing is
// stepped. The loop relies on step advancing the game clock.
bool Visit::runUntil(const std::function<bool()>& done, float seconds) {
    const double end = now() + seconds;
    while (!done()) {
        if (now() >= end)
            return false;
        t.step();
    }
    return true;
}

bool Visit::flyIn() {
    return runUntil([&] { return orbit().isTargetReached; }, 20);
}

void Visit::keys(float vertical, float horizontal) {
    t.runtime->input().setAxis("Vertical", vertical);
    t.runtime->input().setAxis("Horizontal", horizontal);
}

// Presses forward without steering, so the rig must already face west, towards smaller x;
// otherwise the time runs out and the result is false.
bool Visit::driveWestTo(float x, float seconds) {
    keys(1);
    const bool reached = runUntil([&] { return rig().position().x < x; }, seconds);
    // Released after a timeout as well, so that later steps do not keep driving.
    keys(0);
    return reached;
}
