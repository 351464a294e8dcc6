// The real content, broken on purpose one way at a time in a private copy: deleted and renamed
// entries, wrong types, empty and null values, huge numbers, truncated files, invalid UTF-8, deep
// nesting. Each copy goes through `holdshort --check-content` and a short headless run of what the
// change touches (the airport scene, or the autopilot that plans on the layout). Nothing may
// crash or hang; a plainly broken file is refused with exit 2, naming the file, line and column;
// a broken agreement between files is reported with exit 2, naming what disagrees.
#include "support/ContentCopy.h"
#include "support/RunCommand.h"
#include "support/TestRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

#ifdef HOLDSHORT_HAVE_SPEECH_DATA
#include "SpeechData.h"
#endif

namespace {

using Json = nlohmann::json;

enum class Verdict {
    Refused,  // exit 2, the message names the file, line and column
    Reported, // exit 2, the message names what disagrees
    Clean,    // exit 0: odd, but nothing is wrong
};

struct Mutation {
    const char* name;
    const char* file; // in the content tree
    std::function<std::string(std::string)> change;
    Verdict verdict;
    const char* says; // part of the message
    const char* run;  // the headless run of what the change touches
};

// Changes to the parsed file, written back out.
std::function<std::string(std::string)> edit(std::function<void(Json&)> f) {
    return [f](std::string text) {
        Json j = Json::parse(text);
        f(j);
        return j.dump(1);
    };
}

Json& zoneNamed(Json& layout, const std::string& object) {
    for (Json& z : layout["zones"])
        if (z["object"] == object)
            return z;
    throw std::runtime_error("no zone " + object);
}

// The scene object of that name, however deep; `siblings` its list.
Json* sceneObjectIn(Json& objects, const std::string& name, Json** siblings) {
    for (Json& o : objects) {
        if (o.value("name", "") == name) {
            *siblings = &objects;
            return &o;
        }
        if (o.contains("children"))
            if (Json* found = sceneObjectIn(o["children"], name, siblings))
                return found;
    }
    return nullptr;
}

Json& sceneObject(Json& scene, const std::string& name, Json** siblings = nullptr) {
    Json* list = nullptr;
    Json* found = sceneObjectIn(scene["objects"], name, &list);
    if (!found)
        throw std::runtime_error("no scene object " + name);
    if (siblings)
        *siblings = list;
    return *found;
}

Json& componentOf(Json& object, const std::string& type) {
    for (Json& c : object["components"])
        if (c["type"] == type)
            return c;
    throw std::runtime_error("no component " + type);
}

// Text added after the whole file.
std::function<std::string(std::string)> appended(std::string more) {
    return [more](std::string text) { return text + more; };
}

// The first `from` in the file made `to`.
std::function<std::string(std::string)> replaced(std::string from, std::string to) {
    return [from, to](std::string text) {
        const size_t at = text.find(from);
        if (at == std::string::npos)
            ADD_FAILURE() << "the file has no " << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
}

std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// The taxiway with the most points, each segment cut into many: a dense line the same shape.
void denseCentreLine(Json& layout, size_t points) {
    Json* longest = nullptr;
    for (Json& t : layout["taxiways"])
        if (!longest || t["centreline"].size() > (*longest)["centreline"].size())
            longest = &t;
    const Json line = (*longest)["centreline"];
    const size_t each = points / (line.size() - 1);
    Json dense = Json::array();
    for (size_t k = 0; k + 1 < line.size(); ++k)
        for (size_t i = 0; i < each; ++i) {
            const double f = static_cast<double>(i) / static_cast<double>(each);
            dense.push_back(
                {line[k][0].get<double>() + (line[k + 1][0].get<double>() - line[k][0].get<double>()) * f,
                 line[k][1].get<double>() + (line[k + 1][1].get<double>() - line[k][1].get<double>()) * f});
        }
    dense.push_back(line.back());
    (*longest)["centreline"] = dense;
}

constexpr const char* kLayout = "airports/CYBW.json";
constexpr const char* kScene = "scenes/CYBW.json";
constexpr const char* kVisit = "--autopilot CYBW";
constexpr const char* kAirport = "--scene CYBW --seconds 2";

const Mutation kMutations[] = {
    // airport layouts
    {"ZoneOfARouteRenamed", kLayout, edit([](Json& j) { zoneNamed(j, "alpha 3")["object"] = "alpha 3 old"; }),
     Verdict::Reported, "CYBW zone \"alpha 3\": missing from the layout", kVisit},
    {"ZoneOfARouteDeleted", kLayout, edit([](Json& j) {
         auto& zones = j["zones"];
         zones.erase(std::find_if(zones.begin(), zones.end(),
                                  [](const Json& z) { return z["object"] == "alpha 4"; }));
     }),
     Verdict::Reported, "CYBW level 1 zone \"alpha 4\": on the route but not in the layout", kVisit},
    {"RunwayZoneStartsPastItsLines", kLayout, edit([](Json& j) {
         Json& box = zoneNamed(j, "runway 08-26")["box"];
         box["width"] = box["width"].get<double>() - 20;
     }),
     Verdict::Reported, "of runway 08-26: the runway zone starts past its line", kVisit},
    {"FinishReachesPastItsLine", kLayout, edit([](Json& j) {
         Json& centre = zoneNamed(j, "finish 1")["box"]["centre"];
         centre[1] = centre[1].get<double>() + 9;
     }),
     Verdict::Reported, "zone \"finish 1\" reaches past its line", kVisit},
    {"SignLegendNoTaxiwayHas", kLayout, edit([](Json& j) {
         for (Json& sign : j["signs"])
             for (Json& panel : sign["panels"])
                 if (panel["text"] == "A1")
                     panel["text"] = "A7";
     }),
     Verdict::Reported, "its legend \"A7\" is no taxiway's designator", kVisit},
    {"TaxiwayOfAClearanceRenamed", kLayout, edit([](Json& j) {
         for (Json& t : j["taxiways"])
             if (t["name"] == "Alpha 2")
                 t["name"] = "Alpha 9";
     }),
     Verdict::Reported, "CYBW level 2: the clearance names Alpha 2, but no taxiway of the layout is A2",
     kVisit},
    {"IntermediateHoldBeforeItsFinishEnds", kLayout, edit([](Json& j) {
         Json& at = j["taxiwayHolds"][0]["at"];
         at[0] = at[0].get<double>() + 5; // back towards the finish, which runs west
     }),
     Verdict::Reported, "short of Alpha: zone \"finish 3\" reaches past its line", kVisit},
    {"FinishDeleted", kLayout, edit([](Json& j) { zoneNamed(j, "finish 1")["object"] = "finish 99"; }),
     Verdict::Reported, "CYBW level 1 zone \"finish 1\": the finish is not in the layout", kVisit},
    {"ZonesEmpty", kLayout, edit([](Json& j) { j["zones"] = Json::array(); }), Verdict::Reported,
     "missing from the layout", kVisit},
    {"ZonesAnObject", kLayout, edit([](Json& j) { j["zones"] = Json::object(); }), Verdict::Refused,
     "zones: must be a list", kVisit},
    {"ZonesNull", kLayout, edit([](Json& j) { j["zones"] = nullptr; }), Verdict::Refused,
     "zones: must be a list", kVisit},
    {"ZoneObjectEmpty", kLayout, edit([](Json& j) { j["zones"][0]["object"] = ""; }), Verdict::Refused,
     "zones[0].object: must be 1 to 64 characters, not 0", kVisit},
    {"ZoneObject100KB", kLayout, edit([](Json& j) { j["zones"][0]["object"] = std::string(100000, 'z'); }),
     Verdict::Refused, "zones[0].object: must be 1 to 64 characters, not 100000", kVisit},
    {"ZoneObjectAPath", kLayout, edit([](Json& j) { j["zones"][0]["object"] = "../../x"; }),
     Verdict::Reported, "missing from the layout", kVisit},
    {"ZoneWidthAString", kLayout, edit([](Json& j) { j["zones"][2]["box"]["width"] = "wide"; }),
     Verdict::Refused, "zones[2].box.width: must be a number", kVisit},
    {"ZoneKindUnknown", kLayout, edit([](Json& j) { j["zones"][1]["kind"] = "Apron"; }), Verdict::Refused,
     "unknown zone kind \"Apron\"", kVisit},
    {"RunwayEndFarAway", kLayout, edit([](Json& j) { j["runways"][0]["ends"][1][0] = 1e38; }),
     Verdict::Refused, "runways[0].ends[1][0]: must lie within 1000000 of 0", kVisit},
    {"HoldLineWide", kLayout, edit([](Json& j) { j["holdShortLines"][0]["width"] = 1e9; }), Verdict::Refused,
     "holdShortLines[0].width: must be more than 0 and at most 1000", kVisit},
    {"CentreLinePointFarAway", kLayout, edit([](Json& j) { j["taxiways"][0]["centreline"][0][1] = -1e9; }),
     Verdict::Refused, "taxiways[0].centreline[0][1]: must lie within 1000000 of 0", kVisit},
    {"TaxiwayWidthNegative", kLayout, edit([](Json& j) { j["taxiways"][1]["width"] = -18; }),
     Verdict::Refused, "taxiways[1].width: must be more than 0", kVisit},
    {"SignsANumber", kLayout, edit([](Json& j) { j["signs"] = 3; }), Verdict::Refused,
     "signs: must be a list", kVisit},
    {"SignWithoutPanels", kLayout, edit([](Json& j) { j["signs"][0]["panels"] = Json::array(); }),
     Verdict::Refused, "signs[0].panels: must be a list of at least 1 panels", kVisit},
    {"MapScaleZero", kLayout, edit([](Json& j) {
         j["map"]["small"]["unitsPerPixel"] = {0, 0};
     }),
     Verdict::Refused, "map.small.unitsPerPixel: must not be 0", kVisit},
    {"MapShifted", kLayout, edit([](Json& j) { j["map"]["large"]["origin"][0] = 32000; }), Verdict::Reported,
     "CYBW map.large: the picture shows", kVisit},
    {"ApronOfTwoPoints", kLayout, edit([](Json& j) {
         j["aprons"][0]["outline"] = {{0, 0}, {1, 1}};
     }),
     Verdict::Refused, "aprons[0].outline: must be a list of at least 3 points", kVisit},
    {"MaxDistanceAString", kLayout, edit([](Json& j) { j["maxDistance"] = "far"; }), Verdict::Refused,
     "maxDistance: must be a number", kVisit},
    {"LayoutTruncated", kLayout, [](std::string t) { return t.substr(0, t.size() / 2); }, Verdict::Refused,
     "syntax error", kVisit},
    {"LayoutInvalidUtf8", kLayout, replaced("\"Alpha\"", "\"Al\xff\xfepha\""), Verdict::Refused, "UTF-8",
     kVisit},
    {"LayoutNestedDeep", kLayout, replaced("\"runways\": [", "\"runways\": [" + nested(10000) + ","),
     Verdict::Refused, "nest deeper than 64 levels", kVisit},
    {"LayoutNumberBeyondDouble", kLayout, replaced("\"width\": 18", "\"width\": 1e999"), Verdict::Refused,
     "number overflow", kVisit},
    {"LayoutEmpty", kLayout, [](std::string) { return std::string(); }, Verdict::Refused, "syntax error",
     kVisit},
    {"LayoutOfTwentyThousandPoints", kLayout, edit([](Json& j) { denseCentreLine(j, 20000); }),
     Verdict::Clean, "content check: 0 problems", kVisit},
    {"LayoutKeyTwice", kLayout, replaced("\"zones\": [", "\"zones\": [],\n \"zones\": ["), Verdict::Refused,
     "the key \"zones\" is given twice in one object", kVisit},
    {"LayoutTrailingNul", kLayout, appended(std::string(1, '\0')), Verdict::Refused, "a NUL byte", kVisit},
    {"AirportCodeEmpty", kLayout, edit([](Json& j) { j["airport"] = ""; }), Verdict::Refused,
     "airport: must be 1 to 64 characters, not 0", kVisit},
    {"AirportCode100KB", kLayout, edit([](Json& j) { j["airport"] = std::string(100000, 'C'); }),
     Verdict::Refused, "airport: must be 1 to 64 characters, not 100000", kVisit},
    {"TaxiwayName100KB", kLayout, edit([](Json& j) { j["taxiways"][0]["name"] = std::string(100000, 'a'); }),
     Verdict::Refused, "taxiways[0].name: must be 1 to 64 characters", kVisit},
    {"ZoneDisplayWithNul", kLayout,
     edit([](Json& j) { j["zones"][0]["display"] = std::string("08\0-26", 6); }), Verdict::Refused,
     "zones[0].display: character 3 (U+0000) is not a printable", kVisit},
    {"ZoneDisplayRightToLeft", kLayout, edit([](Json& j) { j["zones"][0]["display"] = "\u202e62-80"; }),
     Verdict::Refused, "zones[0].display: character 1 (U+202E)", kVisit},
    {"SignTextEmoji", kLayout, edit([](Json& j) { j["signs"][0]["panels"][0]["text"] = "A4 \U0001F6EB"; }),
     Verdict::Refused, "signs[0].panels[0].text: character 4 (U+1F6EB)", kVisit},
    {"SignTextEmpty", kLayout, edit([](Json& j) { j["signs"][0]["panels"][0]["text"] = ""; }),
     Verdict::Refused, "signs[0].panels[0].text: must be 1 to 64 characters", kVisit},
    {"BuildingFarAway", kLayout, edit([](Json& j) { j["buildings"][0]["at"][0] = 68000; }), Verdict::Refused,
     "buildings[0].at: lies", kVisit},
    {"ZoneFarAway", kLayout, edit([](Json& j) { j["zones"][3]["box"]["centre"][1] = 36000; }),
     Verdict::Refused, "zones[3].box.centre: lies", kVisit},
    {"ApronsEmpty", kLayout, edit([](Json& j) { j["aprons"] = Json::array(); }), Verdict::Refused,
     "aprons: must be a list of at least 1 entries", kVisit},
    {"ServiceRoadLoopOfNoLength", kLayout, edit([](Json& j) {
         const Json p = j["serviceRoads"][0]["centreline"][0];
         j["serviceRoads"][0]["centreline"] = {p, p};
     }),
     Verdict::Refused, "serviceRoads[0].centreline: points 0 and 1 are the same", kVisit},

    // scenes and the catalogue
    {"AirportSceneEmpty", kScene, [](std::string) { return std::string(R"({"objects": []})"); },
     Verdict::Refused, "no flow controller (GameManager) on an object \"scripts\"", kAirport},
    {"AirportOfTheFlowControllerEmpty", kScene, replaced("\"airport\": \"CYBW\"", "\"airport\": \"\""),
     Verdict::Refused, "the flow controller plays airport \"\", not \"CYBW\"", kAirport},
    {"AirportOfTheFlowControllerANumber", kScene, replaced("\"airport\": \"CYBW\"", "\"airport\": 7"),
     Verdict::Refused, "expected a string", kAirport},
    {"CatalogueNamesTheMenuForAnAirport", "scenes/catalogue.json", replaced("\"CYBW.json\"", "\"menu.json\""),
     Verdict::Refused, "no flow controller (GameManager)", kAirport},
    {"CatalogueEntryADevice", "scenes/catalogue.json", replaced("\"CYBW.json\"", "\"/dev/zero\""),
     Verdict::Refused, "scene 'CYBW': file refused: absolute path", kAirport},
    {"CatalogueEntryOfTheMenuADevice", "scenes/catalogue.json", replaced("\"menu.json\"", "\"/dev/zero\""),
     Verdict::Refused, "scene 'Menu': file refused: absolute path", kAirport},
    {"CatalogueEntryClimbsOut", "scenes/catalogue.json", replaced("\"CYBW.json\"", "\"../settings.json\""),
     Verdict::Refused, "climbs out with \"..\"", kAirport},
    {"CatalogueTruncated", "scenes/catalogue.json", [](std::string t) { return t.substr(0, 40); },
     Verdict::Refused, "syntax error", kAirport},
    {"SceneTruncated", kScene, [](std::string t) { return t.substr(0, t.size() / 3); }, Verdict::Refused,
     "syntax error", kAirport},
    {"SceneInvalidUtf8", kScene, replaced("\"HUD\"", "\"H\xc3\x28UD\""), Verdict::Refused, "UTF-8", kAirport},
    {"SceneNestedDeep", kScene, replaced("\"objects\": [", "\"objects\": [" + nested(20000) + ","),
     Verdict::Refused, "nest deeper than 64 levels", kAirport},
    {"SceneChildrenNestedDeep", kScene,
     [](std::string t) {
         std::string deep = R"({"name": "leaf"})";
         for (int i = 0; i < 10000; ++i)
             deep = R"({"name": "a", "children": [)" + deep + "]}";
         return replaced("\"objects\": [", "\"objects\": [" + deep + ",")(t);
     },
     Verdict::Refused, "nest deeper than 64 levels", kAirport},
    {"ScenePrefabNameLong", kScene,
     replaced("\"prefab\": \"airport-hud\"", "\"prefab\": \"" + std::string(300, 'p') + "\""),
     Verdict::Refused, "a prefab name is up to 64", kAirport},
    {"ScenePrefabUnknown", kScene, replaced("\"prefab\": \"airport-hud\"", "\"prefab\": \"airport-hut\""),
     Verdict::Refused, "unknown prefab 'airport-hut'", kAirport},
    {"PrefabFieldTooLargeForAFloat", "prefabs/camera-rig.json",
     replaced("\"moveSpeed\": 15", "\"moveSpeed\": 1e39"), Verdict::Refused, "too large for a float",
     kAirport},
    {"PrefabIntegerBeyond32Bits", "prefabs/airport-hud.json",
     replaced("\"fontSize\": 28", "\"fontSize\": 4294967296"), Verdict::Refused,
     "the integer 4294967296 does not fit 32 bits", kAirport},
    {"PrefabComponentUnknown", "prefabs/camera-rig.json", replaced("\"CameraControl\"", "\"CameraKontrol\""),
     Verdict::Refused, "unknown component type 'CameraKontrol'", kAirport},
    {"PrefabNotAnObject", "prefabs/aircraft.json",
     [](std::string) { return std::string(R"({"object": 3})"); }, Verdict::Refused,
     "a prefab file holds one object", kAirport},
    {"HudWithoutTheSupervisorPanel", "prefabs/airport-hud.json",
     replaced("\"name\": \"Panel_supervisor\"", "\"name\": \"Panel_boss\""), Verdict::Reported,
     "the scene has no object \"Panel_supervisor\"", kAirport},
    {"MovingColliderAsBigAsTheWorld", "prefabs/camera-rig.json",
     replaced("\"size\": [0.6, 1, 2]", "\"size\": [2147483648, 1, 2147483648]"), Verdict::Clean,
     "content check: 0 problems", kAirport},

    // an airport scene against its layout: its trigger zones and what the layout places
    {"SceneZoneColliderRemoved", kScene, edit([](Json& j) {
         auto& components = sceneObject(j, "alpha 3")["components"];
         components.erase(components.begin());
     }),
     Verdict::Refused, "CYBW zone \"alpha 3\": it has no box collider", kAirport},
    {"SceneZoneColliderOfNoSize", kScene, edit([](Json& j) {
         componentOf(sceneObject(j, "alpha 3"), "BoxCollider")["size"] = {0, 0, 0};
     }),
     Verdict::Refused, "CYBW zone \"alpha 3\": its box has no size", kAirport},
    {"SceneRunwayShrunkToNothing", kScene, edit([](Json& j) {
         componentOf(sceneObject(j, "runway 08-26"), "BoxCollider")["size"] = {0, 6, 0};
     }),
     Verdict::Refused, "CYBW zone \"runway 08-26\": its box has no size", kAirport},
    {"SceneZoneShrunk", kScene,
     edit([](Json& j) { componentOf(sceneObject(j, "alpha 3"), "BoxCollider")["size"][2] = 20; }),
     Verdict::Refused, "CYBW zone \"alpha 3\": its box is 20 long", kAirport},
    {"SceneZoneMoved5km", kScene, edit([](Json& j) {
         sceneObject(j, "alpha 3")["position"][0] =
             sceneObject(j, "alpha 3")["position"][0].get<double>() + 5000;
     }),
     Verdict::Refused, "CYBW zone \"alpha 3\": its box is centred at (", kAirport},
    {"SceneZoneColliderOffCentre", kScene, edit([](Json& j) {
         componentOf(sceneObject(j, "alpha 3"), "BoxCollider")["center"] = {0, 0, 300};
     }),
     Verdict::Refused, "CYBW zone \"alpha 3\": its box is centred at", kAirport},
    {"SceneZoneRotated", kScene, edit([](Json& j) {
         sceneObject(j, "alpha 3")["rotation"] = {0, 45, 0};
     }),
     Verdict::Refused, "CYBW zone \"alpha 3\": its box is turned to 45, the layout's to ", kAirport},
    {"SceneZoneTilted", kScene, edit([](Json& j) {
         sceneObject(j, "alpha 3")["rotation"] = {30, 0, 0};
     }),
     Verdict::Refused, "CYBW zone \"alpha 3\": its box is tilted", kAirport},
    {"SceneZoneBelowTheBand", kScene, edit([](Json& j) { sceneObject(j, "alpha 3")["position"][1] = -20; }),
     Verdict::Refused, "CYBW zone \"alpha 3\": its box reaches from -2", kAirport},
    {"SceneZoneWrongType", kScene, edit([](Json& j) {
         componentOf(sceneObject(j, "alpha 3"), "DetectionZone")["detectionType"] = "Runway";
     }),
     Verdict::Refused, "CYBW zone \"alpha 3\": it is a Runway zone, the layout's a Taxiway", kAirport},
    {"SceneZoneDisplayRenamed", kScene,
     edit([](Json& j) { componentOf(sceneObject(j, "alpha 3"), "DetectionZone")["name"] = "Alpha 9"; }),
     Verdict::Refused, "its display name is \"Alpha 9\", the layout's \"Alpha 3\"", kAirport},
    {"SceneZoneNotATrigger", kScene,
     edit([](Json& j) { componentOf(sceneObject(j, "alpha 3"), "BoxCollider")["isTrigger"] = false; }),
     Verdict::Refused, "CYBW zone \"alpha 3\": its box collider is not a trigger", kAirport},
    {"SceneZoneSwitchedOff", kScene, edit([](Json& j) { sceneObject(j, "alpha 3")["active"] = false; }),
     Verdict::Refused, "CYBW zone \"alpha 3\": it is switched off", kAirport},
    {"SceneZoneRenamed", kScene, edit([](Json& j) { sceneObject(j, "alpha 3")["name"] = "alpha 33"; }),
     Verdict::Refused, "CYBW zone \"alpha 33\": in the scene but not in the layout", kAirport},
    {"SceneZoneTwice", kScene, edit([](Json& j) {
         Json* zones = nullptr;
         const Json copy = sceneObject(j, "alpha 3", &zones);
         zones->push_back(copy);
     }),
     Verdict::Refused, "CYBW zone \"alpha 3\": the scene has it 2 times", kAirport},
    {"SceneBuildingMoved", kScene, edit([](Json& j) { sceneObject(j, "hangar 1")["position"][2] = 2661; }),
     Verdict::Refused, "CYBW \"hangar 1\": it stands at (33995, 2661), the layout's at (", kAirport},
    {"SceneRunwayPavementTurned", kScene, edit([](Json& j) {
         sceneObject(j, "pavement runway 08-26")["rotation"] = {0, 80, 0};
     }),
     Verdict::Refused, "CYBW \"pavement runway 08-26\": it faces 80, the layout's 90", kAirport},
    {"SceneParkedAircraftTurned", kScene, edit([](Json& j) {
         sceneObject(j, "parked aircraft 1")["rotation"] = {0, 93, 0};
     }),
     Verdict::Refused, "CYBW \"parked aircraft 1\": it faces 93", kAirport},
    {"SceneWindsockMissing", kScene, edit([](Json& j) { sceneObject(j, "windsock 1")["name"] = "sock"; }),
     Verdict::Refused, "CYBW \"windsock 1\": the layout places it, the scene has no object of that name",
     kAirport},
    {"SceneVehicleMissing", kScene, edit([](Json& j) {
         Json* traffic = nullptr;
         sceneObject(j, "vehicle 1", &traffic);
         traffic->erase(std::find_if(traffic->begin(), traffic->end(),
                                     [](const Json& o) { return o.value("name", "") == "vehicle 1"; }));
     }),
     Verdict::Refused, "vehicles, the layout", kAirport},
    {"SceneStopBarMissing", kScene,
     edit([](Json& j) { sceneObject(j, "stop bar 1")["components"] = Json::array(); }), Verdict::Refused,
     "stop bars, the layout", kAirport},
    {"SceneWigwagMoved", kScene,
     edit([](Json& j) { sceneObject(j, "wigwag 1 left")["position"][0] = 33700; }), Verdict::Refused,
     "): the scene has none there facing ", kAirport},
    {"SceneKeyTwice", kScene, replaced("\"objects\": [", "\"objects\": [],\n \"objects\": ["),
     Verdict::Refused, "the key \"objects\" is given twice in one object", kAirport},
    {"SceneTrailingNul", kScene, appended(std::string(1, '\0')), Verdict::Refused, "a NUL byte", kAirport},
    {"PrefabKeyTwice", "prefabs/camera-rig.json",
     replaced("\"moveSpeed\": 15", "\"moveSpeed\": 15, \"moveSpeed\": 0"), Verdict::Refused,
     "the key \"moveSpeed\" is given twice in one object", kAirport},
    {"PrefabTrailingNul", "prefabs/camera-rig.json", appended(std::string(1, '\0')), Verdict::Refused,
     "a NUL byte", kAirport},
    {"CatalogueFirstUnknown", "scenes/catalogue.json",
     replaced("\"first\": \"Splash\"", "\"first\": \"Nope\""), Verdict::Refused,
     "first: 'Nope' is not a scene of the catalogue", kAirport},
    {"CatalogueFirstEmpty", "scenes/catalogue.json", replaced("\"first\": \"Splash\"", "\"first\": \"\""),
     Verdict::Refused, "first: '' is not a scene of the catalogue", kAirport},
    {"CatalogueFirstTwice", "scenes/catalogue.json",
     replaced("\"first\": \"Splash\"", "\"first\": \"Splash\", \"first\": \"Menu\""), Verdict::Refused,
     "the key \"first\" is given twice in one object", kAirport},
    {"CatalogueFirstMissing", "scenes/catalogue.json", replaced("\"first\": \"Splash\",", ""),
     Verdict::Refused, "first: missing", kAirport},
    {"CatalogueTrailingNul", "scenes/catalogue.json", appended(std::string(1, '\0')), Verdict::Refused,
     "a NUL byte", kAirport},

    // the settings of the app
    {"SettingsTruncated", "settings.json", [](std::string t) { return t.substr(0, t.size() / 2); },
     Verdict::Refused, "syntax error", kAirport},
    {"SettingsANumber", "settings.json", [](std::string) { return std::string("7"); }, Verdict::Refused,
     "the settings of the app must be an object", kAirport},
    {"PromotedLinkAFile", "settings.json",
     edit([](Json& j) { j["promotedAppLink"] = "file:///etc/passwd?id=abc"; }), Verdict::Refused,
     "promotedAppLink: the promoted app's link \"file:///etc/passwd?id=abc\" is not a page of the store",
     kAirport},
    {"PromotedLinkAScript", "settings.json",
     edit([](Json& j) { j["promotedAppLink"] = "javascript:alert(1)//market://details?id=abc"; }),
     Verdict::Refused, "is not a page of the store", kAirport},
    {"SettingsKeyTwice", "settings.json", replaced("{", "{\"androidAppId\": \"x.y\","), Verdict::Refused,
     "the key \"androidAppId\" is given twice in one object", kAirport},
    {"SettingsTrailingNul", "settings.json", appended(std::string(1, '\0')), Verdict::Refused, "a NUL byte",
     kAirport},
    {"AppIdWithBlanks", "settings.json", edit([](Json& j) { j["androidAppId"] = "ca.holdshort game"; }),
     Verdict::Refused, "androidAppId: \"ca.holdshort game\" is not a store package id", kAirport},
};

class ContentMutation : public ::testing::TestWithParam<Mutation> {};

void PrintTo(const Mutation& m, std::ostream* out) {
    *out << m.name;
}

// Neither a crash nor a sanitizer's report nor the time limit.
void expectEnded(const CommandResult& r, const std::string& what) {
    EXPECT_TRUE(r.code >= 0 && r.code <= 2) << what << " ended with " << r.code << ":\n"
                                            << r.output.substr(0, 3000);
    EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << what << ":\n" << r.output.substr(0, 3000);
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << what << ":\n" << r.output.substr(0, 3000);
}

CommandResult holdshort(const ContentCopy& content, const std::string& arguments) {
    // a hang fails the row (exit 124) instead of the whole suite
    return runCommand("timeout 300 " + std::string(HOLDSHORT_BINARY) + " --content " + content.dir.string() +
                      " --assets " + buildAssetDir().string() + " " + arguments);
}

TEST_P(ContentMutation, NeitherCrashesNorHangsAndIsRefusedWhereBroken) {
    const Mutation& m = GetParam();
    ContentCopy content;
    content.write(m.file, m.change(content.read(m.file)));

    const CommandResult check = holdshort(content, "--check-content");
    expectEnded(check, "the content check");
    switch (m.verdict) {
    case Verdict::Refused: {
        EXPECT_EQ(check.code, 2) << check.output;
        const std::regex named(
            std::regex_replace(content.dir.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
            R"(/[A-Za-z/-]+[.]json:[0-9]+:[0-9]+: )");
        EXPECT_TRUE(std::regex_search(check.output, named)) << "no file, line and column:\n" << check.output;
        break;
    }
    case Verdict::Reported:
        EXPECT_EQ(check.code, 2) << check.output;
        break;
    case Verdict::Clean:
        EXPECT_EQ(check.code, 0) << check.output;
        break;
    }
    EXPECT_NE(check.output.find(m.says), std::string::npos) << check.output.substr(0, 3000);

    const CommandResult run = holdshort(content, std::string("--headless ") + m.run);
    expectEnded(run, m.run);
    if (m.verdict == Verdict::Clean) {
        EXPECT_EQ(run.code, 0) << run.output.substr(0, 3000);
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ContentMutation, ::testing::ValuesIn(kMutations),
                         [](const testing::TestParamInfo<Mutation>& info) {
                             return std::string(info.param.name);
                         });

#ifdef HOLDSHORT_HAVE_SPEECH_DATA
// The speech files are read by the asset tool alone, at build time: its reader refuses them.
TEST(ContentMutation, BrokenSpeechFilesAreRefusedNamingTheFile) {
    struct Case {
        const char* file;
        std::function<std::string(std::string)> change;
    } cases[] = {
        {"speech/words.json", [](std::string t) { return t.substr(0, t.size() / 2); }},
        {"speech/words.json", replaced("{", "{\"" + std::string(50000, 'K') + "\": \"k\",")},
        {"speech/words.json", replaced("\"alpha\"", "\"al\xff\xfepha\"")},
        {"speech/words.json", edit([](Json& j) { j.begin().value() = nullptr; })},
        {"speech/voices.json", replaced("{", "{\"deep\": " + nested(100000) + ",")},
        {"speech/voices.json", edit([](Json& j) { j["voices"] = Json::object(); })},
        {"speech/voices.json", [](std::string) { return std::string(); }},
        {"speech/words.json", replaced("{", "{\"alpha\": \"alfa\",")},
        {"speech/voices.json", appended(std::string(1, '\0'))},
    };
    for (const Case& c : cases) {
        ContentCopy content;
        content.write(c.file, c.change(content.read(c.file)));
        try {
            (void)assets::loadSpeech(content.dir / "speech");
            ADD_FAILURE() << c.file << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::filesystem::path(c.file).filename().string()),
                      std::string::npos)
                << e.what();
            EXPECT_LT(std::string(e.what()).size(), 2000u) << "a short message";
        }
    }
}
#endif

} // namespace
