#include "app/LayoutPlanner.h"

#include "routes/RouteTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <tuple>
#include <unordered_map>

using engine::Vec2;

namespace {

float pointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    // t is the projection of p on the line through a and b, as a fraction of its length; clamping
    // it to 0..1 makes an end the nearest point when p lies beyond it. A segment of no length
    // would divide by zero, so it counts as its point a.
    const Vec2 d = b - a;
    const float l2 = glm::dot(d, d);
    const float t = l2 == 0 ? 0 : std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f);
    return glm::distance(p, a + t * d);
}

float cross(Vec2 p, Vec2 q, Vec2 s) {
    // The sign tells on which side of the line from p to q the point s lies; 0 means on the line.
    return (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x);
}

float segmentSegmentDistance(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // The ends of each segment must lie strictly on opposite sides of the other. Segments that
    // only touch give a product of 0 and fall through to the end distances, one of which is then 0
    // as well.
    if (cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0)
        return 0;
    return std::min({pointSegmentDistance(a, c, d), pointSegmentDistance(b, c, d),
                     pointSegmentDistance(c, a, b), pointSegmentDistance(d, a, b)});
}

// Where segments ab and cd cross strictly inside both.
std::optional<Vec2> crossing(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Zero for parallel segments, which have no single crossing point. For (0,0)-(10,0) and
    // (4,-2)-(4,6) it is 80, t is 32/80 = 0.4 and u is 20/80 = 0.25, so they cross at (4,0).
    const float den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (std::abs(den) < 1e-9f)
        return std::nullopt;
    const float t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
    const float u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
    // t and u are the fractions along ab and cd. Crossings at an end are left out here because the
    // ends of the lines are tried as cuts on their own.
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
    // Rounds to hundredths, so (12.341, 5) and (12.344, 5) share the key {1234, 500}. Graph nodes
    // are compared by this key and not by their float coordinates.
    return {std::lround(p.x * 100), std::lround(p.y * 100)};
}

constexpr float kOnSegment = 0.05f; // a point this near a segment cuts it

using Segment = std::pair<Vec2, Vec2>;

// A uniform grid over segments, to find those near a point or another segment without looking at
// every one. Each segment is entered in the cells of points along it at most half a cell apart,
// so a segment that passes within half a cell of a point is in the point's cell or a neighbour.
// The cells are about as long as the mean segment, and never so small that the grid spans more
// than kCellsAcross cells, so that a long segment takes a bounded number of them.
class SegmentGrid {
public:
    explicit SegmentGrid(const std::vector<Segment>& segments) : segments_(segments) {
        Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        double total = 0;
        for (auto& [a, b] : segments) {
            lo = glm::min(lo, glm::min(a, b));
            hi = glm::max(hi, glm::max(a, b));
            total += glm::distance(a, b);
        }
        // Without segments, lo and hi still hold the opposite float limits and the mean would
        // divide by zero; both values become 0 and the cell size falls back to 1.
        const float extent = segments.empty() ? 0 : std::max(hi.x - lo.x, hi.y - lo.y);
        const float mean =
            segments.empty() ? 0 : static_cast<float>(total / static_cast<double>(segments.size()));
        cell_ = std::max({1.0f, mean, extent / kCellsAcross});
        for (uint32_t i = 0; i < segments.size(); ++i) {
            auto [a, b] = segments[i];
            // The extra step keeps the spacing below half a cell: a segment of 100 with cells of
            // 40 gets 1 + 5 = 6 steps of about 16.7.
            const int samples = 1 + static_cast<int>(std::ceil(glm::distance(a, b) / (cell_ * 0.5f)));
            uint64_t last = ~0ull;
            for (int k = 0; k <= samples; ++k) {
                const uint64_t key =
                    cellOf(a + (b - a) * (static_cast<float>(k) / static_cast<float>(samples)));
                if (key != last)
                    cells_[key].push_back(i);
                last = key;
            }
        }
        stamp_.assign(segments.size(), 0);
    }

    // Each segment that may come within half a cell of `p`, once.
    template <class Visit>
    void near(Vec2 p, Visit visit) {
        // A new number makes all stamps stale at once, without clearing them. The visitor must not
        // start another search on the same grid, as that would change the number halfway through
        // this one.
        ++query_;
        visitAround(p, visit);
    }
    // Each segment that may meet segment `s` (within half a cell of it), once; not `s` itself.
    template <class Visit>
    void near(uint32_t s, Visit visit) {
        ++query_;
        // Stamping s beforehand makes the search pass over it.
        stamp_[s] = query_;
        auto [a, b] = segments_[s];
        const int samples = 1 + static_cast<int>(std::ceil(glm::distance(a, b) / (cell_ * 0.5f)));
        for (int k = 0; k <= samples; ++k)
            visitAround(a + (b - a) * (static_cast<float>(k) / static_cast<float>(samples)), visit);
    }

private:
    static constexpr float kCellsAcross = 1024;

    std::pair<int, int> cellCoords(Vec2 p) const {
        return {static_cast<int>(std::floor(p.x / cell_)), static_cast<int>(std::floor(p.y / cell_))};
    }
    static uint64_t key(int x, int z) {
        // Negative cells are normal. The cast to 32 bits first keeps the sign of z from spilling
        // into the half that holds x.
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
    }
    uint64_t cellOf(Vec2 p) const {
        const auto [x, z] = cellCoords(p);
        return key(x, z);
    }
    template <class Visit>
    void visitAround(Vec2 p, Visit& visit) {
        const auto [cx, cz] = cellCoords(p);
        // Looks at the 3 x 3 block of cells around p, so that a segment just across a cell border
        // is found too.
        for (int x = cx - 1; x <= cx + 1; ++x)
            for (int z = cz - 1; z <= cz + 1; ++z) {
                const auto it = cells_.find(key(x, z));
                if (it == cells_.end())
                    continue;
                for (uint32_t i : it->second)
                    if (stamp_[i] != query_) {
                        stamp_[i] = query_;
                        visit(i);
                    }
            }
    }

    // Only a reference: the vector must outlive the grid and keep its order, since the cells hold
    // indices into it.
    const std::vector<Segment>& segments_;
    float cell_ = 1;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
};

// `segment` cut at each of `cuts` (points on it), in order from its start.
void appendCut(Segment segment, std::vector<Vec2> cuts, std::vector<Segment>& out) {
    const Vec2 a = segment.first, b = segment.second; // named, not bound: a lambda captures them
    // The cuts arrive in the order they were found, so they are sorted by distance from a: cuts at
    // 7, 3 and 3 on a segment from 0 to 10 give 0-3, 3-7 and 7-10.
    std::sort(cuts.begin(), cuts.end(),
              [&](Vec2 u, Vec2 v) { return glm::distance(a, u) < glm::distance(a, v); });
    Vec2 previous = a;
    for (Vec2 c : cuts) {
        if (keyOf(c) == keyOf(previous))
            continue; // the same point found twice
        out.emplace_back(previous, c);
        previous = c;
    }
    if (keyOf(previous) != keyOf(b))
        out.emplace_back(previous, b);
}

bool cutsInside(Vec2 p, const Segment& s) {
    // A point at an end of the segment cuts nothing off, which also keeps a segment from being cut
    // by its own ends.
    return keyOf(p) != keyOf(s.first) && keyOf(p) != keyOf(s.second) &&
           pointSegmentDistance(p, s.first, s.second) < kOnSegment;
}

} // namespace

// Separating axis test of the two boxes.
bool boxesOverlap(const airport::LayoutBox& a, const airport::LayoutBox& b) {
    auto axes = [](const airport::LayoutBox& box) {
        const Vec2 along = airport::headingDirection(box.heading);
        return std::pair<Vec2, Vec2>{along, airport::rightOf(along)};
    };
    // Half the length of the box's shadow on the axis. A box of 10 by 4 seen at 45 degrees gives
    // 0.707 * 5 + 0.707 * 2, about 4.95.
    auto halfExtentOn = [&](const airport::LayoutBox& box, Vec2 axis) {
        auto [along, across] = axes(box);
        return std::abs(glm::dot(along, axis)) * box.length / 2 +
               std::abs(glm::dot(across, axis)) * box.width / 2;
    };
    // For two rectangles the side directions of both are enough: if they are apart at all, one of
    // these four axes shows a gap. The >= lets boxes that merely touch count as apart.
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
    // The offset from the centre in the box's own axes. In a box of 10 by 4, a point 8 along and 6
    // across lies 3 and 4 beyond the sides, so its distance is 5.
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
    // One entry for each side of the box: the point at fraction t of the segment is within side i
    // when p[i] * t <= q[i]. The range t0..t1 shrinks to the part that is within the sides tested
    // so far.
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {la.x + hl, hl - la.x, la.y + hw, hw - la.y};
    for (int i = 0; i < 4 && inside; ++i) {
        // Parallel to this side, the segment is wholly within it or wholly beyond it, and dividing
        // by p[i] would fail.
        if (p[i] == 0) {
            inside = q[i] >= 0;
            continue;
        }
        // For a box with hl 5 and a segment running along its axis from -10 to 10, the two ends of
        // the box give r = -5 / -20 = 0.25 and 15 / 20 = 0.75, so the middle half is inside.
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
    // Listed in order around the box, so that neighbours in the array are the ends of one side.
    const Vec2 corners[4] = {world(hl, hw), world(hl, -hw), world(-hl, -hw), world(-hl, hw)};
    float best = std::min(boxDistance(box, a), boxDistance(box, b));
    for (int i = 0; i < 4; ++i)
        best = std::min(best, segmentSegmentDistance(a, b, corners[i], corners[(i + 1) % 4]));
    return best;
}

LayoutPlanner::LayoutPlanner(airport::AirportLayout layout) : layout_(std::move(layout)) {
    buildNetwork();
}

std::optional<LayoutPlanner> LayoutPlanner::load(const std::filesystem::path& file, std::string& error) {
    auto layout = airport::readAirportLayout(file, error);
    if (!layout)
        return std::nullopt;
    return LayoutPlanner(std::move(*layout));
}

// Every centre-line segment, cut where lines cross or where a point of another line touches it;
// each piece with the zones it comes near.
void LayoutPlanner::buildNetwork() {
    std::vector<Segment> raw;
    std::vector<Vec2> points;
    auto addLine = [&](const std::vector<Vec2>& line) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            raw.emplace_back(line[i], line[i + 1]);
            points.push_back(line[i]);
            points.push_back(line[i + 1]);
        }
    };
    for (const auto& taxiway : layout_.taxiways)
        addLine(taxiway.centreline);
    for (const auto& runway : layout_.runways)
        addLine({runway.ends[0], runway.ends[1]});
    SegmentGrid grid(raw);
    for (uint32_t i = 0; i < raw.size(); ++i)
        grid.near(i, [&](uint32_t k) {
            if (k > i)
                if (auto x = crossing(raw[i].first, raw[i].second, raw[k].first, raw[k].second))
                    points.push_back(*x);
        });
    std::vector<std::vector<Vec2>> cuts(raw.size());
    for (Vec2 p : points)
        grid.near(p, [&](uint32_t s) {
            if (cutsInside(p, raw[s]))
                cuts[s].push_back(p);
        });
    std::vector<Segment> pieces;
    for (size_t s = 0; s < raw.size(); ++s)
        appendCut(raw[s], std::move(cuts[s]), pieces);
    for (auto& [a, b] : pieces) {
        Piece piece{a, b, {}};
        for (size_t z = 0; z < zones().size(); ++z)
            if (boxSegmentDistance(zones()[z].box, a, b) <= kClearance + kNoseAhead)
                piece.nearZones.push_back(z);
        network_.push_back(std::move(piece));
    }
}

std::vector<Vec2> LayoutPlanner::plan(const std::string& airport, int level, Vec2 from,
                                      std::optional<float> fromHeading) const {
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

    // the start and the goal join the network at the nearest point of a piece, which they cut
    auto nearestOnNetwork = [&](Vec2 p) {
        Vec2 best = p;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Piece& piece : network_) {
            const Vec2 d = piece.b - piece.a;
            const float l2 = glm::dot(d, d);
            const float t = l2 == 0 ? 0 : std::clamp(glm::dot(p - piece.a, d) / l2, 0.0f, 1.0f);
            const Vec2 q = piece.a + t * d;
            if (glm::distance(p, q) < bestDistance) {
                bestDistance = glm::distance(p, q);
                best = q;
            }
        }
        return best;
    };
    const Vec2 entry = nearestOnNetwork(from);
    const Vec2 exit = nearestOnNetwork(goal);
    struct Leg {
        Vec2 a, b;
        const std::vector<size_t>* nearZones; // null: every zone
    };
    std::vector<Leg> legs;
    for (const Piece& piece : network_) {
        std::vector<Vec2> cuts;
        for (Vec2 p : {entry, exit})
            if (cutsInside(p, {piece.a, piece.b}))
                cuts.push_back(p);
        if (cuts.empty()) {
            legs.push_back({piece.a, piece.b, &piece.nearZones});
            continue;
        }
        std::vector<Segment> parts;
        appendCut({piece.a, piece.b}, std::move(cuts), parts);
        for (auto& [a, b] : parts)
            legs.push_back({a, b, &piece.nearZones});
    }
    if (keyOf(from) != keyOf(entry))
        legs.push_back({from, entry, nullptr});
    if (keyOf(goal) != keyOf(exit))
        legs.push_back({exit, goal, nullptr});

    // A leg may be driven if every zone the nose comes near on it is allowed: the nose runs ahead
    // of the viewpoint, so each way along a leg is judged on its own. A leg that comes near the
    // route's own finish is driven only on the way in: once the path is at the finish, it stays
    // there to the goal.
    auto clean = [&](const std::vector<size_t>* nearZones, auto&& touches, bool& nearOwnFinish) {
        bool ok = true;
        auto judge = [&](const airport::LayoutZone& z) {
            if (!touches(z.box))
                return;
            const bool isFinish = z.kind == "Finish" || z.kind == "FinishWithNoStop";
            if (!allowed.count(z.object) && !isFinish)
                ok = false;
            else if (z.object == route->finish)
                nearOwnFinish = true;
        };
        if (nearZones)
            for (size_t z : *nearZones)
                judge(zones()[z]);
        else
            for (const auto& z : zones())
                judge(z);
        return ok;
    };
    struct Edge {
        Key to;
        Vec2 heading; // the way the aircraft faces on the leg
        float length;
        bool atFinish;
        const std::vector<size_t>* nearZones; // of the leg's piece; null: every zone
    };
    std::map<Key, std::vector<Edge>> adjacency;
    std::map<Key, Vec2> at;
    for (const Leg& leg : legs) {
        const float length = glm::distance(leg.a, leg.b);
        if (length < 1e-4f)
            continue;
        for (const auto& ends : {std::pair{leg.a, leg.b}, std::pair{leg.b, leg.a}}) {
            // (not a structured binding: the page's clang 14 lets no lambda capture one)
            const Vec2 a = ends.first, b = ends.second;
            const Vec2 ahead = (b - a) / length * kNoseAhead;
            bool nearOwnFinish = false;
            if (!clean(
                    leg.nearZones,
                    [&](const airport::LayoutBox& box) {
                        return boxSegmentDistance(box, a + ahead, b + ahead) <= kClearance;
                    },
                    nearOwnFinish))
                continue;
            at[keyOf(a)] = a;
            at[keyOf(b)] = b;
            adjacency[keyOf(a)].push_back({keyOf(b), (b - a) / length, length, nearOwnFinish, leg.nearZones});
        }
    }
    // Turning on the spot at a point swings the nose round it: every zone the nose passes on the
    // shorter way round must be allowed (a finish only on the way in, as on a leg). The nose stays
    // within kNoseAhead of the point, which lies on the leg ahead, so the zones near that leg are
    // all it can meet.
    auto turnIsClean = [&](Vec2 centre, Vec2 from, const Edge& onto, bool atFinish) {
        const Vec2 to = onto.heading;
        const float turn = std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
        const int steps = static_cast<int>(std::ceil(std::abs(turn) / glm::radians(10.0f)));
        for (int i = 1; i < steps; ++i) {
            const float a = turn * static_cast<float>(i) / static_cast<float>(steps);
            const Vec2 h{from.x * std::cos(a) - from.y * std::sin(a),
                         from.x * std::sin(a) + from.y * std::cos(a)};
            bool nearOwnFinish = false;
            if (!clean(
                    onto.nearZones,
                    [&](const airport::LayoutBox& box) {
                        return boxDistance(box, centre + h * kNoseAhead) <= kClearance;
                    },
                    nearOwnFinish) ||
                (atFinish && !nearOwnFinish))
                return false;
        }
        return true;
    };
    // the search walks legs, so that each turn between two of them is seen
    struct State {
        Key key;
        Vec2 heading;
        bool atFinish;
        bool operator<(const State& o) const { // (the page's libc++ 13 has no <=> of tuples)
            return std::tie(key, atFinish, heading.x, heading.y) <
                   std::tie(o.key, o.atFinish, o.heading.x, o.heading.y);
        }
        bool operator==(const State&) const = default;
    };
    const Key goalKey = keyOf(goal);
    const State start{keyOf(from), fromHeading ? airport::headingDirection(*fromHeading) : Vec2(0), false};
    std::map<State, float> dist{{start, 0}};
    std::map<State, State> previous;
    using Item = std::pair<float, State>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    open.push({0, start});
    std::optional<State> reached;
    while (!open.empty()) {
        auto [d, u] = open.top();
        open.pop();
        if (u.key == goalKey) {
            reached = u;
            break;
        }
        if (d > dist[u])
            continue;
        for (const Edge& e : adjacency[u.key]) {
            if (u.atFinish && !e.atFinish)
                continue;
            if (u.heading != Vec2(0) &&
                !turnIsClean(at.count(u.key) ? at.at(u.key) : from, u.heading, e, u.atFinish))
                continue;
            const State v{e.to, e.heading, e.atFinish};
            if (!dist.count(v) || d + e.length < dist[v]) {
                dist[v] = d + e.length;
                previous[v] = u;
                open.push({d + e.length, v});
            }
        }
    }
    if (!reached)
        return {};
    std::vector<Vec2> path;
    for (State k = *reached; k != start; k = previous.at(k))
        path.push_back(at.at(k.key));
    std::reverse(path.begin(), path.end());
    return path;
}
