#include "airport/AirportLayout.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

using Json = nlohmann::json;

// A bad value: the key path and the problem; the file name is added by the caller.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const Json& member(const Json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key))
        throw LayoutError(where + ": missing \"" + key + "\"");
    return j.at(key);
}

float number(const Json& j, const std::string& where) {
    if (!j.is_number())
        throw LayoutError(where + ": expected a number");
    return j.get<float>();
}

std::string text(const Json& j, const std::string& where) {
    if (!j.is_string())
        throw LayoutError(where + ": expected a string");
    return j.get<std::string>();
}

Vec2 point(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2)
        throw LayoutError(where + ": expected [x, z]");
    return {number(j[0], where), number(j[1], where)};
}

std::vector<Vec2> points(const Json& j, const std::string& where, size_t atLeast) {
    if (!j.is_array() || j.size() < atLeast)
        throw LayoutError(where + ": expected at least " + std::to_string(atLeast) + " points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < j.size(); ++i)
        out.push_back(point(j[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

const Json& list(const Json& root, const char* key) {
    static const Json empty = Json::array();
    if (!root.contains(key))
        return empty;
    if (!root.at(key).is_array())
        throw LayoutError(std::string(key) + ": expected a list");
    return root.at(key);
}

float optionalNumber(const Json& j, const char* key, float fallback, const std::string& where) {
    return j.contains(key) ? number(j.at(key), where + "." + key) : fallback;
}

MapTransform mapTransform(const Json& maps, const char* which) {
    MapTransform m;
    if (!maps.is_object() || !maps.contains(which))
        return m;
    const std::string where = std::string("map.") + which;
    const Json& j = maps.at(which);
    m.origin = point(member(j, "origin", where), where + ".origin");
    m.unitsPerPixel = point(member(j, "unitsPerPixel", where), where + ".unitsPerPixel");
    if (m.unitsPerPixel.x == 0 || m.unitsPerPixel.y == 0)
        throw LayoutError(where + ".unitsPerPixel: must not be 0");
    return m;
}

SignKind signKind(const std::string& kind, const std::string& where) {
    if (kind == "mandatory")
        return SignKind::Runway;
    if (kind == "location")
        return SignKind::Location;
    if (kind == "direction")
        return SignKind::Direction;
    throw LayoutError(where + ": unknown sign kind \"" + kind + "\" (mandatory, location or direction)");
}

RunwayMarkings runwayMarkings(const Json& r, const std::string& where) {
    if (!r.contains("markings"))
        return {};
    const Json& list = r.at("markings");
    if (!list.is_array())
        throw LayoutError(where + ".markings: expected a list");
    RunwayMarkings m{false, false, false, false, false};
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string name = text(list[i], where + ".markings[" + std::to_string(i) + "]");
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
        else
            throw LayoutError(where + ".markings[" + std::to_string(i) + "]: unknown marking \"" + name +
                              "\" (threshold, designation, centreline, edge, aiming point)");
    }
    return m;
}

SignArrow signArrow(const Json& panel, const std::string& where) {
    if (!panel.contains("arrow"))
        return SignArrow::None;
    const std::string arrow = text(panel.at("arrow"), where + ".arrow");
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
    throw LayoutError(where + ".arrow: unknown arrow \"" + arrow + "\" (left, right, up, upLeft or upRight)");
}

AirportLayout parse(const Json& root) {
    AirportLayout layout;
    layout.airport = text(member(root, "airport", "layout"), "airport");
    const Json& runways = list(root, "runways");
    for (size_t i = 0; i < runways.size(); ++i) {
        const std::string where = "runways[" + std::to_string(i) + "]";
        const Json& r = runways[i];
        LayoutRunway rw;
        rw.name = r.contains("name") ? text(r.at("name"), where + ".name") : "";
        const auto ends = points(member(r, "ends", where), where + ".ends", 2);
        rw.ends = {ends[0], ends[1]};
        const Json& designators = member(r, "designators", where);
        if (!designators.is_array() || designators.size() != 2)
            throw LayoutError(where + ".designators: expected two designators");
        rw.designators = {text(designators[0], where + ".designators[0]"),
                          text(designators[1], where + ".designators[1]")};
        rw.width = optionalNumber(r, "width", 45, where);
        rw.markings = runwayMarkings(r, where);
        layout.runways.push_back(std::move(rw));
    }
    const Json& taxiways = list(root, "taxiways");
    for (size_t i = 0; i < taxiways.size(); ++i) {
        const std::string where = "taxiways[" + std::to_string(i) + "]";
        const Json& t = taxiways[i];
        layout.taxiways.push_back({t.contains("name") ? text(t.at("name"), where + ".name") : "",
                                   optionalNumber(t, "width", 18, where),
                                   points(member(t, "centreline", where), where + ".centreline", 2)});
    }
    const Json& aprons = list(root, "aprons");
    for (size_t i = 0; i < aprons.size(); ++i) {
        const std::string where = "aprons[" + std::to_string(i) + "]";
        const Json& a = aprons[i];
        layout.aprons.push_back({a.contains("name") ? text(a.at("name"), where + ".name") : "",
                                 points(member(a, "outline", where), where + ".outline", 3)});
    }
    const Json& holds = list(root, "holdShortLines");
    for (size_t i = 0; i < holds.size(); ++i) {
        const std::string where = "holdShortLines[" + std::to_string(i) + "]";
        const Json& h = holds[i];
        layout.holdShortLines.push_back(
            {point(member(h, "at", where), where + ".at"),
             number(member(h, "heading", where), where + ".heading"), optionalNumber(h, "width", 18, where),
             h.contains("runway") ? text(h.at("runway"), where + ".runway") : ""});
    }
    const Json& signs = list(root, "signs");
    for (size_t i = 0; i < signs.size(); ++i) {
        const std::string where = "signs[" + std::to_string(i) + "]";
        const Json& s = signs[i];
        LayoutSign sign{point(member(s, "at", where), where + ".at"),
                        number(member(s, "heading", where), where + ".heading"),
                        {}};
        const Json& panels = member(s, "panels", where);
        if (!panels.is_array() || panels.empty())
            throw LayoutError(where + ".panels: expected at least one panel");
        for (size_t p = 0; p < panels.size(); ++p) {
            const std::string pw = where + ".panels[" + std::to_string(p) + "]";
            sign.panels.push_back({signKind(text(member(panels[p], "kind", pw), pw + ".kind"), pw + ".kind"),
                                   text(member(panels[p], "text", pw), pw + ".text"),
                                   signArrow(panels[p], pw)});
        }
        layout.signs.push_back(std::move(sign));
    }
    if (root.contains("map")) {
        layout.smallMap = mapTransform(root.at("map"), "small");
        layout.largeMap = mapTransform(root.at("map"), "large");
    }
    return layout;
}

} // namespace

std::optional<AirportLayout> parseAirportLayout(const std::string& content, const std::string& fileName,
                                                std::string& error) {
    try {
        return parse(Json::parse(content));
    } catch (const Json::parse_error& e) {
        error = fileName + ": not JSON (" + e.what() + ")";
    } catch (const std::exception& e) {
        error = fileName + ": " + e.what();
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

Vec2 headingDirection(float degrees) {
    const float r = glm::radians(degrees);
    return {std::sin(r), std::cos(r)};
}

Vec2 rightOf(Vec2 direction) {
    return {direction.y, -direction.x};
}

} // namespace engine
