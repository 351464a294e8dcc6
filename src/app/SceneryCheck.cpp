#include "app/SceneryCheck.h"

#include "app/CheckGeometry.h"
#include "app/LayoutPlanner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using airport::LayoutBox;
using airport::LayoutSign;
using engine::Vec2;

namespace {

constexpr float kPavementClearance = 0.5f; // between a sign and the pavement's edge, at the least
constexpr float kSignDepth = 0.6f;         // a sign array's footprint across its face, legs included
constexpr float kJunctionTurn = 30;        // a path that turns by more than this at a junction turns there
constexpr float kSignReach = 130;          // the farthest a junction's sign stands before it
constexpr float kFacing = 50;              // a sign faces the traffic within this angle
constexpr float kHoldReach = 45;           // a holding position's signs stand within this of it
constexpr float kAtTheLine = 3;            // and their faces within this of its solid lines

// The width a sign array's panels take, as the renderer sizes them: its letters (DejaVu Sans Bold,
// 0.8 units in capital height) and padding, at least square.
float signWidth(const LayoutSign& sign) {
    float total = 0.1f;
    for (const auto& p : sign.panels) {
        float ems = p.arrow == airport::SignArrow::None ? 0 : 0.84f + 0.35f;
        for (char c : p.text)
            ems += std::isdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))
                       ? 0.74f
                   : c == '-' ? 0.42f
                   : c == ' ' ? 0.35f
                              : 0.64f;
        total += std::max(1.5f, ems * 0.8f / 0.73f + 0.9f);
    }
    return total;
}

LayoutBox footprintOf(const LayoutSign& sign) {
    return {sign.at, kSignDepth, signWidth(sign), sign.heading};
}

// A runway's or taxiway's paved strip: the ground within half its width of a centre-line segment.
struct Strip {
    std::string name;
    Vec2 a, b;
    float halfWidth;
};

std::vector<Strip> pavementStrips(const airport::AirportLayout& layout) {
    std::vector<Strip> strips;
    for (const auto& r : layout.runways)
        strips.push_back({"runway " + r.name, r.ends[0], r.ends[1], r.width / 2});
    for (const auto& t : layout.taxiways)
        for (size_t i = 0; i + 1 < t.centreline.size(); ++i)
            strips.push_back({"taxiway " + t.name, t.centreline[i], t.centreline[i + 1], t.width / 2});
    return strips;
}

// The first strip of pavement the box comes within `clearance` of; empty when it stands clear.
std::string standsOnPavement(const std::vector<Strip>& strips, const LayoutBox& box, float clearance) {
    for (const auto& s : strips)
        if (boxSegmentDistance(box, s.a, s.b) < s.halfWidth + clearance)
            return "the pavement of " + s.name;
    return {};
}

// What the box stands in or on: the first zone (of `kinds`, all when empty) it overlaps, or the first
// strip of pavement it comes within `clearance` of; empty when it stands clear.
std::string standsIn(const LayoutPlanner& planner, const std::vector<Strip>& strips, const LayoutBox& box,
                     const std::vector<std::string>& kinds, float clearance = 0) {
    for (const auto& z : planner.zones())
        if ((kinds.empty() || std::find(kinds.begin(), kinds.end(), z.kind) != kinds.end()) &&
            boxesOverlap(z.box, box))
            return "zone \"" + z.object + "\"";
    return standsOnPavement(strips, box, clearance);
}

bool hasRunwayPanel(const LayoutSign& sign) {
    return std::any_of(sign.panels.begin(), sign.panels.end(),
                       [](const auto& p) { return p.kind == airport::SignKind::Runway; });
}

void checkFurniture(const LayoutPlanner& planner, const std::vector<Strip>& strips,
                    const std::string& airport, std::vector<std::string>& failures) {
    const airport::AirportLayout& layout = planner.layout();
    auto check = [&](const std::string& what, const LayoutBox& box) {
        if (const std::string in = standsIn(planner, strips, box, {}); !in.empty())
            failures.push_back(airport + " " + what + " " + where(box.centre) + ": stands in " + in);
    };
    for (size_t i = 0; i < layout.buildings.size(); ++i) {
        const auto& b = layout.buildings[i];
        check("building \"" + (b.name.empty() ? std::to_string(i + 1) : b.name) + "\"",
              airport::footprint(b));
    }
    for (size_t i = 0; i < layout.parkedAircraft.size(); ++i)
        check("parked aircraft " + std::to_string(i + 1), airport::footprint(layout.parkedAircraft[i]));
    for (size_t i = 0; i < layout.windsocks.size(); ++i)
        check("windsock " + std::to_string(i + 1), airport::footprint(layout.windsocks[i]));
    for (size_t r = 0; r < layout.serviceRoads.size(); ++r) {
        const auto& road = layout.serviceRoads[r];
        std::string drivers;
        for (size_t v = 0; v < layout.vehicles.size(); ++v)
            if (layout.vehicles[v].road == r)
                drivers += (drivers.empty() ? " (vehicle " : ", ") + std::to_string(v + 1);
        drivers += drivers.empty() ? "" : ")";
        for (size_t i = 0; i + 1 < road.centreline.size(); ++i) {
            const Vec2 a = road.centreline[i], b = road.centreline[i + 1];
            const LayoutBox box{(a + b) * 0.5f, glm::distance(a, b) + road.width, road.width,
                                headingOf(b - a)};
            if (const std::string in = standsIn(planner, strips, box, {}); !in.empty())
                failures.push_back(airport + " service road \"" + road.name + "\"" + drivers + " from " +
                                   where(a) + " to " + where(b) + ": runs through " + in);
        }
    }
}

void checkSigns(const LayoutPlanner& planner, const std::vector<Strip>& strips, const std::string& airport,
                std::vector<std::string>& failures) {
    for (const auto& sign : planner.layout().signs) {
        // a holding position's signs stand at its solid lines, where a runway's zone may reach back
        // beside an oblique taxiway and a finish's comes up to the line
        const std::string in = hasRunwayPanel(sign)
                                   ? standsOnPavement(strips, footprintOf(sign), kPavementClearance)
                                   : standsIn(planner, strips, footprintOf(sign),
                                              {"Runway", "Finish", "FinishWithNoStop"}, kPavementClearance);
        if (!in.empty())
            failures.push_back(airport + " sign \"" + sign.panels.front().text + "\" at " + where(sign.at) +
                               ": stands in " + in);
    }
}

void checkHoldingPositions(const airport::AirportLayout& layout, const std::vector<Strip>& strips,
                           const std::string& airport, std::vector<std::string>& failures) {
    for (const auto& hold : layout.holdShortLines) {
        const Vec2 forward = airport::headingDirection(hold.heading), right = airport::rightOf(forward);
        const std::string at = airport + " holding position " + where(hold.at);
        for (float side : {-1.0f, 1.0f}) {
            const LayoutSign* sign =
                nullptr; // the runway holding position sign on this side nearest the line
            auto shortOfLine = [&](const LayoutSign& s) {
                return -glm::dot(s.at - airport::holdingLine(hold), forward);
            };
            for (const LayoutSign& s : layout.signs) {
                const Vec2 d = s.at - hold.at;
                if (hasRunwayPanel(s) && glm::length(d) < kHoldReach && glm::dot(d, right) * side > 0 &&
                    angleBetween(s.heading, hold.heading + 180) < kFacing &&
                    (!sign || std::abs(shortOfLine(s)) < std::abs(shortOfLine(*sign))))
                    sign = &s;
            }
            // an apron or another taxiway right beside the line leaves that side no ground for a sign
            // there: it stands further back, or on an apron's side not at all
            const Vec2 beside = hold.at + right * (side * (hold.width / 2 + 6));
            const bool apron = std::any_of(layout.aprons.begin(), layout.aprons.end(), [&](const auto& a) {
                return airport::insideOutline(a.outline, beside);
            });
            const LayoutBox room{airport::holdingLine(hold) + right * (side * (hold.width / 2 + 4)) -
                                     forward * 2.0f,
                                 4, 4, hold.heading}; // where the sign would stand at the line
            const bool paved = apron || !standsOnPavement(strips, room, kPavementClearance).empty();
            const std::string which = side < 0 ? "left" : "right";
            if (!sign && !apron)
                failures.push_back(at + ": no runway holding position sign on its " + which);
            else if (const float off = sign ? shortOfLine(*sign) : 0; !paved && std::abs(off) > kAtTheLine)
                failures.push_back(at + ": its " + which + " sign stands " +
                                   std::to_string(std::lround(std::abs(off))) +
                                   (off > 0 ? " short of" : " past") + " its line");
        }
    }
    for (const auto& light : layout.guardLights) {
        const auto nearest = std::min_element(
            layout.holdShortLines.begin(), layout.holdShortLines.end(), [&](const auto& a, const auto& b) {
                return glm::distance(a.at, light.at) < glm::distance(b.at, light.at);
            });
        const std::string at = airport + " wig-wag " + where(light.at);
        if (nearest == layout.holdShortLines.end() || glm::distance(nearest->at, light.at) > kHoldReach) {
            failures.push_back(at + ": no holding position near it");
            continue;
        }
        if (angleBetween(light.heading, nearest->heading + 180) > kFacing)
            failures.push_back(at + ": does not face the aircraft approaching " + where(nearest->at));
        if (glm::dot(light.at - nearest->at, airport::headingDirection(nearest->heading)) > 0)
            failures.push_back(at + ": stands on the runway's side of " + where(nearest->at));
        for (const auto& sign : layout.signs)
            if (boxDistance(footprintOf(sign), light.at) < 0.5f)
                failures.push_back(at + ": stands on the sign at " + where(sign.at));
    }
}

// The directions in which centre lines leave the point (short overshoots left out).
size_t branchesAt(const airport::AirportLayout& layout, Vec2 p) {
    std::vector<float> headings;
    auto add = [&](Vec2 to) {
        if (glm::distance(p, to) < 3)
            return;
        const float h = headingOf(to - p);
        if (std::none_of(headings.begin(), headings.end(), [&](float k) { return angleBetween(k, h) < 5; }))
            headings.push_back(h);
    };
    auto line = [&](const std::vector<Vec2>& points) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec2 a = points[i], b = points[i + 1], d = b - a;
            const float t = glm::dot(p - a, d) / glm::dot(d, d);
            if (glm::distance(p, a + std::clamp(t, 0.0f, 1.0f) * d) > 0.05f)
                continue;
            add(a);
            add(b);
        }
    };
    for (const auto& t : layout.taxiways)
        line(t.centreline);
    for (const auto& r : layout.runways)
        line({r.ends[0], r.ends[1]});
    return headings.size();
}

// The most specific taxiway or runway zone holding the point.
const airport::LayoutZone* zoneAt(const LayoutPlanner& planner, Vec2 p) {
    const airport::LayoutZone* best = nullptr;
    for (const auto& z : planner.zones())
        if ((z.kind == "Taxiway" || z.kind == "Runway") && boxDistance(z.box, p) == 0 &&
            (!best || z.box.length * z.box.width < best->box.length * best->box.width))
            best = &z;
    return best;
}

// The zone a way leads into from `at` along `direction`: the first found 30, 20, 15 or 10 units
// out, no farther than `reach`.
const airport::LayoutZone* zoneAlong(const LayoutPlanner& planner, Vec2 at, Vec2 direction, float reach) {
    for (float s : {30.0f, 20.0f, 15.0f, 10.0f})
        if (const airport::LayoutZone* z = zoneAt(planner, at + direction * std::min(s, reach)))
            return z;
    return nullptr;
}

// Whether the sign stands beside the way in `points` up to `end` (within kSignReach of it, walking
// back) and faces the aircraft coming along it there.
bool facesTheWayIn(const LayoutSign& sign, const std::vector<Vec2>& points, size_t end) {
    float walked = 0;
    for (size_t k = end; k > 0 && walked < kSignReach; --k) {
        const Vec2 a = points[k - 1], b = points[k];
        const float length = glm::distance(a, b);
        walked += length;
        if (length < 1e-3f)
            continue;
        const Vec2 along = (b - a) / length;
        const float t = glm::dot(sign.at - a, along);
        const float off = std::abs(glm::dot(sign.at - a, airport::rightOf(along)));
        if (t >= -5 && t <= length + 5 && off < 50 &&
            angleBetween(sign.heading, headingOf(along) + 180) < kFacing)
            return true;
    }
    return false;
}

bool isApron(const airport::LayoutZone& z) {
    return z.display.find("apron") != std::string::npos;
}

void checkJunctions(const LayoutPlanner& planner, const std::string& airport,
                    const std::vector<PlannedWay>& ways, std::vector<std::string>& failures) {
    const airport::AirportLayout& layout = planner.layout();
    std::vector<Vec2> reported;
    for (const PlannedWay& way : ways) {
        std::vector<Vec2> points{way.from};
        points.insert(points.end(), way.path.begin(), way.path.end());
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            const Vec2 at = points[i], in = glm::normalize(at - points[i - 1]),
                       out = glm::normalize(points[i + 1] - at);
            if (angleBetween(headingOf(in), headingOf(out)) <= kJunctionTurn || branchesAt(layout, at) < 3)
                continue;
            const airport::LayoutZone* from =
                zoneAlong(planner, at, -in, glm::distance(at, points[i - 1]) * 0.5f);
            const airport::LayoutZone* to =
                zoneAlong(planner, at, out, glm::distance(at, points[i + 1]) * 0.5f);
            if (!from || !to || from->display == to->display || isApron(*from) || isApron(*to) ||
                to->kind == "Runway") // onto a runway: the holding position's signs
                continue;
            const bool offRunway = from->kind == "Runway";
            const bool signed_ =
                std::any_of(layout.signs.begin(), layout.signs.end(), [&](const LayoutSign& s) {
                    const bool guides = std::any_of(s.panels.begin(), s.panels.end(), [&](const auto& p) {
                        return p.kind == airport::SignKind::Direction ||
                               (!offRunway && p.kind == airport::SignKind::Location);
                    });
                    return guides && facesTheWayIn(s, points, i);
                });
            const bool known = std::any_of(reported.begin(), reported.end(),
                                           [&](Vec2 r) { return glm::distance(r, at) < 1; });
            if (!signed_ && !known) {
                reported.push_back(at);
                failures.push_back(airport + " level " + std::to_string(way.level) + ": the route turns at " +
                                   where(at) + " from " + from->display + " into " + to->display +
                                   " with no sign for the aircraft arriving from " + where(points[i - 1]));
            }
        }
    }
}

} // namespace

std::vector<std::string> checkScenery(const LayoutPlanner& planner, const std::string& airport,
                                      const std::vector<PlannedWay>& ways) {
    std::vector<std::string> failures;
    const std::vector<Strip> strips = pavementStrips(planner.layout());
    checkFurniture(planner, strips, airport, failures);
    checkSigns(planner, strips, airport, failures);
    checkHoldingPositions(planner.layout(), strips, airport, failures);
    checkJunctions(planner, airport, ways, failures);
    return failures;
}
