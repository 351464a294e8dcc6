#include "airport/AirportLayout.h"

#include "engine/core/JsonLocate.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace airport {

namespace {

using Json = nlohmann::json;

// Bounds that keep every value of a layout a real airport could have and keep what is drawn and
// planned from it finite: no airport reaches further from the origin, nothing paved or built is
// wider, no zone or permitted area is longer, no vehicle is faster.
constexpr float kFarthest = 1.0e6f, kWidest = 1000, kLongest = 1.0e5f, kFastest = 100;
// A code or a name: shown on signs and in the supervisor's messages, drawn with the game's font.
constexpr size_t kLongestName = 64;
// The permitted area's radius when the layout gives none: the driving control's own.
constexpr float kDefaultReach = 1600;

// Where things may stand: within `radius` of `centre` (the permitted area); anywhere within
// kFarthest of 0 when the layout names no centre.
struct Extent {
    std::optional<Vec2> centre;
    float radius = kFarthest;
};

// The characters a name may hold: printable ASCII and the accented Latin letters, none of the
// controls, invisible or direction-changing characters, emoji or pictographs.
bool printable(char32_t c) {
    return (c >= 0x20 && c < 0x7f) || (c >= 0xc0 && c <= 0x17f && c != 0xd7 && c != 0xf7);
}

// The code points of a text the JSON parser has checked to be UTF-8.
std::u32string codePoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out += c;
        i += length;
    }
    return out;
}

std::string shown(float bound) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(0) << bound;
    return s.str();
}

// A bad value: where it sits (a JSON pointer) and the message; the caller adds file and position.
struct LayoutProblem {
    std::string pointer;
    std::string message;
};

std::string joined(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// A value of the layout with where it sits: its JSON pointer, for the position, and its key path
// ("runways[0].width"), for the message.
class Value {
public:
    Value(const Json& json, std::string pointer, std::string path, const Extent& extent)
        : json_(json), pointer_(std::move(pointer)), path_(std::move(path)), extent_(&extent) {}

    [[noreturn]] void fail(const std::string& problem) const {
        throw LayoutProblem{pointer_, (path_.empty() ? std::string("the layout") : path_) + ": " + problem};
    }

    // The same value, its places checked against `extent` (which outlives it).
    Value within(const Extent& extent) const {
        Value v = *this;
        v.extent_ = &extent;
        return v;
    }
    bool has(const char* key) const { return object().json_.contains(key); }
    // A member the format requires.
    Value operator[](const char* key) const {
        const auto it = object().json_.find(key);
        if (it == json_.end())
            throw LayoutProblem{pointer_, joined(path_, key) + ": missing"};
        return {*it, pointer_ + "/" + key, joined(path_, key), *extent_};
    }
    std::vector<Value> list(size_t atLeast, const char* what) const {
        if (!json_.is_array() || json_.size() < atLeast)
            fail(atLeast == 0 ? std::string("must be a list")
                              : "must be a list of at least " + std::to_string(atLeast) + " " + what);
        std::vector<Value> items;
        for (size_t i = 0; i < json_.size(); ++i)
            items.push_back(item(i));
        return items;
    }
    // A list of exactly two, as `what` describes it.
    std::array<Value, 2> pair(const char* what) const {
        if (!json_.is_array() || json_.size() != 2)
            fail(std::string("must be ") + what);
        return {item(0), item(1)};
    }
    std::string text() const {
        if (!json_.is_string())
            fail("must be a string");
        return json_.get<std::string>();
    }
    // A code or name: 1 to kLongestName printable characters.
    std::string name() const {
        const std::string value = text();
        const std::u32string letters = codePoints(value);
        if (letters.empty() || letters.size() > kLongestName)
            fail("must be 1 to " + std::to_string(kLongestName) + " characters, not " +
                 std::to_string(letters.size()));
        for (size_t i = 0; i < letters.size(); ++i)
            if (!printable(letters[i])) {
                std::ostringstream code;
                code << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
                     << static_cast<uint32_t>(letters[i]);
                fail("character " + std::to_string(i + 1) + " (" + code.str() +
                     ") is not a printable letter, digit, blank or punctuation");
            }
        return value;
    }
    float number() const {
        if (!json_.is_number())
            fail("must be a number");
        const double value = json_.get<double>();
        if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
            fail("must be a finite number");
        return static_cast<float>(value);
    }
    // More than 0 and at most `most`.
    float positive(float most) const {
        const float value = number();
        if (!(value > 0 && value <= most))
            fail("must be more than 0 and at most " + shown(most));
        return value;
    }
    // A position or height: within kFarthest of the origin.
    float coordinate() const {
        const float value = number();
        if (std::abs(value) > kFarthest)
            fail("must lie within " + shown(kFarthest) + " of 0");
        return value;
    }
    Vec2 point() const {
        const auto [x, z] = pair("a point [x, z]");
        return {x.coordinate(), z.coordinate()};
    }
    // Where something stands: a point within the layout's extent.
    Vec2 place() const {
        const Vec2 p = point();
        if (extent_->centre && glm::distance(p, *extent_->centre) > extent_->radius)
            fail("lies " + shown(glm::distance(p, *extent_->centre)) + " from the centre, beyond the " +
                 shown(extent_->radius) + " of maxDistance");
        return p;
    }
    std::vector<Vec2> places(size_t atLeast) const {
        std::vector<Vec2> out;
        for (const Value& p : list(atLeast, "points [x, z]"))
            out.push_back(p.place());
        return out;
    }

private:
    Value item(size_t i) const {
        return {json_[i], pointer_ + "/" + std::to_string(i), path_ + "[" + std::to_string(i) + "]",
                *extent_};
    }
    const Value& object() const {
        if (!json_.is_object())
            fail("must be an object");
        return *this;
    }

    const Json& json_;
    std::string pointer_;
    std::string path_;
    const Extent* extent_;
};

// The entries of an optional list; none when the layout leaves it out, at least `atLeast` when
// it gives the list.
std::vector<Value> entries(const Value& root, const char* key, size_t atLeast = 0) {
    return root.has(key) ? root[key].list(atLeast, "entries") : std::vector<Value>{};
}

std::string optionalName(const Value& v, const char* key) {
    return v.has(key) ? v[key].name() : "";
}

float optionalWidth(const Value& v, float fallback) {
    return v.has("width") ? v["width"].positive(kWidest) : fallback;
}

MapTransform mapTransform(const Value& v) {
    MapTransform m{v["origin"].point(), v["unitsPerPixel"].point()};
    if (m.unitsPerPixel.x == 0 || m.unitsPerPixel.y == 0)
        v["unitsPerPixel"].fail("must not be 0");
    return m;
}

Vec2 zoneBand(const Value& v) {
    const Vec2 band = v.point();
    if (!(band.x < band.y))
        v.fail("the bottom must lie below the top");
    return band;
}

RunwayMarkings runwayMarkings(const Value& r) {
    if (!r.has("markings"))
        return {};
    RunwayMarkings m{false, false, false, false, false, false};
    for (const Value& entry : r["markings"].list(0, "")) {
        const std::string name = entry.text();
        if (name == "threshold")
            m.threshold = true;
        else if (name == "designation")
            m.designation = true;
        else if (name == "centreline")
            m.centreline = true;
        else if (name == "edge")
            m.edge = true;
        else if (name == "aiming point")
            m.aimingPoint = true;
        else if (name == "touchdown zone")
            m.touchdownZone = true;
        else
            entry.fail("unknown marking \"" + name +
                       "\" (threshold, designation, centreline, edge, aiming point, touchdown zone)");
    }
    return m;
}

LayoutRunway runway(const Value& r) {
    LayoutRunway rw;
    rw.name = optionalName(r, "name");
    const Value ends = r["ends"];
    const auto [first, second] = ends.pair("two points [[x, z], [x, z]]");
    rw.ends = {first.place(), second.place()};
    if (rw.ends[0] == rw.ends[1])
        ends.fail("the two ends must differ");
    const auto [from, to] = r["designators"].pair("two designators [\"08\", \"26\"]");
    rw.designators = {from.name(), to.name()};
    rw.width = optionalWidth(r, 45);
    rw.markings = runwayMarkings(r);
    return rw;
}

const char* const kZoneKinds[] = {"Taxiway", "Runway", "Finish", "FinishWithNoStop"};

LayoutZone zone(const Value& z) {
    LayoutZone out{z["object"].name(), z["kind"].text(), z["display"].name(), {}};
    if (std::find(std::begin(kZoneKinds), std::end(kZoneKinds), out.kind) == std::end(kZoneKinds))
        z["kind"].fail("unknown zone kind \"" + out.kind +
                       "\" (Taxiway, Runway, Finish or FinishWithNoStop)");
    const Value box = z["box"];
    out.box = {box["centre"].place(), box["length"].positive(kLongest), box["width"].positive(kLongest),
               box["heading"].number()};
    return out;
}

LayoutHoldShort holdShort(const Value& h) {
    return {h["at"].place(), h["heading"].number(), optionalWidth(h, 18), optionalName(h, "runway")};
}

LayoutTaxiwayHold taxiwayHold(const Value& h) {
    return {h["at"].place(), h["heading"].number(), optionalWidth(h, 18), optionalName(h, "taxiway")};
}

SignKind signKind(const Value& v) {
    const std::string kind = v.text();
    if (kind == "mandatory")
        return SignKind::Runway;
    if (kind == "location")
        return SignKind::Location;
    if (kind == "direction")
        return SignKind::Direction;
    v.fail("unknown sign kind \"" + kind + "\" (mandatory, location or direction)");
}

SignArrow signArrow(const Value& panel) {
    if (!panel.has("arrow"))
        return SignArrow::None;
    const Value v = panel["arrow"];
    const std::string arrow = v.text();
    if (arrow == "left")
        return SignArrow::Left;
    if (arrow == "right")
        return SignArrow::Right;
    if (arrow == "up")
        return SignArrow::Up;
    if (arrow == "upLeft")
        return SignArrow::UpLeft;
    if (arrow == "upRight")
        return SignArrow::UpRight;
    v.fail("unknown arrow \"" + arrow + "\" (left, right, up, upLeft or upRight)");
}

LayoutSign sign(const Value& s) {
    LayoutSign out{s["at"].place(), s["heading"].number(), {}};
    for (const Value& p : s["panels"].list(1, "panels"))
        out.panels.push_back({signKind(p["kind"]), p["text"].name(), signArrow(p)});
    return out;
}

LayoutGuardLight guardLight(const Value& g) {
    return {g["at"].place(), g["heading"].number()};
}

// The word of `v` among `names`, as its index; else the problem names them all.
template <size_t N>
size_t choice(const Value& v, const std::array<const char*, N>& names, const char* what) {
    const std::string word = v.text();
    for (size_t i = 0; i < N; ++i)
        if (word == names[i])
            return i;
    std::string all;
    for (size_t i = 0; i < N; ++i)
        all += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + names[i];
    v.fail("unknown " + std::string(what) + " \"" + word + "\" (" + all + ")");
}

const std::array<const char*, 5> kBuildingKinds = {"terminal", "hangar", "service", "fuel", "tower"};
const std::array<const char*, 2> kAircraftTypes = {"airliner", "light"};
const std::array<const char*, 3> kVehicleKinds = {"van", "fuel truck", "tug"};

LayoutBuilding building(const Value& b) {
    LayoutBuilding out;
    out.kind = static_cast<BuildingKind>(choice(b["kind"], kBuildingKinds, "building kind"));
    out.name = optionalName(b, "name");
    out.at = b["at"].place();
    out.heading = b.has("heading") ? b["heading"].number() : 0;
    if (out.kind != BuildingKind::Tower) {
        const Value size = b["size"];
        const std::vector<Value> parts = size.list(3, "sizes [width, depth, height]");
        if (parts.size() != 3)
            size.fail("must be [width, depth, height]");
        out.size = {parts[0].positive(kWidest), parts[1].positive(kWidest), parts[2].positive(kWidest)};
    }
    if (b.has("gates")) {
        const float gates = b["gates"].number();
        if (gates < 0 || gates > 8 || gates != std::floor(gates))
            b["gates"].fail("must be a whole number from 0 to 8");
        out.gates = static_cast<int>(gates);
    }
    return out;
}

LayoutParkedAircraft parkedAircraft(const Value& a) {
    return {static_cast<AircraftType>(a.has("type") ? choice(a["type"], kAircraftTypes, "aircraft type") : 1),
            a["at"].place(), a.has("heading") ? a["heading"].number() : 0};
}

// A road its vehicles drive along: every stretch of it has a length.
LayoutServiceRoad serviceRoad(const Value& r) {
    LayoutServiceRoad road{r["name"].name(), optionalWidth(r, 7), r["centreline"].places(2)};
    for (size_t i = 0; i + 1 < road.centreline.size(); ++i)
        if (road.centreline[i] == road.centreline[i + 1])
            r["centreline"].fail("points " + std::to_string(i) + " and " + std::to_string(i + 1) +
                                 " are the same: a stretch of no length");
    return road;
}

LayoutVehicle vehicle(const Value& v, const std::vector<LayoutServiceRoad>& roads) {
    LayoutVehicle out;
    out.kind = static_cast<VehicleKind>(choice(v["kind"], kVehicleKinds, "vehicle kind"));
    const Value road = v["road"];
    const std::string name = road.name();
    const auto it = std::find_if(roads.begin(), roads.end(), [&](const auto& r) { return r.name == name; });
    if (it == roads.end())
        road.fail("no service road \"" + name + "\" in serviceRoads");
    out.road = static_cast<size_t>(it - roads.begin());
    if (v.has("speed"))
        out.speed = v["speed"].positive(kFastest);
    if (v.has("start")) {
        out.start = v["start"].number();
        if (out.start < 0 || out.start > 1)
            v["start"].fail("must be a share of the road from 0 to 1");
    }
    return out;
}

// What the layout places, each where the permitted area holds it.
AirportLayout placesOf(const Value& root, AirportLayout layout) {
    for (const Value& v : entries(root, "runways"))
        layout.runways.push_back(runway(v));
    for (const Value& v : entries(root, "taxiways"))
        layout.taxiways.push_back({optionalName(v, "name"), optionalWidth(v, 18), v["centreline"].places(2)});
    for (const Value& v : entries(root, "aprons", 1))
        layout.aprons.push_back({optionalName(v, "name"), v["outline"].places(3)});
    for (const Value& v : entries(root, "zones"))
        layout.zones.push_back(zone(v));
    for (const Value& v : entries(root, "holdShortLines"))
        layout.holdShortLines.push_back(holdShort(v));
    for (const Value& v : entries(root, "taxiwayHolds"))
        layout.taxiwayHolds.push_back(taxiwayHold(v));
    for (const Value& v : entries(root, "signs"))
        layout.signs.push_back(sign(v));
    for (const Value& v : entries(root, "guardLights"))
        layout.guardLights.push_back(guardLight(v));
    for (const Value& v : entries(root, "buildings"))
        layout.buildings.push_back(building(v));
    for (const Value& v : entries(root, "parkedAircraft"))
        layout.parkedAircraft.push_back(parkedAircraft(v));
    for (const Value& v : entries(root, "windsocks"))
        layout.windsocks.push_back({v["at"].place(), v.has("heading") ? v["heading"].number() : 0});
    for (const Value& v : entries(root, "serviceRoads"))
        layout.serviceRoads.push_back(serviceRoad(v));
    for (const Value& v : entries(root, "vehicles"))
        layout.vehicles.push_back(vehicle(v, layout.serviceRoads));
    return layout;
}

AirportLayout layoutOf(const Value& root) {
    AirportLayout layout;
    layout.airport = root["airport"].name();
    if (root.has("centre"))
        layout.centre = root["centre"].point();
    if (root.has("maxDistance"))
        layout.maxDistance = root["maxDistance"].positive(kLongest);
    if (root.has("magneticVariation")) {
        const Value variation = root["magneticVariation"];
        layout.magneticVariation = variation.number();
        if (std::abs(layout.magneticVariation) > 180)
            variation.fail("must be degrees east from -180 to 180");
    }
    if (root.has("map")) {
        const Value maps = root["map"];
        if (maps.has("small"))
            layout.smallMap = mapTransform(maps["small"]);
        if (maps.has("large"))
            layout.largeMap = mapTransform(maps["large"]);
    }
    if (root.has("zoneBand"))
        layout.zoneBand = zoneBand(root["zoneBand"]);
    const Extent extent{layout.centre, layout.maxDistance.value_or(kDefaultReach)};
    return placesOf(root.within(extent), std::move(layout));
}

} // namespace

std::optional<AirportLayout> parseAirportLayout(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    try {
        const Json json = engine::parseJsonText(text, fileName);
        const Extent anywhere;
        return layoutOf(Value(json, "", "", anywhere));
    } catch (const engine::JsonTextError& e) {
        error = e.what();
    } catch (const LayoutProblem& problem) {
        error = engine::messageAt(fileName, text, problem.pointer, problem.message);
    }
    return std::nullopt;
}

std::optional<AirportLayout> readAirportLayout(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the airport layout";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseAirportLayout(buffer.str(), file.string(), error);
}

const char* buildingKindName(BuildingKind kind) {
    return kBuildingKinds[static_cast<size_t>(kind)];
}

LayoutBox footprint(const LayoutBuilding& b) {
    const float reach = b.gates > 0 ? kGateReach : 0;
    return {b.at + headingDirection(b.heading) * (reach / 2), b.size.y + reach, b.size.x, b.heading};
}

LayoutBox footprint(const LayoutParkedAircraft& a) {
    return a.type == AircraftType::Airliner ? LayoutBox{a.at, 36, 29, a.heading}
                                            : LayoutBox{a.at, 9, 11, a.heading};
}

LayoutBox footprint(const LayoutWindsock& w) {
    return {w.at + headingDirection(w.heading) * 2.0f, 5, 2, w.heading};
}

bool insideOutline(const std::vector<Vec2>& outline, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        if ((outline[i].y > p.y) != (outline[j].y > p.y) &&
            p.x < (outline[j].x - outline[i].x) * (p.y - outline[i].y) / (outline[j].y - outline[i].y) +
                      outline[i].x)
            inside = !inside;
    return inside;
}

Vec2 headingDirection(float degrees) {
    const float r = glm::radians(degrees);
    return {std::sin(r), std::cos(r)};
}

Vec2 rightOf(Vec2 direction) {
    return {direction.y, -direction.x};
}

Vec2 holdingLine(const LayoutHoldShort& hold) {
    return hold.at - headingDirection(hold.heading) * (kHoldMarkingDepth / 2);
}

std::string taxiwayDesignator(std::string_view name) {
    static constexpr std::array<std::string_view, 26> kSpelling = {
        "alpha",   "bravo", "charlie", "delta",  "echo",     "foxtrot", "golf",   "hotel",  "india",
        "juliett", "kilo",  "lima",    "mike",   "november", "oscar",   "papa",   "quebec", "romeo",
        "sierra",  "tango", "uniform", "victor", "whiskey",  "xray",    "yankee", "zulu"};
    const size_t space = name.find(' ');
    std::string word(name.substr(0, space));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view number = space == std::string_view::npos ? "" : name.substr(space + 1);
    const auto letter = std::find(kSpelling.begin(), kSpelling.end(), word);
    if (letter == kSpelling.end() ||
        !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }) ||
        (space != std::string_view::npos && number.empty()))
        return {};
    return static_cast<char>('A' + (letter - kSpelling.begin())) + std::string(number);
}

} // namespace airport
