// Each picture is a drawn scene above a band with the lesson's title and one or two lines of
// text. Top views teach the markings and the crossing; ground-level views in a simple
// perspective show the signs and lights the way a pilot sees them from the cockpit.
#include "Interstitials.h"

#include "DrawAirfield.h"

#include <cmath>

namespace assets {
namespace {

using namespace draw;

constexpr double width = interstitialWidth;
// The row where the scene ends and the lesson band begins. The Road perspective is scaled from it,
// while most scene coordinates are fixed pixels, so changing it shifts the roads against the
// signs, lights and callouts placed beside them.
constexpr double sceneHeight = 410;

const Colour grassTop = hex(0x6aa84f);
const Colour grassBottom = hex(0x4f8a3a);

void fillGrass(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, width, sceneHeight);
    fillVertical(cr, 0, grassTop, sceneHeight, grassBottom);
}

// horizonY splits the scene into two rectangles, each with its own gradient, so it must lie
// between 0 and sceneHeight. Scenes with a Road pass the road's vanishY here, so that the taxiway
// runs to a point on the horizon.
void fillSkyAndGround(cairo_t* cr, double horizonY, bool night) {
    cairo_rectangle(cr, 0, 0, width, horizonY);
    if (night)
        fillVertical(cr, 0, hex(0x050b1c), horizonY, hex(0x22335e));
    else
        fillVertical(cr, 0, hex(0x4a90d9), horizonY, hex(0xcfe6f7));
    cairo_rectangle(cr, 0, horizonY, width, sceneHeight - horizonY);
    if (night)
        fillVertical(cr, horizonY, hex(0x0e1418), sceneHeight, hex(0x1a232a));
    else
        fillVertical(cr, horizonY, hex(0x8dbb6a), sceneHeight, grassBottom);
}

// A straight taxiway seen from the cockpit: its edges run to a vanishing point.
struct Road {
    double vanishX;
    double vanishY;
    // The x positions where the edges meet the bottom row of the scene. They need not be
    // symmetrical about vanishX: unequal distances make the road lean to one side.
    double bottomLeft;
    double bottomRight;

    // How near a screen row is: 1 at the bottom of the scene, 0 at the vanishing point.
    double nearness(double y) const { return (y - vanishY) / (sceneHeight - vanishY); }
    // Each edge moves in a straight line from vanishX to its bottom corner. With signRoad at y
    // 300, nearness is 150 / 260 = 0.577, so the left edge is at 600 - 170 * 0.577 = 502 and the
    // right at 600 + 300 * 0.577 = 773. Above vanishY nearness turns negative and the edges swap
    // sides, so callers stay below it.
    double left(double y) const { return vanishX + (bottomLeft - vanishX) * nearness(y); }
    double right(double y) const { return vanishX + (bottomRight - vanishX) * nearness(y); }
    double centre(double y) const { return (left(y) + right(y)) / 2; }
};

// Four corners are enough because both edges are linear in y. topY has to be below the vanishing
// point, where the road still has some width; callers put it at or near the edge of the runway or
// taxiway it meets.
void drawRoad(cairo_t* cr, const Road& road, double topY, Colour surface) {
    cairo_move_to(cr, road.bottomLeft, sceneHeight);
    cairo_line_to(cr, road.left(topY), topY);
    cairo_line_to(cr, road.right(topY), topY);
    cairo_line_to(cr, road.bottomRight, sceneHeight);
    cairo_close_path(cr);
    fillVertical(cr, topY, shade(surface, 0.85), sceneHeight, surface);
}

// Filled as a thin quadrilateral because a cairo stroke has one width along its whole length,
// while this line narrows from 8 pixels at the bottom to 2 at topY.
void drawRoadCentreline(cairo_t* cr, const Road& road, double topY, Colour c) {
    cairo_move_to(cr, road.centre(sceneHeight) - 4, sceneHeight);
    cairo_line_to(cr, road.centre(topY) - 1, topY);
    cairo_line_to(cr, road.centre(topY) + 1, topY);
    cairo_line_to(cr, road.centre(sceneHeight) + 4, sceneHeight);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

// The holding position markings across the road, the first solid line at y, the runway beyond.
void drawRoadHoldMarkings(cairo_t* cr, const Road& road, double y, Colour c) {
    setColour(cr, c);
    for (int k = 0; k < 4; ++k) {
        // Nearness is worked out again for every row, since y has moved up. Row height goes with
        // its square and dash length with nearness itself, as flat markings shrink faster in depth
        // than across. For signRoad at y 300 the first row is 26 * 0.577 * 0.577 = 8.7 high; the
        // next starts at 282.7 and is 6.8 high.
        const double t = road.nearness(y);
        const double thickness = 26 * t * t;
        const double x0 = road.left(y);
        const double x1 = road.right(y);
        if (k < 2)
            cairo_rectangle(cr, x0, y - thickness, x1 - x0, thickness);
        else
            dashRow(cr, x0, x1, y - thickness, 50 * t, 36 * t, thickness);
        // One thickness for the row just added and one for the gap above it.
        y -= 2 * thickness;
    }
    cairo_fill(cr);
}

void drawDistantRunway(cairo_t* cr, double y, double depth, bool lit) {
    cairo_rectangle(cr, 0, y, width, depth);
    setColour(cr, runwayAsphalt);
    cairo_fill(cr);
    if (lit) {
        // The lower row of lights is shifted by half the 36 pixel spacing, so the two rows are
        // staggered. The lit runway returns before the white edge lines are drawn.
        for (double x = 10; x < width; x += 36) {
            glow(cr, x, y + 1, 5, hex(0xfff4d6));
            glow(cr, x + 18, y + depth - 1, 6, hex(0xfff4d6));
        }
        return;
    }
    line(cr, 0, y + 2, width, y + 2, 1.5, hex(0xf2f2f2));
    line(cr, 0, y + depth - 2, width, y + depth - 2, 2, hex(0xf2f2f2));
}

// Shared by the holding sign scene and the signs scene, so a change moves the road in both, while
// their signs stay at fixed pixels to its left. The bottom centre is x 665, right of the vanishing
// point at 600, so the centre line leans left as it recedes.
const Road signRoad{600, 150, 430, 900};

void drawMarkingsScene(cairo_t* cr) {
    fillGrass(cr);
    cairo_rectangle(cr, 380, 140, 200, sceneHeight - 140);
    setColour(cr, asphalt);
    cairo_fill(cr);
    // Drawn after the taxiway so that the runway covers its upper end. The yellow centre line
    // comes later still and therefore starts at y 146, to stay off the runway.
    drawRunwayTopView(cr, 20, 940, 80, 130, "08", "26");
    line(cr, 480, 146, 480, sceneHeight, 5, markingYellow);
    drawHoldMarkings(cr, 380, 580, 232, 6, -1);
    drawAircraftTopView(cr, 480, 322, 140, 0, hex(0xf4f6f8));
    drawCallout(cr, "Dashed lines: runway side", 606, 160, 560, 202);
    drawCallout(cr, "Solid lines: your side.\nHold short before them.", 606, 236, 560, 226);
    drawCallout(cr, "Runway 08-26", 90, 196, 250, 120);
}

void drawHoldingSignScene(cairo_t* cr) {
    fillSkyAndGround(cr, 150, false);
    drawDistantRunway(cr, 150, 18, false);
    // The road starts at 168, the lower edge of the runway strip (150 + 18), so taxiway and runway
    // meet without a gap.
    drawRoad(cr, signRoad, 168, asphalt);
    drawRoadCentreline(cr, signRoad, 168, markingYellow);
    drawRoadHoldMarkings(cr, signRoad, 300, markingYellow);
    const SignPanel sign[] = {{SignKind::mandatory, "08-26"}};
    drawSignArray(cr, 240, 170, 96, sign, 312);
    const Colour label = hex(0x1b2432);
    // Arrow angles are in radians from the right: 0 points right, pi left and -pi / 2 up. The two
    // arrows and numbers repeat the order on the sign, so they must change together with it.
    drawArrow(cr, 100, 112, 50, pi, label);
    drawText(cr, "08", 134, 124, {34, label, true});
    drawText(cr, "26", 346, 124, {34, label, true}, Align::right);
    drawArrow(cr, 380, 112, 50, 0, label);
}

void drawSignsScene(cairo_t* cr) {
    fillSkyAndGround(cr, 150, false);
    const double crossingTop = 186;
    const double crossingMiddle = crossingTop + 15;
    // The road begins 4 pixels inside the crossing taxiway, which is painted over it next, so no
    // seam shows where the two join.
    drawRoad(cr, signRoad, crossingTop + 4, asphalt);
    cairo_rectangle(cr, 0, crossingTop, width, 30);
    setColour(cr, asphalt);
    cairo_fill(cr);
    line(cr, 0, crossingMiddle, width, crossingMiddle, 2.5, markingYellow);
    drawRoadCentreline(cr, signRoad, 250, markingYellow);
    // The centre line turns off both ways onto the crossing taxiway.
    for (const double s : {-1.0, 1.0}) {
        // The first control point lies on the road's centre line and the second on the crossing's
        // middle line, so each curve leaves along the road and arrives level. It starts at y 250,
        // exactly where the straight centre line stops, and ends 120 pixels to either side.
        cairo_move_to(cr, signRoad.centre(250), 250);
        cairo_curve_to(cr, signRoad.centre(226), 226, signRoad.centre(206) + s * 20, crossingMiddle,
                       signRoad.centre(crossingMiddle) + s * 120, crossingMiddle);
        cairo_set_line_width(cr, 2.5);
        setColour(cr, markingYellow);
        cairo_stroke(cr);
    }
    const SignPanel signs[] = {{SignKind::direction, "A", Arrow::left},
                               {SignKind::location, "B"},
                               {SignKind::direction, "C", Arrow::right}};
    drawSignArray(cr, 230, 200, 72, signs, 300);
    drawCallout(cr, "Location sign:\nyou are on taxiway B", 30, 26, 232, 203);
    drawCallout(cr, "Direction sign:\ntaxiway C is to the right", 420, 40, 340, 203);
}

// Taxiways and runways as on a chart of the airport, with a hot spot circled.
void drawHotSpotScene(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, width, sceneHeight);
    setColour(cr, hex(0xf1efe6));
    cairo_fill(cr);
    auto strip = [&](double x0, double y0, double x1, double y1, double w, Colour c) {
        // Butt caps end each strip exactly at its given ends; round caps would push it out by half
        // its width. The wider, darker line underneath leaves a 2 pixel border on each side. Round
        // caps are set again afterwards for the drawing that follows.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        line(cr, x0, y0, x1, y1, w + 4, shade(c, 0.6));
        line(cr, x0, y0, x1, y1, w, c);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    };
    const Colour taxiway = hex(0xb8bcc2);
    strip(90, 260, 880, 260, 20, taxiway);
    for (const double x : {150.0, 820.0})
        strip(x, 150, x, 260, 20, taxiway);
    strip(478, 20, 478, 400, 20, taxiway);
    const Colour runway = hex(0x3d4046);
    // The runways come after the taxiways so that they lie on top at every crossing.
    strip(60, 150, 900, 150, 36, runway);
    strip(320, 44, 600, 376, 36, runway);
    for (const auto& [x, y, text] :
         {std::tuple{34.0, 158.0, "08"}, {926.0, 158.0, "26"}, {290.0, 40.0, "14"}, {636.0, 390.0, "32"}})
        drawTextCentred(cr, text, x, y - 8, {20, hex(0x222222), true});
    for (const auto& [x, y, letter] :
         {std::tuple{700.0, 260.0, "A"}, {478.0, 350.0, "B"}, {820.0, 205.0, "C"}, {150.0, 205.0, "D"}}) {
        const SignPanel tag[] = {{SignKind::location, letter}};
        drawSignArray(cr, x, y - 17, 30, tag, y - 17);
    }
    const Colour hotSpot = hex(0xc2187a);
    // The circle has to enclose both places where taxiway B (x 478) meets a runway: y 150 on 08-26
    // and, on the slanting 14-32, 44 + 158 * 332 / 280 = 231. They lie about 46 and 50 pixels from
    // its centre, well within the radius of 74.
    cairo_arc(cr, 452, 188, 74, 0, 2 * pi);
    setColour(cr, withAlpha(hotSpot, 0.16));
    // Keeps the circle as the current path, so that the stroke below can outline it.
    cairo_fill_preserve(cr);
    setColour(cr, hotSpot);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    drawText(cr, "HS 1", 532, 110, {30, hotSpot, true});
    drawCallout(cr, "HS 1: taxiway B crosses two\nrunways close together", 30, 300, 400, 238);
    drawArrow(cr, 900, 60, 44, -pi / 2, hex(0x222222));
    drawTextCentred(cr, "N", 900, 100, {20, hex(0x222222), true});
}

// The cab and roof have fixed heights and only the shaft reaches down to groundY, which must
// therefore be greater than 130.
void drawControlTower(cairo_t* cr, double cx, double groundY) {
    cairo_rectangle(cr, cx - 22, 130, 44, groundY - 130);
    fillVertical(cr, 130, hex(0xe9e4da), groundY, hex(0xb8b2a6));
    cairo_move_to(cr, cx - 66, 70);
    cairo_line_to(cr, cx + 66, 70);
    cairo_line_to(cr, cx + 48, 130);
    cairo_line_to(cr, cx - 48, 130);
    cairo_close_path(cr);
    fillAndStroke(cr, hex(0x3a6f8f), hex(0x24485e), 2);
    for (double x = cx - 52; x < cx + 52; x += 26)
        line(cr, x + 13, 72, x + 13 * (x < cx ? 0.8 : 1.2), 128, 3, hex(0xe9e4da));
    roundedRect(cr, cx - 72, 58, 144, 14, 4);
    fillAndStroke(cr, hex(0xe9e4da), hex(0x8a857a), 2);
    line(cr, cx, 58, cx, 34, 3, hex(0x555555));
    glow(cr, cx, 32, 8, hex(0xff3030));
}

void drawReadbackScene(cairo_t* cr) {
    fillSkyAndGround(cr, 300, false);
    cairo_rectangle(cr, 0, 340, width, 46);
    setColour(cr, asphalt);
    cairo_fill(cr);
    line(cr, 0, 363, width, 363, 3, markingYellow);
    drawControlTower(cr, 862, 330);
    drawAircraftSideView(cr, 430, 372, 350, hex(0xf4f6f8), hex(0x1d5fa8));
    // The point 808, 100 is where the bubble points: beside the cab's left wall, which at that
    // height is at 862 - 57 = 805. Moving the tower means moving this point too. The 1 and 2 in
    // the headings give the order of speaking.
    drawSpeechBubble(cr, 380, 24, 390, 96, 808, 100, "1  Controller", "Hold short runway 08");
    drawSpeechBubble(cr, 30, 160, 460, 96, 398, 318, "2  You", "Holding short runway 08");
}

void drawCrossingScene(cairo_t* cr) {
    fillGrass(cr);
    cairo_rectangle(cr, 400, 0, 160, sceneHeight);
    setColour(cr, asphalt);
    cairo_fill(cr);
    line(cr, 480, 0, 480, sceneHeight, 5, markingYellow);
    // Painted over a centre line that runs the full height of the scene, so the yellow line is
    // interrupted at the runway.
    drawRunwayTopView(cr, 20, 940, 190, 120, "08", "26");
    // The two sets lie 102 pixels either side of the runway's middle at y 190. The last argument
    // is -1 below and 1 above, which mirrors them so that both have their dashed lines towards the
    // runway.
    drawHoldMarkings(cr, 400, 560, 292, 5, -1);
    drawHoldMarkings(cr, 400, 560, 88, 5, 1);
    drawAircraftTopView(cr, 480, 372, 120, 0, hex(0xf4f6f8));
    // Aircraft angles start from nose up, unlike those of drawArrow, so pi / 2 makes this one face
    // right. The three short lines behind its tail suggest movement.
    drawAircraftTopView(cr, 290, 190, 110, pi / 2, hex(0xf4f6f8));
    for (const double y : {172.0, 190.0, 208.0})
        line(cr, 170, y, 220, y, 3, hex(0xffffff, 0.7));
    const double dashes[] = {16, 12};
    cairo_set_dash(cr, dashes, 2, 0);
    line(cr, 480, 300, 480, 90, 6, hex(0x2fd05a));
    // The dash pattern stays in the cairo context until it is cleared; without this, later strokes
    // in the scene would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    drawArrow(cr, 480, 72, 36, -pi / 2, hex(0x2fd05a));
    drawCallout(cr, "Cross only after you hear\n\u201cCross runway 08\u201d", 600, 300, 500, 200);
    drawCallout(cr, "Look both ways first", 40, 300, 290, 222);
}

void drawLightsScene(cairo_t* cr) {
    const double horizon = 170;
    fillSkyAndGround(cr, horizon, true);
    drawDistantRunway(cr, horizon, 16, true);
    const Road road{600, horizon, 360, 840};
    drawRoad(cr, road, horizon + 16, hex(0x2a2e33));
    const double barY = 292;
    // Starts 8 pixels below the stop bar, so that the first solid line lies just under the red
    // lamps.
    drawRoadHoldMarkings(cr, road, barY + 8, hex(0x8a6e00));
    // Green centre line lights up to the stop bar, closer together with distance.
    for (double s = 0; s < 20; s += 0.45) {
        // Equal steps of s are equal distances along the ground, and dividing by distance gives
        // the perspective. The lights fall at y 410, 377, 353, 333, 317 and 304; the next, at 293,
        // fails the test against barY + 10 and, like all those beyond it, is left out.
        const double t = 1 / (1 + s * 0.35);
        const double y = horizon + (sceneHeight - horizon) * t;
        if (y > barY + 10)
            glow(cr, road.centre(y), y, 14 * t + 3, hex(0x2fe06a));
    }
    for (int k = 0; k < 9; ++k) {
        // Each lamp sits in the middle of one ninth of the road's width, so the outer ones are
        // half a spacing in from the edges: from 478 to 722 the first is at about 492 and the last
        // at 708.
        const double x = road.left(barY) + (road.right(barY) - road.left(barY)) * (k + 0.5) / 9;
        glow(cr, x, barY, 22, hex(0xff2a1a));
    }
    // Elevated runway guard lights either side: their two lamps flash in turn.
    for (const double s : {-1.0, 1.0}) {
        const double x = s < 0 ? road.left(barY) - 60 : road.right(barY) + 60;
        line(cr, x, barY, x, barY - 50, 6, hex(0x6b7078));
        roundedRect(cr, x - 34, barY - 74, 68, 28, 8);
        fillAndStroke(cr, hex(0x2b2f36), hex(0x555b66), 2);
        for (const double side : {-1.0, 1.0}) {
            // In this still picture one lamp of each pair is lit, the outer one: the left lamp on
            // the left unit and the right lamp on the right unit.
            const bool lit = side == s;
            cairo_arc(cr, x + side * 16, barY - 60, 9, 0, 2 * pi);
            setColour(cr, lit ? hex(0xffe066) : hex(0x5a4a10));
            cairo_fill(cr);
            if (lit)
                glow(cr, x + side * 16, barY - 60, 34, hex(0xffc21a));
        }
    }
    drawCallout(cr, "Stop bar: red lights\nacross the taxiway", 640, 330, road.right(barY) - 40, barY);
    drawCallout(cr, "Runway guard lights:\nyellow, flashing in turn", 30, 40, road.left(barY) - 60,
                barY - 76);
}

void drawLessonBand(cairo_t* cr, const Interstitial& picture) {
    cairo_rectangle(cr, 0, sceneHeight, width, interstitialHeight - sceneHeight);
    fillVertical(cr, sceneHeight, hex(0x1a2b47), interstitialHeight, hex(0x0f1a2e));
    cairo_rectangle(cr, 0, sceneHeight, width, 5);
    setColour(cr, markingYellow);
    cairo_fill(cr);
    drawText(cr, picture.title, 30, sceneHeight + 44, {32, signYellow, true});
    const TextStyle lesson{22, hex(0xffffff)};
    // Wrapped to leave 30 pixels free on both sides. Lines are placed at y 490, 518 and so on,
    // with no limit on their number, so a longer lesson takes up more of the band's height.
    const auto lines = wrapLines(cr, picture.lesson, lesson, width - 60);
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(cr, lines[i], 30, sceneHeight + 80 + 28 * i, lesson);
}

} // namespace

// The position here is the index drawInterstitial takes. The texts describe details of their
// scenes, such as 08 to the left and 26 to the right, so text and drawing have to be changed
// together.
const std::array<Interstitial, 7> interstitials = {{
    {"Holding position markings",
     "Hold short: stop before the solid lines. The two solid lines are on your side; the dashed lines face "
     "the runway.",
     drawMarkingsScene},
    {"Runway holding position sign",
     "Red with white numbers: runway 08-26 lies ahead, 08 to the left and 26 to the right. Do not pass it "
     "without a clearance.",
     drawHoldingSignScene},
    {"Location and direction signs",
     "Black with a yellow letter: the taxiway you are on. Yellow with a black letter and an arrow: the way "
     "to "
     "another taxiway.",
     drawSignsScene},
    {"Hot spots",
     "A hot spot marks a place where collisions or runway incursions have happened before. Know where they "
     "are and take extra care there.",
     drawHotSpotScene},
    {"Read back a hold-short",
     "Always read back a hold-short instruction in full, with the runway. \u201cRoger\u201d is not enough.",
     drawReadbackScene},
    {"Cross only when cleared",
     "Never cross a runway until you are cleared to. Check for traffic on the runway, then cross without "
     "stopping.",
     drawCrossingScene},
    {"Lights at holding positions",
     "Never cross a red stop bar. Flashing yellow runway guard lights warn that a runway is just ahead.",
     drawLightsScene},
}};

void drawInterstitial(cairo_t* cr, size_t index) {
    // at() throws std::out_of_range for a bad index, before anything is saved or drawn on the
    // context.
    const Interstitial& picture = interstitials.at(index);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, sceneHeight);
    // Keeps the scene's glows, callouts and signs out of the lesson band. The restore below lifts
    // the clip again, which the band needs in order to appear at all, and also drops any line
    // caps, widths or colours the scene left set.
    cairo_clip(cr);
    picture.drawScene(cr);
    cairo_restore(cr);
    drawLessonBand(cr, picture);
}

} // namespace assets
