#include "platform/gl/AirportMarkings.h"

#include "airport/AirportLayout.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

namespace engine {

using airport::AirportLayout;
using airport::headingDirection;
using airport::LayoutApron;
using airport::LayoutHoldShort;
using airport::LayoutRunway;
using airport::LayoutSign;
using airport::LayoutSignPanel;
using airport::LayoutTaxiway;
using airport::LayoutTaxiwayHold;
using airport::rightOf;
using airport::SignArrow;
using airport::SignKind;

namespace {

// Paint lies just above the scene's pavement (whose top is below 0.1); layers a little apart.
constexpr float kEdgeY = 0.10f, kCentreY = 0.105f, kHoldY = 0.11f;
constexpr float kSample = 1.0f; // metres between tests of whether paint runs over other pavement
// However long a line is, it is tested at most this often and painted with at most this many
// dashes: the layout reader bounds lengths, and this bounds the work on what it lets through.
constexpr int kMostSamples = 1 << 16, kMostDashes = 1 << 14;

// A count of dashes worked out as a float, as an int from 0 to kMostDashes.
int dashCount(float count) {
    // The limit is applied while the number is still a float, since converting one too large for
    // an int is undefined. Fractions are dropped (17.1 gives 17), and NaN fails the comparison and
    // gives 0.
    return count > 0 ? static_cast<int>(std::min(count, static_cast<float>(kMostDashes))) : 0;
}

constexpr Color kWhite{0.95f, 0.95f, 0.93f, 1};
constexpr Color kYellow{0.98f, 0.76f, 0.06f, 1};
constexpr Color kRed{0.78f, 0.07f, 0.06f, 1};
constexpr Color kBlack{0.05f, 0.05f, 0.05f, 1};
// the sign's cabinet and legs: weathered grey metal, not black, so a sign seen from behind reads
// as a cabinet and not as a hole in the picture
constexpr Color kSignBody{0.42f, 0.43f, 0.45f, 1};

std::array<uint8_t, 4> bytes(const Color& c) {
    // Clamped before rounding, as a value outside 0 to 1 would wrap round in a byte. 0.95 gives
    // 242.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color shade(const Color& c, float f) {
    // Alpha is kept, so a darker face does not become a more transparent one.
    return {c.r * f, c.g * f, c.b * f, c.a};
}

Vec3 ground(Vec2 p, float y) {
    // The plan's second coordinate becomes z; y is the height.
    return {p.x, y, p.y};
}

// An oriented rectangle on the ground.
struct Rect {
    // `along` has to be of unit length, or the dot products in contains() would not be distances.
    Vec2 centre, along;
    float halfLength, halfWidth;
    // Measures how far p lies from the centre along and across the rectangle. Points on the border
    // count as inside.
    bool contains(Vec2 p) const {
        const Vec2 d = p - centre;
        return std::abs(glm::dot(d, along)) <= halfLength &&
               std::abs(glm::dot(d, rightOf(along))) <= halfWidth;
    }
};

// `extend` is added at both ends: from (0, 0) to (100, 0) with width 20 and extend 10, the centre
// is (50, 0), the half length 60 and the half width 10. A segment of no length has no direction,
// so it gets a fixed one rather than a division by zero.
Rect segmentRect(Vec2 a, Vec2 b, float width, float extend) {
    const float length = glm::length(b - a);
    const Vec2 along = length > 0 ? (b - a) / length : Vec2(0, 1);
    return {(a + b) * 0.5f, along, length * 0.5f + extend, width * 0.5f};
}

// Keeps references to the output and the atlas, so both must outlive it.
class Painter {
public:
    Painter(MarkingLayers& out, FontAtlas& atlas) : out_(out), atlas_(atlas) {}

    // What follows goes onto this layer.
    void on(MarkingLayer layer) { layer_ = static_cast<size_t>(layer); }

    // The corners must go round the outline in turn, because the quad is split along its diagonal
    // into the triangles a, b, c and a, c, d. uv[0] to uv[3] belong to a to d in that order.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Color& color, std::array<Vec2, 4> uv) {
        const auto k = bytes(color);
        for (auto [p, t] : {std::pair{a, uv[0]}, {b, uv[1]}, {c, uv[2]}, {a, uv[0]}, {c, uv[2]}, {d, uv[3]}})
            out_[layer_].push_back({p, t, k});
    }
    // Plain paint: no letter, so the coordinates say "no texture" (negative u).
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Color& color) {
        const Vec2 none = kNoTexture;
        quad(a, b, c, d, color, {none, none, none, none});
    }

    // A stripe on the ground from a to b, `width` wide.
    void stripe(Vec2 a, Vec2 b, float width, float y, const Color& color) {
        const float length = glm::length(b - a);
        // Without length there is no direction to take the sides from, and the division below
        // would yield NaN.
        if (length <= 0)
            return;
        const Vec2 side = rightOf((b - a) / length) * (width * 0.5f);
        quad(ground(a - side, y), ground(b - side, y), ground(b + side, y), ground(a + side, y), color);
    }

    // The stripe from a to b, drawn only where `keep` holds (tested every metre).
    template <class Keep>
    void clippedStripe(Vec2 a, Vec2 b, float width, float y, const Color& color, Keep keep) {
        const float length = glm::length(b - a);
        // The line is cut into equal pieces of at most a metre: 2.5 m makes three pieces of 0.83
        // m. Beyond kMostSamples pieces they grow longer instead of more numerous.
        const float wanted = std::ceil(length / kSample);
        const int steps =
            wanted > 1 ? static_cast<int>(std::min(wanted, static_cast<float>(kMostSamples))) : 1;
        // Index of the first piece of the run being gathered, or -1 between runs.
        int runStart = -1;
        // Goes one step past the last piece, where `kept` is false without asking `keep`, so that
        // a run reaching b is closed as well.
        for (int i = 0; i <= steps; ++i) {
            // The middle of each piece decides for the whole of it, so a cut may be off by up to
            // half a piece.
            const bool kept =
                i < steps && keep(a + (b - a) * ((static_cast<float>(i) + 0.5f) / static_cast<float>(steps)));
            if (kept && runStart < 0)
                runStart = i;
            if (!kept && runStart >= 0) {
                // Neighbouring pieces that are kept become one stripe. With ten pieces of which 3
                // to 5 are refused, two stripes come out, from 0 to 0.3 and from 0.6 to 1 of the
                // length.
                stripe(a + (b - a) * (static_cast<float>(runStart) / static_cast<float>(steps)),
                       a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)), width, y, color);
                runStart = -1;
            }
        }
    }

    // Text centred at `centre`, its lines running along `right`, its letters standing along `up`,
    // `height` world units from the bottom of a capital to its top.
    void text(const std::string& s, Vec3 centre, Vec3 right, Vec3 up, float height, const Color& color) {
        // Laid out flat around (0, 0) first, so that the middle of the text falls on `centre`
        // below.
        const TextBlock block =
            layoutText(atlas_, s, {true, kMarkingGlyphPixels, color, TextAnchor::MiddleCenter}, {0, 0});
        // World units per layout unit. `height` measures a capital and not the em: at height 9 an
        // em comes out 9 / 0.73 = 12.3 units.
        const float scale = height / (kMarkingGlyphPixels * kCapHeight);
        for (const GlyphQuad& g : block.quads) {
            auto at = [&](float x, float y) { return centre + right * (x * scale) + up * (y * scale); };
            // The corners run bottom left, bottom right, top right, top left. The atlas gives only
            // the top left and bottom right coordinates, so the other two corners mix them.
            quad(at(g.min.x, g.min.y), at(g.max.x, g.min.y), at(g.max.x, g.max.y), at(g.min.x, g.max.y),
                 color,
                 {Vec2(g.uvTopLeft.x, g.uvBottomRight.y), g.uvBottomRight,
                  Vec2(g.uvBottomRight.x, g.uvTopLeft.y), g.uvTopLeft});
        }
    }
    // Uses the same layout and scale as text(), so a panel sized by this fits the letters painted
    // later. Change both together.
    float textWidth(const std::string& s, float height) {
        const TextBlock block =
            layoutText(atlas_, s, {true, kMarkingGlyphPixels, kWhite, TextAnchor::MiddleCenter}, {0, 0});
        return block.size.x * height / (kMarkingGlyphPixels * kCapHeight);
    }

    // A box with its faces shaded as if lit from above.
    void box(Vec3 centre, Vec3 right, Vec3 up, Vec3 forward, Vec3 half, const Color& color) {
        const Vec3 r = right * half.x, u = up * half.y, f = forward * half.z;
        auto face = [&](Vec3 c, Vec3 a, Vec3 b, float light) {
            quad(c - a - b, c + a - b, c + a + b, c - a + b, shade(color, light));
        };
        // The signs of the two axes are chosen so that the corners of each face go round the same
        // way when seen from outside. The bottom gets no face.
        face(centre + f, r, u, 0.8f);
        face(centre - f, -r, u, 0.8f);
        face(centre + r, -f, u, 0.65f);
        face(centre - r, f, u, 0.65f);
        face(centre + u, r, -f, 1.0f);
    }

    static constexpr float kCapHeight = 0.73f; // capital height of DejaVu Sans Bold per em

private:
    MarkingLayers& out_;
    // Stays as set until the next on(), across all painting functions.
    size_t layer_ = 0;
    FontAtlas& atlas_;
};

// --- runways -------------------------------------------------------------------------------

constexpr float kThresholdGap = 6, kThresholdLength = 30, kDesignatorGap = 12, kDesignatorHeight = 9;
constexpr float kDash = 30, kDashGap = 20, kRunwayLine = 0.9f;

// Paints the threshold bars and the designator of one end. `inwards` is the unit vector from this
// end down the runway; it also serves as the letters' up, so they stand upright for someone
// rolling in. Neither is tested against other runways.
void paintRunwayEnd(Painter& paint, const LayoutRunway& rw, Vec2 end, Vec2 inwards,
                    const std::string& designator) {
    const Vec2 right = rightOf(inwards);
    // threshold bars: stripes either side of the centre, a wider gap between the two groups
    const int perSide = rw.width >= 45 ? 6 : rw.width >= 30 ? 4 : 2;
    const float margin = 1.5f, centreGap = 3.6f;
    const float sideWidth = (rw.width - 2 * margin - centreGap) * 0.5f;
    // The bars of a side and the gaps between them are equally wide, so n bars need 2n - 1 widths.
    // A 45 m runway has 6 bars a side: (45 - 3 - 3.6) / 2 = 19.2 m, and 19.2 / 11 makes each 1.75
    // m wide.
    const float bar = sideWidth / static_cast<float>(2 * perSide - 1);
    const Vec2 from = end + inwards * kThresholdGap, to = from + inwards * kThresholdLength;
    for (int side : {-1, 1})
        for (int i = 0; i < perSide && rw.markings.threshold; ++i) {
            // Middle of bar i from the centre line: half the centre gap, half a bar, then two bar
            // widths for each bar before it. In the 45 m example the first lies 2.67 m out and the
            // next 3.49 m further.
            const float offset =
                (centreGap * 0.5f + bar * 0.5f + static_cast<float>(2 * i) * bar) * static_cast<float>(side);
            paint.stripe(from + right * offset, to + right * offset, bar, kEdgeY, kWhite);
        }
    // the designator, read by a pilot rolling in from this end; a side letter stands nearer the threshold
    std::string number = designator, letter;
    // "27L" splits into "27" and "L". The cast is needed because isalpha() is undefined for
    // negative char values.
    if (!number.empty() && std::isalpha(static_cast<unsigned char>(number.back()))) {
        letter = number.substr(number.size() - 1);
        number.pop_back();
    }
    if (!rw.markings.designation)
        return;
    // Middle of the first row of characters: 6 + 30 + 12 + 4.5 = 52.5 m from the end. With a side
    // letter there, the number moves on by its height and a 4 m gap, to 65.5 m.
    float along = kThresholdGap + kThresholdLength + kDesignatorGap + kDesignatorHeight * 0.5f;
    const Vec3 r3(right.x, 0, right.y), up3(inwards.x, 0, inwards.y);
    if (!letter.empty()) {
        paint.text(letter, ground(end + inwards * along, kEdgeY), r3, up3, kDesignatorHeight, kWhite);
        along += kDesignatorHeight + 4;
    }
    paint.text(number, ground(end + inwards * along, kEdgeY), r3, up3, kDesignatorHeight, kWhite);
}

// The aiming point and the touchdown zone of a landing end (standard markings of instrument
// runways, in metres): the aiming point's two broad blocks begin 1,020 ft in; the touchdown zone's
// bars, in pairs about the centre line, stand every 500 ft from 500 ft to 3,000 ft (three, then
// the aiming point, then two, two, one, one), and a pair that would reach within 900 ft of the
// runway's middle is left out, as is one that would lie within the aiming point.
constexpr float kAimingPointFrom = 311, kAimingPointLength = 45.7f, kAimingPointWidth = 9.1f;
constexpr float kTouchdownStep = 152.4f, kTouchdownBarLength = 22.9f, kTouchdownBar = 1.83f,
                kTouchdownBarGap = 1.52f, kTouchdownClearOfMiddle = 274.3f;
constexpr float kAimingPointInner = 11; // from the centre line to the inner edge of the blocks and bars
constexpr std::array<int, 6> kTouchdownBars = {3, 0, 2, 2, 1, 1}; // at 500 ft, 1,000 ft, ...

template <class Keep>
void paintTouchdownZone(Painter& paint, const LayoutRunway& rw, Vec2 end, Vec2 inwards, float length,
                        Keep keep) {
    const Vec2 right = rightOf(inwards);
    const float reach = length * 0.5f - kTouchdownClearOfMiddle; // no paint beyond this from the end
    auto pair = [&](float from, float to, float inner, float width) {
        for (int side : {-1, 1}) {
            const Vec2 offset = right * ((inner + width * 0.5f) * static_cast<float>(side));
            paint.clippedStripe(end + inwards * from + offset, end + inwards * to + offset, width, kEdgeY,
                                kWhite, keep);
        }
    };
    if (rw.markings.aimingPoint && kAimingPointFrom + kAimingPointLength <= length * 0.5f)
        pair(kAimingPointFrom, kAimingPointFrom + kAimingPointLength, kAimingPointInner, kAimingPointWidth);
    if (!rw.markings.touchdownZone)
        return;
    for (size_t group = 0; group < kTouchdownBars.size(); ++group) {
        const float from = kTouchdownStep * static_cast<float>(group + 1), to = from + kTouchdownBarLength;
        if (to > reach)
            break;
        for (int bar = 0; bar < kTouchdownBars[group]; ++bar)
            pair(from, to, kAimingPointInner + static_cast<float>(bar) * (kTouchdownBar + kTouchdownBarGap),
                 kTouchdownBar);
    }
}

void paintRunway(Painter& paint, const LayoutRunway& rw, const std::vector<Rect>& otherRunways) {
    const Vec2 a = rw.ends[0], b = rw.ends[1];
    const float length = glm::length(b - a);
    if (length < 1)
        return;
    const Vec2 along = (b - a) / length, right = rightOf(along);
    auto offRunways = [&](Vec2 p) {
        return std::none_of(otherRunways.begin(), otherRunways.end(),
                            [&](const Rect& r) { return r.contains(p); });
    };
    for (int side : {-1, 1}) {
        const Vec2 offset = right * ((rw.width * 0.5f - kRunwayLine) * static_cast<float>(side));
        if (rw.markings.edge)
            paint.clippedStripe(a + offset, b + offset, kRunwayLine, kEdgeY, kWhite, offRunways);
    }
    const float clear = kThresholdGap + kThresholdLength + kDesignatorGap + 2 * kDesignatorHeight + 16;
    // dashes from `clear` on, each ending no nearer than `clear` to the far end
    const int dashes = rw.markings.centreline
                           ? dashCount(std::floor((length - 2 * clear + kDashGap) / (kDash + kDashGap)))
                           : 0;
    for (int i = 0; i < dashes; ++i) {
        const float s = clear + static_cast<float>(i) * (kDash + kDashGap);
        paint.clippedStripe(a + along * s, a + along * (s + kDash), kRunwayLine, kEdgeY, kWhite, offRunways);
    }
    paintRunwayEnd(paint, rw, a, along, rw.designators[0]);
    paintRunwayEnd(paint, rw, b, -along, rw.designators[1]);
    paintTouchdownZone(paint, rw, a, along, length, offRunways);
    paintTouchdownZone(paint, rw, b, -along, length, offRunways);
}

// --- taxiways --------------------------------------------------------------------------------

constexpr float kTaxiCentreLine = 0.3f, kTaxiEdgeLine = 0.2f, kTaxiEdgeSpace = 0.2f;

struct TaxiwaySegment {
    size_t taxiway, index; // which centre line, which of its segments
    Rect rect;
};

// What lines are tested against. `aprons` points into the layout, which has to outlive this.
struct Pavement {
    std::vector<Rect> runways;
    std::vector<TaxiwaySegment> taxiwaySegments;
    const std::vector<LayoutApron>* aprons;

    bool onRunway(Vec2 p) const {
        return std::any_of(runways.begin(), runways.end(), [&](const Rect& r) { return r.contains(p); });
    }
    // On pavement other than the segment itself and its neighbours on the same centre line.
    bool onOtherPavement(Vec2 p, size_t taxiway, size_t index) const {
        if (onRunway(p))
            return true;
        for (const auto& s : taxiwaySegments) {
            // Neighbours overlap the segment at the bend they share, so counting them would cut
            // the edge lines there. The test adds 1 to s.index instead of taking 1 from index,
            // which is unsigned and would wrap at 0.
            const bool neighbour = s.taxiway == taxiway && (s.index + 1 >= index && s.index <= index + 1);
            if (!neighbour && s.rect.contains(p))
                return true;
        }
        return std::any_of(aprons->begin(), aprons->end(),
                           [&](const LayoutApron& a) { return airport::insideOutline(a.outline, p); });
    }
};

void paintTaxiways(Painter& paint, const AirportLayout& layout, const Pavement& pavement) {
    for (size_t ti = 0; ti < layout.taxiways.size(); ++ti) {
        const LayoutTaxiway& t = layout.taxiways[ti];
        // Written as k + 1 < size() so that an empty centre line, or one of a single point, gives
        // no segment; size() - 1 would wrap when empty.
        for (size_t k = 0; k + 1 < t.centreline.size(); ++k) {
            const Vec2 a = t.centreline[k], b = t.centreline[k + 1];
            const float length = glm::length(b - a);
            if (length <= 0)
                continue;
            const Vec2 right = rightOf((b - a) / length);
            // The centre line runs on through junctions and over aprons and stops only on runways.
            // The edge lines below stop on any other pavement, which keeps the mouths of junctions
            // open.
            paint.clippedStripe(a, b, kTaxiCentreLine, kCentreY, kYellow,
                                [&](Vec2 p) { return !pavement.onRunway(p); });
            for (int side : {-1, 1})
                for (float inset : {kTaxiEdgeLine * 0.5f, kTaxiEdgeLine * 1.5f + kTaxiEdgeSpace}) {
                    // The two insets come to 0.1 and 0.5 m, two 0.2 m lines with 0.2 m between
                    // them. On a taxiway 20 m wide they lie 9.9 and 9.5 m from the centre.
                    const Vec2 offset = right * ((t.width * 0.5f - inset) * static_cast<float>(side));
                    paint.clippedStripe(a + offset, b + offset, kTaxiEdgeLine, kEdgeY, kYellow,
                                        [&](Vec2 p) { return !pavement.onOtherPavement(p, ti, k); });
                }
        }
    }
}

// --- holding positions -----------------------------------------------------------------------

constexpr float kHoldLine = 0.3f, kHoldSpace = 0.3f, kHoldDash = 1.0f;

// The heading is taken to point at the runway; turned round, the solid and dashed pairs would
// change sides.
void paintHoldShort(Painter& paint, const LayoutHoldShort& h) {
    const Vec2 towardsRunway = headingDirection(h.heading), across = rightOf(towardsRunway);
    const float half = h.width * 0.5f;
    // Four lines and three spaces make 2.1 m, which puts the lines' middles at -0.9, -0.3, 0.3 and
    // 0.9 m from the point.
    const float depth = 4 * kHoldLine + 3 * kHoldSpace; // the marking is centred on its point
    for (int line = 0; line < 4; ++line) {
        // solid pair on the taxiway side, dashed pair towards the runway
        const float at =
            static_cast<float>(line) * (kHoldLine + kHoldSpace) + kHoldLine * 0.5f - depth * 0.5f;
        const Vec2 centre = h.at + towardsRunway * at;
        if (line < 2) {
            paint.stripe(centre - across * half, centre + across * half, kHoldLine, kHoldY, kYellow);
            continue;
        }
        // Dashes and gaps are 1 m each, so one dash is due every 2 m of the full width. With half
        // = 7.2 that makes 8 dashes; the last starts at 6.8 and is cut to end at 7.2 instead of
        // 7.8.
        const int dashes = dashCount(std::ceil(half / kHoldDash)); // one every 2 * kHoldDash across
        for (int i = 0; i < dashes; ++i) {
            const float s = -half + static_cast<float>(i) * 2 * kHoldDash;
            paint.stripe(centre + across * s, centre + across * std::min(s + kHoldDash, half), kHoldLine,
                         kHoldY, kYellow);
        }
    }
}

// A single dashed line across the taxiway, its far edge on the hold's point.
void paintTaxiwayHold(Painter& paint, const LayoutTaxiwayHold& h) {
    const Vec2 forward = headingDirection(h.heading), across = rightOf(forward);
    const float half = h.width * 0.5f;
    const Vec2 centre = h.at - forward * (kHoldLine * 0.5f);
    const int dashes = dashCount(std::ceil(half / kHoldDash)); // one every 2 * kHoldDash across
    for (int i = 0; i < dashes; ++i) {
        const float s = -half + static_cast<float>(i) * 2 * kHoldDash;
        paint.stripe(centre + across * s, centre + across * std::min(s + kHoldDash, half), kHoldLine, kHoldY,
                     kYellow);
    }
}

// --- signs -------------------------------------------------------------------------------------

constexpr float kPanelHeight = 1.5f, kTextHeight = 0.8f, kPanelPadding = 0.45f, kPanelBottom = 0.5f;
constexpr float kSignDepth = 0.22f, kFaceOffset = 0.02f, kBorder = 0.07f;

// Left-pointing arrows stand before the letters, the others after them.
std::string panelText(const LayoutSignPanel& p) {
    switch (p.arrow) {
    case SignArrow::Left:
        return "\u2190 " + p.text;
    case SignArrow::UpLeft:
        return "\u2196 " + p.text;
    case SignArrow::Right:
        return p.text + " \u2192";
    case SignArrow::Up:
        return p.text + " \u2191";
    case SignArrow::UpRight:
        return p.text + " \u2197";
    default:
        return p.text;
    }
}

void paintSign(Painter& paint, const LayoutSign& sign) {
    const Vec2 face = headingDirection(sign.heading); // the way the face looks, towards its reader
    const Vec3 facing(face.x, 0, face.y);
    // The reader looks against the way the face looks, so right is taken from -face. Panels and
    // letters both run along it.
    const Vec2 r2 = rightOf(-face); // the reader's right
    const Vec3 right(r2.x, 0, r2.y), up(0, 1, 0);
    std::vector<float> widths;
    float total = 0;
    // All panels are measured first, because the row is centred on its total width. A panel is
    // never narrower than it is high: a text 0.4 wide would need 1.3 and gets 1.5, one 0.9 wide
    // gets 1.8.
    for (const auto& p : sign.panels) {
        widths.push_back(
            std::max(kPanelHeight, paint.textWidth(panelText(p), kTextHeight) + 2 * kPanelPadding));
        total += widths.back();
    }
    const Vec3 base(sign.at.x, 0, sign.at.y);
    const Vec3 middle = base + up * (kPanelBottom + kPanelHeight * 0.5f);
    paint.on(MarkingLayer::SignBody);
    // Moved back by half its depth, so that its front lies in the plane through the sign's point.
    // It stands out 0.05 around the row of panels.
    paint.box(middle - facing * (kSignDepth * 0.5f), right, up, facing,
              {total * 0.5f + 0.05f, kPanelHeight * 0.5f + 0.05f, kSignDepth * 0.5f}, kSignBody);
    // two legs down to the ground
    for (float side : {-0.35f, 0.35f})
        paint.box(base + right * (total * side) + up * (kPanelBottom * 0.5f) - facing * (kSignDepth * 0.5f),
                  right, up, facing, {0.06f, kPanelBottom * 0.5f, 0.06f}, kSignBody);
    // The left edge of the next panel, moving to the reader's right. Panels 1.5 and 2.5 wide start
    // at -2 and have their middles at -1.25 and 0.75.
    float left = -total * 0.5f;
    for (size_t i = 0; i < sign.panels.size(); ++i) {
        const LayoutSignPanel& p = sign.panels[i];
        const Vec3 centre = middle + right * (left + widths[i] * 0.5f) + facing * kFaceOffset;
        const Vec3 half = right * (widths[i] * 0.5f), halfUp = up * (kPanelHeight * 0.5f);
        // Runway panels have white letters on red, location panels yellow on black and direction
        // panels black on yellow.
        const Color back = p.kind == SignKind::Runway     ? kRed
                           : p.kind == SignKind::Location ? kBlack
                                                          : kYellow;
        const Color letters = p.kind == SignKind::Direction  ? kBlack
                              : p.kind == SignKind::Location ? kYellow
                                                             : kWhite;
        // Panel, frame and letters lie in one plane with no distance between them; only their
        // layers tell them apart.
        paint.on(MarkingLayer::SignPanel);
        paint.quad(centre - half - halfUp, centre + half - halfUp, centre + half + halfUp,
                   centre - half + halfUp, back);
        if (p.kind == SignKind::Location) { // a yellow frame just inside the edge
            paint.on(MarkingLayer::SignFrame);
            const Vec3 in = centre;
            // Half the frame's size, measured to its outer edge. The four strips reach inwards
            // from there and overlap at the corners, which does not show in one plain colour.
            const Vec3 h = right * (widths[i] * 0.5f - kBorder), v = up * (kPanelHeight * 0.5f - kBorder);
            const Vec3 bw = right * 0.06f, bh = up * 0.06f;
            paint.quad(in - h - v, in + h - v, in + h - v + bh, in - h - v + bh, kYellow);
            paint.quad(in - h + v - bh, in + h + v - bh, in + h + v, in - h + v, kYellow);
            paint.quad(in - h - v, in - h + bw - v, in - h + bw + v, in - h + v, kYellow);
            paint.quad(in + h - bw - v, in + h - v, in + h + v, in + h - bw + v, kYellow);
        }
        paint.on(MarkingLayer::SignLetters);
        paint.text(panelText(p), centre, right, up, kTextHeight, letters);
        left += widths[i];
    }
}

// The parts of the layout that the paint and the signs are made of, moved by `offset`.
AirportLayout movedBy(const AirportLayout& layout, Vec2 offset) {
    AirportLayout moved;
    moved.runways = layout.runways;
    moved.taxiways = layout.taxiways;
    moved.aprons = layout.aprons;
    moved.holdShortLines = layout.holdShortLines;
    moved.taxiwayHolds = layout.taxiwayHolds;
    moved.signs = layout.signs;
    auto move = [&](auto& things, auto points) {
        for (auto& thing : things)
            for (Vec2& p : points(thing))
                p += offset;
    };
    move(
        moved.runways, [](LayoutRunway & r) -> auto& { return r.ends; });
    move(
        moved.taxiways, [](LayoutTaxiway & t) -> auto& { return t.centreline; });
    move(
        moved.aprons, [](LayoutApron & a) -> auto& { return a.outline; });
    move(moved.holdShortLines, [](LayoutHoldShort& h) { return std::span(&h.at, 1); });
    move(moved.taxiwayHolds, [](LayoutTaxiwayHold& h) { return std::span(&h.at, 1); });
    move(moved.signs, [](LayoutSign& s) { return std::span(&s.at, 1); });
    return moved;
}

} // namespace

MarkingLayers buildAirportMarkings(const AirportLayout& world, FontAtlas& atlas, Vec2 origin) {
    const AirportLayout layout = movedBy(world, -origin);
    MarkingLayers out;
    Painter paint(out, atlas);
    Pavement pavement{{}, {}, &layout.aprons};
    for (const auto& rw : layout.runways)
        pavement.runways.push_back(segmentRect(rw.ends[0], rw.ends[1], rw.width, 0));
    for (size_t ti = 0; ti < layout.taxiways.size(); ++ti) {
        const auto& line = layout.taxiways[ti].centreline;
        const float width = layout.taxiways[ti].width;
        for (size_t k = 0; k + 1 < line.size(); ++k)
            pavement.taxiwaySegments.push_back(
                {ti, k, segmentRect(line[k], line[k + 1], width, width * 0.5f)});
    }
    for (size_t i = 0; i < layout.runways.size(); ++i) {
        std::vector<Rect> others;
        for (size_t j = 0; j < layout.runways.size(); ++j)
            if (j != i)
                others.push_back(pavement.runways[j]);
        paintRunway(paint, layout.runways[i], others);
    }
    paintTaxiways(paint, layout, pavement);
    for (const auto& h : layout.holdShortLines)
        paintHoldShort(paint, h);
    for (const auto& h : layout.taxiwayHolds)
        paintTaxiwayHold(paint, h);
    for (const auto& s : layout.signs)
        paintSign(paint, s);
    return out;
}

} // namespace engine
