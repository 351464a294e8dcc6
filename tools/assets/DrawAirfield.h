// Airfield things that several pictures show: signs, holding position markings, runways and
// aircraft, drawn in plain pixels so that each picture places them where it needs them.
#pragma once

#include "DrawCanvas.h"

#include <functional>
#include <span>

namespace assets::draw {

// Bump when any of these drawings changes: every picture that uses them is remade.
inline constexpr std::string_view airfieldDrawingVersion = "2";

const Colour markingYellow = hex(0xf5c400);
const Colour signRed = hex(0xc8102e);
const Colour signYellow = hex(0xffd100);
const Colour signBlack = hex(0x161616);
const Colour asphalt = hex(0x4a4d52);
const Colour runwayAsphalt = hex(0x35383d);

enum class SignKind { mandatory, location, direction };
enum class Arrow { none, left, right, upLeft, upRight, up };

struct SignPanel {
    SignKind kind;
    std::string_view text;
    Arrow arrow = Arrow::none; // left-pointing arrows stand before the text, the others after it
};

// Panels side by side in one frame on two legs. (cx, top) is the middle of the frame's top edge;
// height is the panel height in pixels; the legs reach down to groundY. Returns the frame's width.
double drawSignArray(cairo_t* cr, double cx, double top, double height, std::span<const SignPanel> panels,
                     double groundY);

// A filled arrow centred on (cx, cy), size its length; angle 0 points right, clockwise positive.
void drawArrow(cairo_t* cr, double cx, double cy, double size, double angle, Colour c);

// The four yellow lines across a taxiway at a runway holding position, seen from above, between x0
// and x1. The first solid line lies at y; the lines run towards the runway in the direction
// runwaySide (-1 up the picture, +1 down). lineWidth is the width of one line in pixels.
void drawHoldMarkings(cairo_t* cr, double x0, double x1, double y, double lineWidth, double runwaySide);

// Dashes of one length spread evenly from x0 to x1, as rectangles added to the path.
void dashRow(cairo_t* cr, double x0, double x1, double y, double dash, double gap, double thickness);

// A runway seen from above running left to right: edges, threshold stripes, designators and the
// dashed centre line. leftEnd is painted at the left threshold (read from an aircraft landing
// towards the right), rightEnd at the right one.
void drawRunwayTopView(cairo_t* cr, double x0, double x1, double cy, double width, std::string_view leftEnd,
                       std::string_view rightEnd);

// An airliner seen from above, centred on (cx, cy); heading 0 points up the picture, clockwise
// positive, in radians.
void drawAircraftTopView(cairo_t* cr, double cx, double cy, double length, double heading, Colour body);

// An airliner seen from its left side, nose to the right, wheels on groundY.
void drawAircraftSideView(cairo_t* cr, double noseX, double groundY, double length, Colour body,
                          Colour stripe);

// A rounded label box with a leader line to a point: callouts for the teaching pictures.
void drawCallout(cairo_t* cr, std::string_view text, double boxX, double boxY, double targetX, double targetY,
                 double textSize = 19);

// A speech bubble whose tail points at (tailX, tailY); the text is wrapped into the box.
void drawSpeechBubble(cairo_t* cr, double x, double y, double w, double h, double tailX, double tailY,
                      std::string_view speaker, std::string_view words);

// A bubble made of a box and a tail, both given as path makers, with an outline round the outside.
void drawBubble(cairo_t* cr, const std::function<void()>& box, const std::function<void()>& tail, Colour fill,
                double outline);

} // namespace assets::draw
