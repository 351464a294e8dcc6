#include "app/SceneLayoutCheck.h"

#include "app/CheckGeometry.h"
#include "app/GameComponents.h"
#include "engine/core/Files.h"
#include "engine/core/JsonLocate.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "platform/headless/HeadlessPlatform.h"
#include "routes/DetectionZone.h"
#include "routes/StopBar.h"
#include "scenery/PathFollower.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

using airport::AirportLayout;
using airport::LayoutZone;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The scene file writes numbers to three decimals.
constexpr float kNear = 0.05f;  // units
constexpr float kTurned = 0.1f; // degrees

std::string number(float value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

Vec2 ground(Vec3 p) {
    return {p.x, p.z};
}

// A heading as the messages show it, from 0 up to 360.
float compass(Vec2 direction) {
    return std::fmod(headingOf(direction) + 360.0f, 360.0f);
}

// Degrees between two headings of a box, which a half turn leaves the same.
float boxTurn(float a, float b) {
    return std::min(angleBetween(a, b), angleBetween(a, b + 180));
}

// The scene as the game loads it, and its file for the positions of the messages.
class LoadedScene {
public:
    LoadedScene(const std::filesystem::path& contentDir, const std::filesystem::path& assetDir,
                const std::string& name)
        : runtime_(platform_, {contentDir, assetDir}) {
        registerGameComponents(engine::Registry::global());
        engine::LogCapture quiet; // the scene check says what does not load
        const auto file = runtime_.scenes().sceneFile(name);
        if (!file || runtime_.scenes().load(name))
            return;
        runtime_.step(1.0f / 60.0f); // the scene loaded takes the place of none
        file_ = file->string();
        text_ = engine::readFile(*file).value_or("");
        try {
            json_ = engine::parseJsonText(text_, file_);
        } catch (const engine::JsonTextError&) {
            // it loaded a moment ago; a file changed since is shown from its start
        }
        loaded_ = true;
    }

    bool loaded() const { return loaded_; }
    const engine::Scene& scene() const { return runtime_.scene(); }

    // "<file>:<line>:<column>: <problem>", at the object of that name in the file.
    std::string at(const std::string& object, const std::string& problem) const {
        return engine::messageAt(
            file_, text_, pointerOf(json_.value("objects", nlohmann::json()), "/objects", object), problem);
    }

    // The objects of that name, in hierarchy order.
    std::vector<GameObject*> named(const std::string& name) const {
        std::vector<GameObject*> found;
        scene().forEach([&](GameObject& o) {
            if (o.name() == name)
                found.push_back(&o);
            return true;
        });
        return found;
    }

private:
    static std::string pointerOf(const nlohmann::json& objects, const std::string& at,
                                 const std::string& name) {
        if (!objects.is_array())
            return {};
        for (size_t i = 0; i < objects.size(); ++i) {
            const std::string here = at + "/" + std::to_string(i);
            if (objects[i].is_object() && objects[i].value("name", nlohmann::json()) == name)
                return here;
            if (objects[i].is_object())
                if (auto inner =
                        pointerOf(objects[i].value("children", nlohmann::json()), here + "/children", name);
                    !inner.empty())
                    return inner;
        }
        return {};
    }

    engine::HeadlessPlatform platform_;
    mutable engine::Runtime runtime_; // asked for its scene, which the check only reads
    std::string file_, text_;
    nlohmann::json json_;
    bool loaded_ = false;
};

// What differs between the scene's trigger zone and the layout's, or nothing.
std::optional<std::string> zoneDifference(const GameObject& object, const LayoutZone& zone, Vec2 band) {
    const auto* detection = object.getComponent<DetectionZone>();
    if (detection->name != zone.display)
        return "its display name is \"" + detection->name + "\", the layout's \"" + zone.display + "\"";
    if (detectionTypeName(detection->detectionType) != zone.kind)
        return std::string("it is a ") + detectionTypeName(detection->detectionType) +
               " zone, the layout's a " + zone.kind;
    if (!object.activeInHierarchy() || !detection->enabled())
        return std::string("it is switched off");
    const auto* collider = object.getComponent<engine::BoxCollider>();
    if (!collider)
        return std::string("it has no box collider");
    if (!collider->isTrigger || !collider->enabled())
        return std::string("its box collider is not a trigger that is switched on");
    const engine::OrientedBox box = collider->worldShape().box;
    if (box.half.x <= 0 || box.half.y <= 0 || box.half.z <= 0)
        return std::string("its box has no size");
    if (glm::distance(ground(box.center), zone.box.centre) > kNear)
        return "its box is centred at " + where(ground(box.center)) + ", the layout's at " +
               where(zone.box.centre);
    if (std::abs(box.axes[1].y) < std::cos(glm::radians(kTurned)))
        return std::string("its box is tilted");
    const float heading = compass(ground(box.axes[2]));
    if (boxTurn(heading, zone.box.heading) > kTurned)
        return "its box is turned to " + number(heading) + ", the layout's to " + number(zone.box.heading);
    if (std::abs(2 * box.half.z - zone.box.length) > kNear ||
        std::abs(2 * box.half.x - zone.box.width) > kNear)
        return "its box is " + number(2 * box.half.z) + " long and " + number(2 * box.half.x) +
               " wide, the layout's " + number(zone.box.length) + " and " + number(zone.box.width);
    const Vec2 reach{box.center.y - box.half.y, box.center.y + box.half.y};
    if (glm::distance(reach, band) > kNear)
        return "its box reaches from " + number(reach.x) + " to " + number(reach.y) +
               " in height, the layout's zone band from " + number(band.x) + " to " + number(band.y);
    return std::nullopt;
}

void checkZones(const LoadedScene& scene, const AirportLayout& layout, std::vector<std::string>& failures) {
    std::map<std::string, std::vector<GameObject*>> inScene;
    for (GameObject* o : scene.scene().objectsWith<DetectionZone>())
        inScene[o->name()].push_back(o);
    for (const LayoutZone& zone : layout.zones) {
        const std::string what = layout.airport + " zone \"" + zone.object + "\": ";
        const auto it = inScene.find(zone.object);
        if (it == inScene.end())
            failures.push_back(scene.at(zone.object, what + "the scene has no trigger zone of that name"));
        else if (it->second.size() > 1)
            failures.push_back(scene.at(zone.object, what + "the scene has it " +
                                                         std::to_string(it->second.size()) + " times"));
        else if (auto difference = zoneDifference(*it->second.front(), zone, layout.zoneBand))
            failures.push_back(scene.at(zone.object, what + *difference));
    }
    for (const auto& entry : inScene) { // (no binding: the page's clang 14 lets no lambda capture one)
        const std::string& name = entry.first;
        if (std::none_of(layout.zones.begin(), layout.zones.end(),
                         [&](const LayoutZone& z) { return z.object == name; }))
            failures.push_back(scene.at(name, layout.airport + " zone \"" + name +
                                                  "\": in the scene but not in the layout"));
    }
}

// Something the layout places: the scene object's name and the group it stands in, where it
// stands and the way it faces (none: any way).
struct Placed {
    std::string name;
    const char* group;
    Vec2 at;
    std::optional<float> heading;
};

std::vector<Placed> placedBy(const AirportLayout& layout) {
    std::vector<Placed> placed;
    for (size_t i = 0; i < layout.runways.size(); ++i) {
        const auto& r = layout.runways[i];
        placed.push_back({"pavement runway " + (r.name.empty() ? std::to_string(i) : r.name), "Pavement",
                          (r.ends[0] + r.ends[1]) * 0.5f, compass(r.ends[1] - r.ends[0])});
    }
    for (size_t i = 0; i < layout.buildings.size(); ++i) {
        const auto& b = layout.buildings[i];
        const std::string name =
            b.name.empty() ? std::string(airport::buildingKindName(b.kind)) + " " + std::to_string(i + 1)
                           : b.name;
        // a tower is the same seen from every side
        placed.push_back({name, "Buildings", b.at,
                          b.kind == airport::BuildingKind::Tower ? std::nullopt : std::optional(b.heading)});
    }
    for (size_t i = 0; i < layout.parkedAircraft.size(); ++i)
        placed.push_back({"parked aircraft " + std::to_string(i + 1), "Buildings",
                          layout.parkedAircraft[i].at, layout.parkedAircraft[i].heading});
    for (size_t i = 0; i < layout.windsocks.size(); ++i)
        placed.push_back({"windsock " + std::to_string(i + 1), "Buildings", layout.windsocks[i].at,
                          layout.windsocks[i].heading});
    for (const auto& road : layout.serviceRoads)
        for (size_t k = 0; k + 1 < road.centreline.size(); ++k) {
            const Vec2 a = road.centreline[k], b = road.centreline[k + 1];
            placed.push_back(
                {road.name + " " + std::to_string(k), "Traffic", (a + b) * 0.5f, compass(b - a)});
        }
    return placed;
}

// What differs between where the object stands and where the layout places it, or nothing.
std::optional<std::string> placementDifference(const GameObject& object, const Placed& placed) {
    const Vec2 at = ground(object.transform().position());
    if (glm::distance(at, placed.at) > kNear)
        return "it stands at " + where(at) + ", the layout's at " + where(placed.at);
    const float heading = compass(ground(object.transform().forward()));
    if (placed.heading && angleBetween(heading, *placed.heading) > kTurned)
        return "it faces " + number(heading) + ", the layout's " + number(*placed.heading);
    return std::nullopt;
}

// A wig-wag is named by the holding position nearest to it, which the layout does not say: it is
// found by where it stands and the way it faces.
void checkWigwag(const LoadedScene& scene, const std::vector<GameObject*>& wigwags, const Placed& light,
                 const std::string& airport, std::vector<std::string>& failures) {
    const bool standing = std::any_of(wigwags.begin(), wigwags.end(),
                                      [&](const GameObject* o) { return !placementDifference(*o, light); });
    if (!standing)
        failures.push_back(scene.at(light.group, airport + " wig-wag at " + where(light.at) +
                                                     ": the scene has none there facing " +
                                                     number(*light.heading)));
}

void checkPlacements(const LoadedScene& scene, const AirportLayout& layout,
                     std::vector<std::string>& failures) {
    std::vector<GameObject*> wigwags;
    scene.scene().forEach([&](GameObject& o) {
        if (o.name().starts_with("wigwag "))
            wigwags.push_back(&o);
        return true;
    });
    for (const auto& light : layout.guardLights)
        checkWigwag(scene, wigwags, {"", "Wig-wags", light.at, light.heading}, layout.airport, failures);
    for (const Placed& placed : placedBy(layout)) {
        const std::string what = layout.airport + " \"" + placed.name + "\": ";
        const auto found = scene.named(placed.name);
        if (found.empty())
            failures.push_back(
                scene.at(placed.group, what + "the layout places it, the scene has no object of that name"));
        else if (auto difference = placementDifference(*found.front(), placed))
            failures.push_back(scene.at(placed.name, what + *difference));
    }
    const auto counted = [&](size_t inScene, size_t inLayout, const char* group, const std::string& what,
                             const std::string& ofLayout) {
        if (inScene != inLayout)
            failures.push_back(scene.at(group, layout.airport + ": the scene has " + std::to_string(inScene) +
                                                   " " + what + ", the layout " + std::to_string(inLayout) +
                                                   ofLayout));
    };
    counted(scene.scene().objectsWith<scenery::PathFollower>().size(), layout.vehicles.size(), "Traffic",
            "vehicles", "");
    counted(scene.scene().objectsWith<StopBar>().size(), layout.holdShortLines.size(), "Stop bars",
            "stop bars", " holding positions");
}

} // namespace

std::vector<std::string> checkSceneAgainstLayout(const std::filesystem::path& contentDir,
                                                 const std::filesystem::path& assetDir,
                                                 const AirportLayout& layout) {
    std::vector<std::string> failures;
    const LoadedScene scene(contentDir, assetDir, layout.airport);
    if (!scene.loaded())
        return failures; // the scene check says why
    checkZones(scene, layout, failures);
    checkPlacements(scene, layout, failures);
    return failures;
}
