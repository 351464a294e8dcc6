#include "app/LayoutPlanner.h"

#include "routes/RouteTables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>

using engine::Vec2;

namespace {

float pointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float l2 = glm::dot(d, d);
    const float t = l2 == 0 ? 0 : std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f);
    return glm::distance(p, a + t * d);
}

float cross(Vec2 p, Vec2 q, Vec2 s) {
    return (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x);
}

float segmentSegmentDistance(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0)
        return 0;
    return std::min({pointSegmentDistance(a, c, d), pointSegmentDistance(b, c, d),
                     pointSegmentDistance(c, a, b), pointSegmentDistance(d, a, b)});
}

// Where segments ab and cd cross strictly inside both.
std::optional<Vec2> crossing(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (std::abs(den) < 1e-9f)
        return std::nullopt;
    const float t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
    const float u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
    if (t > 1e-6f && t < 1 - 1e-6f && u > 1e-6f && u < 1 - 1e-6f)
        return a + t * (b - a);
    return std::nullopt;
}

// Points are joined when they lie within a centimetre of each other.
struct Key {
    long x, z;
    auto operator<=>(const Key&) const = default;
};
Key keyOf(Vec2 p) {
    return {std::lround(p.x * 100), std::lround(p.y * 100)};
}

} // namespace

// Separating axis test of the two boxes.
bool boxesOverlap(const airport::LayoutBox& a, const airport::LayoutBox& b) {
    auto axes = [](const airport::LayoutBox& box) {
        const Vec2 along = airport::headingDirection(box.heading);
        return std::pair<Vec2, Vec2>{along, airport::rightOf(along)};
    };
    auto halfExtentOn = [&](const airport::LayoutBox& box, Vec2 axis) {
        auto [along, across] = axes(box);
        return std::abs(glm::dot(along, axis)) * box.length / 2 +
               std::abs(glm::dot(across, axis)) * box.width / 2;
    };
    for (const airport::LayoutBox* box : {&a, &b}) {
        auto [along, across] = axes(*box);
        for (Vec2 axis : {along, across})
            if (std::abs(glm::dot(b.centre - a.centre, axis)) >=
                halfExtentOn(a, axis) + halfExtentOn(b, axis))
                return false;
    }
    return true;
}

float boxDistance(const airport::LayoutBox& box, Vec2 p) {
    const Vec2 f = airport::headingDirection(box.heading);
    const Vec2 d = p - box.centre;
    const float along = d.x * f.x + d.y * f.y;
    const float across = d.x * f.y - d.y * f.x;
    return std::hypot(std::max(std::abs(along) - box.length / 2, 0.0f),
                      std::max(std::abs(across) - box.width / 2, 0.0f));
}

float boxSegmentDistance(const airport::LayoutBox& box, Vec2 a, Vec2 b) {
    const Vec2 f = airport::headingDirection(box.heading);
    auto local = [&](Vec2 p) {
        const Vec2 d = p - box.centre;
        return Vec2(d.x * f.x + d.y * f.y, d.x * f.y - d.y * f.x);
    };
    const Vec2 la = local(a), lb = local(b), d = lb - la;
    const float hl = box.length / 2, hw = box.width / 2;
    // clip the segment against the box: any part inside means distance 0
    float t0 = 0, t1 = 1;
    bool inside = true;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {la.x + hl, hl - la.x, la.y + hw, hw - la.y};
    for (int i = 0; i < 4 && inside; ++i) {
        if (p[i] == 0) {
            inside = q[i] >= 0;
            continue;
        }
        const float r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        inside = t0 <= t1;
    }
    if (inside)
        return 0;
    auto world = [&](float al, float ac) { return box.centre + al * f + ac * Vec2(f.y, -f.x); };
    const Vec2 corners[4] = {world(hl, hw), world(hl, -hw), world(-hl, -hw), world(-hl, hw)};
    float best = std::min(boxDistance(box, a), boxDistance(box, b));
    for (int i = 0; i < 4; ++i)
        best = std::min(best, segmentSegmentDistance(a, b, corners[i], corners[(i + 1) % 4]));
    return best;
}

LayoutPlanner::LayoutPlanner(airport::AirportLayout layout) : layout_(std::move(layout)) {
    for (const auto& taxiway : layout_.taxiways)
        lines_.push_back(taxiway.centreline);
    for (const auto& runway : layout_.runways)
        lines_.push_back({runway.ends[0], runway.ends[1]});
}

std::optional<LayoutPlanner> LayoutPlanner::load(const std::filesystem::path& file, std::string& error) {
    auto layout = airport::readAirportLayout(file, error);
    if (!layout)
        return std::nullopt;
    return LayoutPlanner(std::move(*layout));
}

std::vector<Vec2> LayoutPlanner::plan(const std::string& airport, int level, Vec2 from) const {
    const Route* route = routeOf(airport, level);
    if (!route)
        return {};
    const airport::LayoutZone* goalZone = nullptr;
    for (const auto& z : zones())
        if (z.object == route->finish)
            goalZone = &z;
    if (!goalZone)
        return {};
    const Vec2 goal = goalZone->box.centre;
    std::set<std::string, std::less<>> allowed(route->allowed.begin(), route->allowed.end());
    allowed.insert(std::string(route->finish));

    // the network: every centre-line segment, cut where lines cross or touch
    std::vector<std::pair<Vec2, Vec2>> raw;
    std::vector<Vec2> points;
    for (const auto& line : lines_)
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            raw.emplace_back(line[i], line[i + 1]);
            points.push_back(line[i]);
            points.push_back(line[i + 1]);
        }
    for (size_t i = 0; i < raw.size(); ++i)
        for (size_t k = i + 1; k < raw.size(); ++k)
            if (auto x = crossing(raw[i].first, raw[i].second, raw[k].first, raw[k].second))
                points.push_back(*x);
    // the start and the goal join the network at the nearest point of a segment
    auto nearestOnNetwork = [&](Vec2 p) {
        Vec2 best = p;
        float bestDistance = 1e30f;
        for (auto& [a, b] : raw) {
            const Vec2 d = b - a;
            const float l2 = glm::dot(d, d);
            const float t = l2 == 0 ? 0 : std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f);
            const Vec2 q = a + t * d;
            if (glm::distance(p, q) < bestDistance) {
                bestDistance = glm::distance(p, q);
                best = q;
            }
        }
        return best;
    };
    const Vec2 entry = nearestOnNetwork(from);
    const Vec2 exit = nearestOnNetwork(goal);
    points.push_back(entry);
    points.push_back(exit);
    std::vector<std::pair<Vec2, Vec2>> segments;
    for (const auto& segment : raw) {
        const Vec2 a = segment.first, b = segment.second; // named, not bound: lambdas capture them
        std::vector<Vec2> cuts;
        for (Vec2 p : points)
            if (keyOf(p) != keyOf(a) && keyOf(p) != keyOf(b) && pointSegmentDistance(p, a, b) < 0.05f)
                cuts.push_back(p);
        std::sort(cuts.begin(), cuts.end(),
                  [&](Vec2 u, Vec2 v) { return glm::distance(a, u) < glm::distance(a, v); });
        Vec2 previous = a;
        for (Vec2 c : cuts) {
            segments.emplace_back(previous, c);
            previous = c;
        }
        segments.emplace_back(previous, b);
    }
    if (keyOf(from) != keyOf(entry))
        segments.emplace_back(from, entry);
    if (keyOf(goal) != keyOf(exit))
        segments.emplace_back(exit, goal);

    // a segment may be driven if every zone it comes near is allowed
    std::map<Key, std::vector<std::pair<Key, float>>> adjacency;
    std::map<Key, Vec2> at;
    const Key goalKey = keyOf(goal);
    const Key exitKey = keyOf(exit); // where the way into the finish leaves the centre lines
    for (auto& [a, b] : segments) {
        bool midOk = true, endOk = true;
        for (const auto& z : zones()) {
            if (boxSegmentDistance(z.box, a, b) > kClearance)
                continue;
            const bool isFinish = z.kind == "Finish" || z.kind == "FinishWithNoStop";
            if (!allowed.count(z.object) && !isFinish)
                midOk = endOk = false;
            else if (z.object == route->finish)
                midOk = false;
        }
        const Key ka = keyOf(a), kb = keyOf(b);
        at[ka] = a;
        at[kb] = b;
        const float length = glm::distance(a, b);
        // the route's own finish is entered only on the last leg: up to the exit point, then in
        auto lastLeg = [&](const Key& to) { return to == goalKey || to == exitKey; };
        if (midOk || (endOk && lastLeg(kb)))
            adjacency[ka].emplace_back(kb, length);
        if (midOk || (endOk && lastLeg(ka)))
            adjacency[kb].emplace_back(ka, length);
    }
    const Key start = keyOf(from);
    std::map<Key, float> dist{{start, 0}};
    std::map<Key, Key> previous;
    using Item = std::pair<float, Key>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    open.push({0, start});
    while (!open.empty()) {
        auto [d, u] = open.top();
        open.pop();
        if (u == goalKey)
            break;
        if (d > dist[u])
            continue;
        for (auto& [v, w] : adjacency[u])
            if (!dist.count(v) || d + w < dist[v]) {
                dist[v] = d + w;
                previous[v] = u;
                open.push({d + w, v});
            }
    }
    if (!dist.count(goalKey))
        return {};
    std::vector<Vec2> path;
    for (Key k = goalKey; k != start; k = previous.at(k))
        path.push_back(at.at(k));
    std::reverse(path.begin(), path.end());
    return path;
}
