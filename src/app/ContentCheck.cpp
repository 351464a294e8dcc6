#include "app/ContentCheck.h"

#include "app/CheckGeometry.h"
#include "app/GameComponents.h"
#include "app/HoldShortCheck.h"
#include "app/LayoutPlanner.h"
#include "app/SceneLayoutCheck.h"
#include "app/SceneryCheck.h"
#include "app/TaxiwayNameCheck.h"
#include "challenge/ChallengeScripts.h"
#include "challenge/GameManager.h"
#include "engine/core/Files.h"
#include "engine/core/JsonLocate.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "routes/RouteTables.h"
#include "routes/ZoneRegistry.h"
#include "ui/AppSettings.h"
#include "ui/StoreLinks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

using engine::Vec2;

namespace {

std::string expectedKind(const std::string& name) {
    if (name.rfind("runway", 0) == 0)
        return "Runway";
    if (name.rfind("finish", 0) == 0)
        return "Finish";
    return "Taxiway";
}

float headingTowards(Vec2 from, Vec2 to) {
    return headingOf(to - from);
}

// The camera rig (content/prefabs/camera-rig.json): its collider's height and where the fly-in ends.
constexpr float kRigColliderHalfHeight = 0.5f;
constexpr float kFlyInEndDistance = 20;   // deleteDistance of the fly-in
constexpr float kHeightAboveAircraft = 3; // where the fly-in puts the viewpoint

// Where a scene file gives the flow controller its airport: the "airport" field of a GameManager
// component, or of a GameManager in a prefab's "set"; empty when it gives none.
std::string airportFieldPointer(const nlohmann::json& j, const std::string& pointer) {
    if (j.is_object()) {
        if (j.value("type", "") == "GameManager" && j.contains("airport"))
            return pointer + "/airport";
        if (auto it = j.find("GameManager"); it != j.end() && it->is_object() && it->contains("airport"))
            return pointer + "/GameManager/airport";
        for (auto& [key, value] : j.items())
            if (auto found = airportFieldPointer(value, pointer + "/" + engine::escapeJsonPointer(key));
                !found.empty())
                return found;
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            if (auto found = airportFieldPointer(j[i], pointer + "/" + std::to_string(i)); !found.empty())
                return found;
    }
    return {};
}

// An airport scene, started: its flow controller on "scripts" must play that airport, or the
// visit runs without scripts, routes or scores.
std::optional<std::string> airportSceneProblem(engine::Runtime& runtime, const std::string& code) {
    engine::GameObject* scripts = runtime.scene().find("scripts");
    const GameManager* game = scripts ? scripts->getComponent<GameManager>() : nullptr;
    if (game && game->airport == code)
        return std::nullopt;
    const auto file = runtime.scenes().sceneFile(code);
    const std::optional<std::string> text = file ? engine::readFile(*file) : std::nullopt;
    if (!text)
        return "cannot read the scene file";
    const std::string problem =
        game ? "the flow controller plays airport \"" + game->airport + "\", not \"" + code + "\""
             : "no flow controller (GameManager) on an object \"scripts\"";
    std::string pointer;
    try {
        pointer = airportFieldPointer(engine::parseJsonText(*text, file->string()), "");
    } catch (const engine::JsonTextError&) {
        // it loaded a moment ago; a file changed since is shown from its start
    }
    return engine::messageAt(file->string(), *text, pointer, problem);
}

// The HUD moves its map markers by formulas compiled into the flow controller; the map pictures
// are drawn from the layout's transforms. Both must put every point in the same place.
void checkMaps(const airport::AirportLayout& layout, const std::string& airport,
               std::vector<std::string>& failures) {
    const Vec2 centre = layout.centre.value_or(Vec2(0, 0));
    for (Vec2 offset : {Vec2(0, 0), Vec2(-500, -500), Vec2(500, 500)}) {
        const Vec2 p = centre + offset;
        Vec2 small, large;
        if (!GameManager::markerPositions(airport, p.x, p.y, small, large))
            return;
        for (auto [name, map, marker] :
             {std::tuple{"small", &layout.smallMap, small}, {"large", &layout.largeMap, large}}) {
            const Vec2 drawn = (p - map->origin) / map->unitsPerPixel;
            if (glm::distance(drawn, marker) > 0.5f) {
                failures.push_back(airport + " map." + name + ": the picture shows " + where(p) + " at " +
                                   where(drawn) + ", the marker goes to " + where(marker));
                return;
            }
        }
    }
}

// What the rules of one airport look at, and the failures they find.
struct AirportCheck {
    const std::filesystem::path& contentDir;
    const std::filesystem::path& assetDir;
    const std::string& airport;
    const LayoutPlanner& planner;
    std::map<std::string, std::vector<const airport::LayoutZone*>, std::less<>> byName;
    std::vector<PlannedWay> ways; // each challenge's, planned by the level rule
    std::vector<std::string> failures;

    const std::vector<const airport::LayoutZone*>& named(std::string_view name) const {
        static const std::vector<const airport::LayoutZone*> none;
        const auto it = byName.find(name);
        return it == byName.end() ? none : it->second;
    }
    const airport::LayoutZone* zone(std::string_view name) const {
        return named(name).empty() ? nullptr : named(name).front();
    }
    void add(const std::vector<std::string>& more) {
        failures.insert(failures.end(), more.begin(), more.end());
    }
};

// Each name of the zone registry is a zone of the layout, once, of the kind its name says.
void registryZonesInTheLayout(AirportCheck& c) {
    for (const std::string& name : zoneRegistryNames(c.airport)) {
        const auto& found = c.named(name);
        if (found.empty())
            c.failures.push_back(c.airport + " zone \"" + name + "\": missing from the layout");
        else if (found.size() > 1)
            c.failures.push_back(c.airport + " zone \"" + name + "\": appears " +
                                 std::to_string(found.size()) + " times");
        else if (const std::string kind = found.front()->kind;
                 kind != expectedKind(name) &&
                 !(kind == "FinishWithNoStop" && expectedKind(name) == "Finish"))
            c.failures.push_back(c.airport + " zone \"" + name + "\": is a " + kind + ", expected a " +
                                 expectedKind(name));
    }
}

void finishZonesApart(AirportCheck& c) {
    std::vector<const airport::LayoutZone*> finishes;
    for (const auto& z : c.planner.zones())
        if (z.kind == "Finish" || z.kind == "FinishWithNoStop")
            finishes.push_back(&z);
    for (size_t i = 0; i < finishes.size(); ++i)
        for (size_t k = i + 1; k < finishes.size(); ++k)
            if (boxesOverlap(finishes[i]->box, finishes[k]->box))
                c.failures.push_back(c.airport + " zones \"" + finishes[i]->object + "\" and \"" +
                                     finishes[k]->object + "\": finish zones overlap");
}

// A challenge's start pose: the fly-in ends above every zone, the driven collider lands inside the
// zones' height band, the nose in a zone of the route (or between zones), touching none the route
// forbids.
void checkStartPose(AirportCheck& c, const std::string& at, const Route& route, const ChallengeScript& script,
                    Vec2 standing, float facing) {
    // the zones judge the nose, ahead of the viewpoint
    const Vec2 nose = standing + airport::headingDirection(facing) * LayoutPlanner::kNoseAhead;
    // the fly-in closes in along the line from the camera to the aircraft: its last frame before
    // the jump must pass above every zone, and the collider after the jump must lie inside them
    const engine::Vec3 toAircraft = script.pose->aircraft - script.pose->camera;
    const float rise = -toAircraft.y / glm::length(toAircraft);
    const float lowest = script.pose->aircraft.y + rise * kFlyInEndDistance - kRigColliderHalfHeight;
    const float landed = script.pose->aircraft.y + kHeightAboveAircraft;
    const Vec2 band = c.planner.zoneBand();
    if (lowest <= band.y)
        c.failures.push_back(at + ": the fly-in comes down to " + std::to_string(lowest) +
                             " above the ground, inside the zones' height band (top " +
                             std::to_string(band.y) + ")");
    if (landed - kRigColliderHalfHeight < band.x || landed + kRigColliderHalfHeight > band.y + 1e-3f)
        c.failures.push_back(at + ": the driven collider (" + std::to_string(landed) +
                             " above the ground) is not inside the zones' height band");
    bool onRoute = false;
    for (auto name : route.allowed)
        if (const airport::LayoutZone* z = c.zone(name); z && boxDistance(z->box, nose) == 0)
            onRoute = true;
    // a start shared by two challenges with different routes (CYYJ levels 9 and 11) may stand
    // between zones instead, so that it enters the right one as it sets off
    bool inAnyZone = false;
    for (const auto& z : c.planner.zones())
        inAnyZone = inAnyZone || boxDistance(z.box, nose) == 0;
    if (!onRoute && inAnyZone)
        c.failures.push_back(at + ": the nose at the start " + where(nose) +
                             " lies in a zone that is not on its route");
    for (const auto& z : c.planner.zones()) {
        const bool judged = z.kind == "Taxiway" || z.kind == "Runway";
        const bool allowed =
            std::find(route.allowed.begin(), route.allowed.end(), z.object) != route.allowed.end();
        if (judged && !allowed && boxDistance(z.box, nose) <= LayoutPlanner::kClearance)
            c.failures.push_back(at + " zone \"" + z.object + "\": the nose at the start " + where(nose) +
                                 " touches it, but the route does not allow it");
    }
}

// Every level: its route's zones and finish are in the layout, its start pose is sound, a clean
// way leads from the start along the centre lines to the finish, and the aircraft faces along it.
void levelsHaveACleanWay(AirportCheck& c) {
    Vec2 standing{0, 0};
    std::optional<float> facing; // the heading the aircraft stands at, when known
    for (int level = 1; level <= 20; ++level) {
        const std::string at = c.airport + " level " + std::to_string(level);
        const Route* route = routeOf(c.airport, level);
        const ChallengeScript* script = challengeScript(c.airport, level);
        if (!route || !script) {
            c.failures.push_back(at + ": no route or script");
            continue;
        }
        bool complete = true;
        for (auto name : route->allowed)
            if (!c.zone(name)) {
                c.failures.push_back(at + " zone \"" + std::string(name) +
                                     "\": on the route but not in the layout");
                complete = false;
            }
        const airport::LayoutZone* finish = c.zone(route->finish);
        if (!finish) {
            c.failures.push_back(at + " zone \"" + std::string(route->finish) +
                                 "\": the finish is not in the layout");
            continue;
        }
        if (script->pose) {
            standing = {script->pose->aircraft.x, script->pose->aircraft.z};
            facing = script->pose->heading;
            checkStartPose(c, at, *route, *script, standing, *facing);
        }
        const auto path = complete ? c.planner.plan(c.airport, level, standing, facing) : std::vector<Vec2>{};
        c.ways.push_back({level, standing, path});
        if (path.empty()) {
            c.failures.push_back(at + " zone \"" + std::string(route->finish) + "\": no clean way from " +
                                 where(standing) + " along the centre lines");
        } else if (script->pose) {
            // the aircraft must face the way the clearance leads on
            for (Vec2 p : path)
                if (glm::distance(p, standing) > 5) {
                    const float wanted = headingTowards(standing, p);
                    if (angleBetween(wanted, script->pose->heading) > 60)
                        c.failures.push_back(
                            at + ": the start heading " + std::to_string(script->pose->heading) +
                            " does not point along the route (" + std::to_string(wanted) + ")");
                    break;
                }
        }
        // the next challenge starts where this one stopped, facing the way it arrived
        if (path.size() >= 2 || (path.size() == 1 && glm::distance(path.back(), standing) > 1e-3f)) {
            const Vec2 last = path.back(), before = path.size() >= 2 ? path[path.size() - 2] : standing;
            facing = headingTowards(before, last);
        } else {
            facing.reset();
        }
        standing = path.empty() ? finish->box.centre : path.back();
    }
}

void mapsAgreeWithTheMarkers(AirportCheck& c) {
    checkMaps(c.planner.layout(), c.airport, c.failures);
}

// After levelsHaveACleanWay: the scenery is checked against the ways the challenges take.
void sceneryStandsClear(AirportCheck& c) {
    c.add(checkScenery(c.planner, c.airport, c.ways));
}

void holdingPositionsMarked(AirportCheck& c) {
    c.add(checkHoldShort(c.planner, c.airport));
}

// The clearances and the signs call the taxiways by the same designators.
void taxiwaysNamedAlike(AirportCheck& c) {
    c.add(checkTaxiwayNames(c.planner.layout(), c.airport));
}

void sceneMatchesTheLayout(AirportCheck& c) {
    c.add(checkSceneAgainstLayout(c.contentDir, c.assetDir, c.planner.layout()));
}

// The rules, in order: a rule may use what an earlier one found.
using AirportRule = void (*)(AirportCheck&);
constexpr AirportRule kAirportRules[] = {
    registryZonesInTheLayout, finishZonesApart,       levelsHaveACleanWay, mapsAgreeWithTheMarkers,
    sceneryStandsClear,       holdingPositionsMarked, taxiwaysNamedAlike,  sceneMatchesTheLayout,
};

} // namespace

std::vector<std::string> checkAirport(const std::filesystem::path& contentDir,
                                      const std::filesystem::path& assetDir, const std::string& airport) {
    std::string error;
    auto planner = LayoutPlanner::load(contentDir / "airports" / (airport + ".json"), error);
    if (!planner)
        return {airport + ": " + error};
    AirportCheck check{contentDir, assetDir, airport, *planner, {}, {}, {}};
    for (const auto& z : planner->zones())
        check.byName[z.object].push_back(&z);
    for (AirportRule rule : kAirportRules)
        rule(check);
    return check.failures;
}

std::vector<std::string> checkSettings(const std::filesystem::path& contentDir) {
    std::vector<std::string> failures;
    engine::LogCapture log;
    const AppSettings& settings = appSettings(contentDir);
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error)
            failures.push_back(line.text);
    if (!failures.empty())
        return failures;
    const std::filesystem::path file = contentDir / "settings.json";
    const std::string text = engine::readFile(file).value_or("");
    if (!isStorePackageId(settings.androidAppId))
        failures.push_back(
            engine::messageAt(file.string(), text, "/androidAppId",
                              "androidAppId: \"" + settings.androidAppId + "\" is not a store package id"));
    std::string problem;
    if (promotedAppPage(settings.promotedAppLink, problem).empty())
        failures.push_back(
            engine::messageAt(file.string(), text, "/promotedAppLink", "promotedAppLink: " + problem));
    return failures;
}

std::vector<std::string> checkScenes(const std::filesystem::path& contentDir,
                                     const std::filesystem::path& assetDir) {
    registerGameComponents(engine::Registry::global());
    std::vector<std::string> failures;
    engine::HeadlessPlatform platform;
    engine::Runtime runtime(platform, {contentDir, assetDir});
    std::vector<std::string> names;
    {
        engine::LogCapture log; // what the catalogue refuses
        names = runtime.scenes().sceneNames();
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error)
                failures.push_back(line.text);
    }
    for (const std::string& name : names) {
        engine::LogCapture log;
        if (auto error = runtime.scenes().load(name)) {
            failures.push_back("scene " + name + ": " + *error);
            continue;
        }
        runtime.step(1.0 / 60.0); // creation and start-up: every lookup by name runs here
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error)
                failures.push_back("scene " + name + ": " + line.text);
        if (std::find(kAirportCodes.begin(), kAirportCodes.end(), name) != kAirportCodes.end())
            if (auto problem = airportSceneProblem(runtime, name))
                failures.push_back("scene " + name + ": " + *problem);
    }
    for (const char* code : kAirportCodes)
        if (!runtime.scenes().hasScene(code))
            failures.push_back(std::string("scene ") + code + ": not in the scene catalogue");
    return failures;
}
