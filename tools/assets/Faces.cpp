// Each face is built from the character's look (skin, hair, clothes, extras) and the mood's
// expression (eyes, brows, mouth, colour of the face, comic marks), so every character shows
// every mood the same way and a mood reads at a glance even at the panel's small size.
#include "Faces.h"

#include "DrawCanvas.h"

#include <cmath>

namespace assets {
namespace {

using namespace draw;

// The style steers more than the hair itself: drawBackHair and drawFrontHair paint it in two
// layers, and the cap, the brow colour and the height of the headset band depend on it too. A new
// style needs a look at all of these.
enum class Hair { shortCrop, longSwept, afro, balding, spiky, bob, underCap };
enum class Outfit { uniformShirt, hiVisOrange, polo, tweedJacket, hiVisYellow, uniformJacket, blazer };

// The table below fills this by position, so a field moved or inserted here shifts the values of
// every row. The flags come last and default to false, which lets a row stop after its last true
// one.
struct Character {
    Colour skin;
    Colour hair;
    Colour eyes;
    Colour backdrop;
    Hair hairStyle;
    Outfit outfit;
    double headWidth; // factor on the base head width
    bool female = false;
    bool glasses = false;
    bool beard = false;
    bool moustache = false;
    bool freckles = false;
    bool earrings = false;
};

// drawFace indexes this table with its supervisor number, so the order of the rows must match the
// numbering its callers use. The four colours of a row are skin, hair, eyes and backdrop.
const std::array<Character, 7> characters = {{
    // Kesbo: short black hair and moustache, pilot-style uniform shirt with tie.
    {hex(0xa86b44), hex(0x1e1a18), hex(0x4a2d17), hex(0x7fb0d8), Hair::shortCrop, Outfit::uniformShirt, 1.04,
     false, false, false, true},
    // Alvane: long blonde hair, orange high-visibility vest.
    {hex(0xf2d2bd), hex(0xe2bd55), hex(0x3f7fc4), hex(0x6cc2b8), Hair::longSwept, Outfit::hiVisOrange, 0.94,
     true},
    // Rinna: big curly hair, green polo with a badge.
    {hex(0x6b4028), hex(0x211712), hex(0x2e1a0e), hex(0xf2cf6b), Hair::afro, Outfit::polo, 0.96, true},
    // Bodrel: balding, grey beard, glasses, tweed jacket and tie.
    {hex(0xe8b99a), hex(0xb9b6b0), hex(0x5c7a8c), hex(0xb9a6d9), Hair::balding, Outfit::tweedJacket, 1.08,
     false, true, true, true},
    // Feswick: spiky ginger hair, freckles, yellow high-visibility vest.
    {hex(0xf3cfa8), hex(0xc4581f), hex(0x3f8a4a), hex(0x7fc98a), Hair::spiky, Outfit::hiVisYellow, 1.0, false,
     false, false, false, true},
    // Osselt: peaked cap and uniform jacket.
    {hex(0xc99a6e), hex(0x4a3020), hex(0x6b4a1e), hex(0xe89a8a), Hair::underCap, Outfit::uniformJacket, 1.02},
    // Pruma: black bob with a straight fringe, purple blazer, earrings.
    {hex(0xeac7a0), hex(0x17171d), hex(0x2b1d14), hex(0x9fd3e8), Hair::bob, Outfit::blazer, 0.95, true, false,
     false, false, false, true},
}};

enum class Eyes { open, smiling, closedHappy, narrowed, wide };
enum class Mouth { line, smile, frown, grin, beam, gritted, oh, scream };

// Filled by position like Character. The numbers are read by different steps: the brow values by
// drawBrows, curve by the closed smile and frown only, flush and pallor by skinFor, and flush once
// more by drawRim.
struct Expression {
    Eyes eyes;
    double browTilt; // px; > 0 pulls the inner ends down (cross), < 0 up (worried)
    double browLift; // px the brows sit above their rest
    Mouth mouth;
    double curve;  // how far a closed mouth bends
    double flush;  // 0..1 towards red
    double pallor; // 0..1 towards a cold pale
    bool blush = false;
    bool steam = false;
    bool sweat = false;
    bool vein = false;
    bool tremble = false;
};

// In the order of moodWords.
const std::array<Expression, 9> expressions = {{
    {Eyes::narrowed, 8, -4, Mouth::frown, 1.0, 0.3, 0},                              // angry
    {Eyes::narrowed, 13, -6, Mouth::gritted, 0, 0.7, 0, false, true, false, true},   // furious
    {Eyes::open, -1, 4, Mouth::grin, 0, 0, 0, true},                                 // happy
    {Eyes::open, 0, 0, Mouth::line, 0, 0, 0},                                        // neutral
    {Eyes::open, -1, 4, Mouth::smile, 0.75, 0, 0},                                   // pleasant
    {Eyes::smiling, -1, 3, Mouth::smile, 1.0, 0, 0, true},                           // pleased
    {Eyes::wide, 0, 11, Mouth::oh, 0, 0, 0.15},                                      // shocked
    {Eyes::wide, -9, 9, Mouth::scream, 0, 0, 0.55, false, false, true, false, true}, // terrified
    {Eyes::closedHappy, -2, 6, Mouth::beam, 0, 0, 0, true},                          // veryhappy
}};

// The face is laid out in fixed pixels on a 256 by 256 square whose middle is (128, 128). Only the
// head's half width varies between characters, so parts that must follow the head's edge use
// Look::rx and the rest use these constants.
constexpr double cx = 128;
// Leaves a margin of 4 pixels between the circle and the edge of the square.
constexpr double portraitRadius = 124;
constexpr double headY = 112;
// With headY this puts the top of the skull at 48 and the chin at 176.
constexpr double headRy = 64;
constexpr double eyeY = 110;
constexpr double eyeDx = 22;
constexpr double browY = 90;
constexpr double mouthY = 150;

const Colour ink = hex(0x2a1d1a);
const Colour mouthInside = hex(0x4a1518);

// What the drawing steps share for one face. It refers to rows of the two constant tables and does
// not own them; drawFace builds it once and passes it on unchanged.
struct Look {
    const Character& who;
    const Expression& how;
    double rx;   // head half width
    // Steps that paint skin use this and not who.skin, so that ears, neck and eyelids change
    // colour together with the face.
    Colour skin; // with the mood's flush or pallor
};

// Both blends stop at 55%, so even at full strength 45% of the character's own colour remains. A
// flush of 0.7 moves the skin 0.7 * 0.55 = 38.5% towards red, and a pallor of 0.55 about 30%
// towards the pale tone.
Colour skinFor(const Character& c, const Expression& e) {
    const Colour flushed = mix(c.skin, hex(0xe23a22), e.flush * 0.55);
    return mix(flushed, hex(0xd9ece6), e.pallor * 0.55);
}

void drawBackdrop(cairo_t* cr, const Look& l) {
    // The bright centre sits at y = 90, above the middle of the circle, so the light falls behind
    // the upper part of the head.
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, 90, 10, cx, 128, portraitRadius);
    const Colour inner = shade(l.who.backdrop, 1.35);
    const Colour outer = shade(l.who.backdrop, 0.85);
    cairo_pattern_add_color_stop_rgb(gradient, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, gradient);
    // Paint covers the whole clip region, so it is the circle set by drawFace that gives the
    // backdrop its shape.
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
}

// Hair on the head above a hairline running from the left temple through the middle to the right.
void hairCap(cairo_t* cr, const Look& l, double leftY, double centreY, double rightY, double grow) {
    cairo_save(cr);
    // The clip is the head's ellipse enlarged and moved up, which gives the hair its outer
    // contour. Its top lies at 48 - 1.6 * grow, so a grow of 7 puts the hair about 11 pixels above
    // the skull.
    ellipsePath(cr, cx, headY - grow * 0.6, l.rx + grow * 0.7, headRy + grow);
    cairo_clip(cr);
    // Wider than the clip on both sides, so the straight edges of the shape below stay out of
    // sight and only the hairline shows.
    const double w = l.rx + 24;
    cairo_move_to(cr, cx - w, leftY);
    cairo_curve_to(cr, cx - l.rx * 0.9, centreY + 4, cx - l.rx * 0.4, centreY, cx, centreY);
    cairo_curve_to(cr, cx + l.rx * 0.4, centreY, cx + l.rx * 0.9, centreY + 4, cx + w, rightY);
    cairo_line_to(cr, cx + w, 0);
    cairo_line_to(cr, cx - w, 0);
    cairo_close_path(cr);
    setColour(cr, l.who.hair);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints the hair that lies behind the neck and head. It has to run before them, because they
// cover its middle and leave only the outer mass visible.
void drawBackHair(cairo_t* cr, const Look& l) {
    const Colour hair = l.who.hair;
    switch (l.who.hairStyle) {
    case Hair::longSwept:
        cairo_move_to(cr, cx - 66, 212);
        cairo_curve_to(cr, cx - 86, 150, cx - 82, 40, cx, 36);
        cairo_curve_to(cr, cx + 82, 40, cx + 86, 150, cx + 66, 212);
        cairo_curve_to(cr, cx + 40, 200, cx - 40, 200, cx - 66, 212);
        fillAndStroke(cr, hair, shade(hair, 0.8), 2);
        break;
    case Hair::afro:
        setColour(cr, hair);
        ellipsePath(cr, cx, headY - 22, l.rx + 18, headRy + 2);
        cairo_fill(cr);
        // Sixteen overlapping curls follow the head from 150 to 390 degrees. With y pointing down,
        // that runs from the lower left over the top to the lower right and leaves a 120 degree
        // gap at the neck.
        for (double a = 150; a <= 390; a += 16) {
            const double rad = a * pi / 180;
            cairo_arc(cr, cx + (l.rx + 10) * std::cos(rad), headY - 16 + (headRy + 4) * std::sin(rad), 24, 0,
                      2 * pi);
            cairo_fill(cr);
        }
        break;
    case Hair::bob:
        roundedRect(cr, cx - l.rx - 16, 40, 2 * (l.rx + 16), 122, 48);
        fillAndStroke(cr, hair, shade(hair, 1.4), 1.5);
        break;
    // The other styles have nothing behind the head; drawFrontHair draws them completely.
    default:
        break;
    }
}

// Adds the shoulder outline to the path without painting it, because drawOutfit fills it while
// overGarment uses it as a clip. It runs down to the bottom of the square, where the round clip
// cuts it off.
void bodyPath(cairo_t* cr) {
    cairo_move_to(cr, 0, 256);
    cairo_line_to(cr, 4, 238);
    cairo_curve_to(cr, 10, 208, 40, 196, cx - 32, 190);
    cairo_line_to(cr, cx + 32, 190);
    cairo_curve_to(cr, 216, 196, 246, 208, 252, 238);
    cairo_line_to(cr, 256, 256);
    cairo_close_path(cr);
}

// The neck is longer than what is seen: its top is hidden by the head, which ends at 176, and its
// foot by the outfit, which starts at 190. So it must be drawn before both. The darker top reads
// as the shadow of the chin.
void drawNeck(cairo_t* cr, const Look& l) {
    cairo_rectangle(cr, cx - 19, 150, 38, 50);
    fillVertical(cr, 150, shade(l.skin, 0.72), 200, shade(l.skin, 0.9));
}

// Adds a closed polygon to the current path and leaves filling or stroking to the caller.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// The skin seen in the open neck of a shirt.
void neckOpening(cairo_t* cr, const Look& l) {
    // A V painted over the garment, with its tip at 210. It comes after the garment, which would
    // hide it, and before the collar, whose flaps cover its slanting sides.
    polygon(cr, {{cx - 17, 186}, {cx, 210}, {cx + 17, 186}});
    setColour(cr, shade(l.skin, 0.86));
    cairo_fill(cr);
}

void collar(cairo_t* cr, Colour c) {
    // Here and in the steps below, s mirrors a shape about the middle line: -1 gives the left side
    // of the picture and 1 the right.
    for (const double s : {-1.0, 1.0}) {
        polygon(cr, {{cx + s * 22, 182}, {cx + s * 1, 207}, {cx + s * 14, 220}, {cx + s * 32, 196}});
        fillAndStroke(cr, c, shade(c, 0.75), 1.5);
    }
}

// A small knot that narrows downwards, then a blade that widens to the bottom of the square. It is
// drawn after the collar so that the knot lies over the place where the flaps meet.
void tie(cairo_t* cr, Colour c) {
    polygon(cr, {{cx - 7, 205}, {cx + 7, 205}, {cx + 5, 215}, {cx - 5, 215}});
    fillAndStroke(cr, c, shade(c, 0.7), 1);
    polygon(cr, {{cx - 5, 215}, {cx + 5, 215}, {cx + 11, 256}, {cx - 11, 256}});
    fillAndStroke(cr, c, shade(c, 0.7), 1);
}

void epaulettes(cairo_t* cr, Colour base) {
    const Colour gold = hex(0xe3b440);
    for (const double s : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx + s * 76, 203);
        // The sign of s makes both straps slope down and outwards, by 0.32 radians or about 18
        // degrees. The strap and its bars are then drawn in straight local coordinates around the
        // shoulder point.
        cairo_rotate(cr, s * 0.32);
        roundedRect(cr, -20, -6, 40, 12, 4);
        fillAndStroke(cr, base, shade(base, 0.6), 1);
        for (const double x : {-10.0, -4.0, 2.0})
            line(cr, x, -5, x, 5, 2.5, gold);
        cairo_restore(cr);
    }
}

// A vest or jacket over a shirt: the garment covers the body but a strip down the front.
void overGarment(cairo_t* cr, Colour garment, Colour shirt, double stripTop, double stripBottom,
                 bool reflective) {
    cairo_save(cr);
    // Clipping to the body keeps the paint and the reflective band within the shoulders, though
    // the band is given as a plain rectangle across the full width.
    bodyPath(cr);
    cairo_clip(cr);
    setColour(cr, garment);
    cairo_paint(cr);
    if (reflective) {
        cairo_rectangle(cr, 0, 226, 256, 10);
        setColour(cr, hex(0xdfe3e6));
        cairo_fill(cr);
    }
    // The front strip comes after the band, so the band breaks off at the shirt as on an open
    // vest. Both strip values are half widths: 26 and 14 give an opening 52 wide at the top and 28
    // at the bottom.
    polygon(cr,
            {{cx - stripTop, 186}, {cx + stripTop, 186}, {cx + stripBottom, 256}, {cx - stripBottom, 256}});
    // The outline takes its colour from the garment, not the shirt, so it reads as the garment's
    // edge.
    fillAndStroke(cr, shirt, shade(garment, 0.7), 2);
    cairo_restore(cr);
}

void lanyard(cairo_t* cr, Colour strap) {
    // Two strands run from the sides of the neck to one point at (cx + 36, 232). The badge is
    // drawn afterwards and hides where they join.
    cairo_move_to(cr, cx - 20, 192);
    cairo_curve_to(cr, cx - 12, 220, cx + 20, 228, cx + 36, 232);
    cairo_move_to(cr, cx + 20, 192);
    cairo_curve_to(cr, cx + 26, 210, cx + 32, 222, cx + 36, 232);
    cairo_set_line_width(cr, 3);
    setColour(cr, strap);
    cairo_stroke(cr);
    roundedRect(cr, cx + 26, 230, 22, 28, 3);
    fillAndStroke(cr, hex(0xffffff), hex(0x888888), 1);
    cairo_rectangle(cr, cx + 26, 236, 22, 6);
    setColour(cr, strap);
    cairo_fill(cr);
}

// Builds the clothes from the back to the front: body, outer garment, neck opening, collar, then
// tie or lanyard. Each part overlaps the one before it, so swapping two steps hides details.
void drawOutfit(cairo_t* cr, const Look& l) {
    const Colour white = hex(0xf4f4f2);
    // Fills and outlines the full body. Where overGarment follows, this outline is what still
    // edges the shoulders, because the garment is clipped to the body.
    auto body = [&](Colour c) {
        bodyPath(cr);
        fillAndStroke(cr, c, shade(c, 0.7), 2);
    };
    switch (l.who.outfit) {
    case Outfit::uniformShirt:
        body(hex(0xa9c9ea));
        epaulettes(cr, hex(0x1f2c4d));
        neckOpening(cr, l);
        collar(cr, hex(0xc4dbf2));
        tie(cr, hex(0x1f2c4d));
        roundedRect(cr, cx + 34, 222, 26, 6, 2);
        setColour(cr, hex(0xe3b440));
        cairo_fill(cr);
        break;
    case Outfit::hiVisOrange:
        body(white);
        overGarment(cr, hex(0xff7a1a), white, 26, 14, true);
        neckOpening(cr, l);
        collar(cr, white);
        break;
    case Outfit::polo: {
        const Colour green = hex(0x2e8b57);
        body(green);
        neckOpening(cr, l);
        // Starts just inside the tip of the neck opening, so that the seam and the opening join
        // without a gap.
        line(cr, cx, 208, cx, 236, 2, shade(green, 0.7));
        collar(cr, shade(green, 1.15));
        lanyard(cr, hex(0x1d4fa0));
        break;
    }
    case Outfit::tweedJacket:
        body(hex(0x7a5a3c));
        overGarment(cr, hex(0x7a5a3c), white, 32, 6, false);
        neckOpening(cr, l);
        collar(cr, white);
        tie(cr, hex(0x8b1e2d));
        break;
    case Outfit::hiVisYellow: {
        const Colour navy = hex(0x2c3e66);
        body(navy);
        overGarment(cr, hex(0xd6ee2a), navy, 26, 14, true);
        neckOpening(cr, l);
        collar(cr, shade(navy, 1.2));
        break;
    }
    case Outfit::uniformJacket: {
        const Colour jacket = hex(0x1d2130);
        body(jacket);
        overGarment(cr, jacket, white, 30, 4, false);
        // These must wait until overGarment is done, since it paints over the whole body,
        // shoulders included.
        epaulettes(cr, jacket);
        neckOpening(cr, l);
        collar(cr, white);
        tie(cr, hex(0x0d0f16));
        for (const double y : {232.0, 250.0}) {
            cairo_arc(cr, cx - 26, y, 3.5, 0, 2 * pi);
            setColour(cr, hex(0xe3b440));
            cairo_fill(cr);
        }
        break;
    }
    case Outfit::blazer:
        body(hex(0x6b3fa0));
        overGarment(cr, hex(0x6b3fa0), white, 30, 8, false);
        neckOpening(cr, l);
        collar(cr, white);
        lanyard(cr, hex(0xc23a6b));
        break;
    }
}

// Strands that hang in front of the clothes. They are drawn after the outfit but before the head,
// which then covers their inner edges so that they seem to come from behind the cheeks.
void drawFrontLocks(cairo_t* cr, const Look& l) {
    if (l.who.hairStyle != Hair::longSwept)
        return;
    for (const double s : {-1.0, 1.0}) {
        // Starting from the head's edge keeps the locks in place for any head width.
        const double x = cx + s * l.rx;
        cairo_move_to(cr, x - s * 6, 92);
        cairo_curve_to(cr, x + s * 2, 140, x + s * 2, 180, x + s * 10, 214);
        cairo_curve_to(cr, x + s * 18, 212, x + s * 24, 206, x + s * 26, 200);
        cairo_curve_to(cr, x + s * 18, 160, x + s * 16, 120, x + s * 8, 86);
        cairo_close_path(cr);
        fillAndStroke(cr, l.who.hair, shade(l.who.hair, 0.8), 1.5);
    }
}

void drawHead(cairo_t* cr, const Look& l) {
    // The ears are centred on the head's edge and drawn first, so the head covers their inner
    // halves.
    for (const double s : {-1.0, 1.0}) {
        ellipsePath(cr, cx + s * l.rx, 116, 9, 14);
        fillAndStroke(cr, l.skin, shade(l.skin, 0.75), 1.5);
    }
    ellipsePath(cr, cx, headY, l.rx, headRy);
    fillAndStroke(cr, l.skin, shade(l.skin, 0.75), 2);
    // A soft shadow under the cheekbones gives the face some form.
    cairo_save(cr);
    ellipsePath(cr, cx, headY, l.rx, headRy);
    cairo_clip(cr);
    // The tint runs from 12% white, up and to the left of the middle, to 12% black outside the
    // rim. As it is only a thin layer over the skin, it works for every skin and mood colour.
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx - 12, headY - 20, 20, cx, headY, headRy + 10);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

void drawBeard(cairo_t* cr, const Look& l) {
    if (!l.who.beard)
        return;
    const Colour beard = shade(l.who.hair, 1.08);
    cairo_save(cr);
    // The clip is a little larger than the head and sits lower: its bottom is at 118 + 70 = 188,
    // so the beard hangs 12 pixels below the chin. It also cuts off the loose lower part of the
    // shape that follows.
    ellipsePath(cr, cx, headY + 6, l.rx + 4, headRy + 6);
    cairo_clip(cr);
    cairo_move_to(cr, cx - l.rx - 10, 104);
    // The upper edge drops from beside the ears, crosses the cheeks and passes under the nose near
    // y = 134.
    cairo_curve_to(cr, cx - l.rx + 6, 146, cx - 20, 132, cx, 134);
    cairo_curve_to(cr, cx + 20, 132, cx + l.rx - 6, 146, cx + l.rx + 10, 104);
    cairo_line_to(cr, cx + l.rx + 10, 256);
    cairo_line_to(cr, cx - l.rx - 10, 256);
    cairo_close_path(cr);
    fillAndStroke(cr, beard, shade(beard, 0.8), 1.5);
    cairo_restore(cr);
    // Puts a patch of skin back around the mouth, so that the lips drawn later by drawMouth stand
    // out from the beard.
    ellipsePath(cr, cx, mouthY + 1, 21, 9);
    setColour(cr, l.skin);
    cairo_fill(cr);
}

// Draws one eye, the left one in the picture for s = -1 and the right one for s = 1. An open eye
// is built up inside a clip and gets its outline, lids and lashes after the clip is gone.
void drawEye(cairo_t* cr, const Look& l, double s) {
    const double x = cx + s * eyeDx;
    const Eyes kind = l.how.eyes;
    // A shut eye is only an arch, so it skips the iris and the lashes further down.
    if (kind == Eyes::closedHappy) {
        cairo_move_to(cr, x - 11, eyeY + 3);
        cairo_curve_to(cr, x - 6, eyeY - 9, x + 6, eyeY - 9, x + 11, eyeY + 3);
        cairo_set_line_width(cr, 4.5);
        setColour(cr, ink);
        cairo_stroke(cr);
        return;
    }
    const bool wide = kind == Eyes::wide;
    const double rx = wide ? 12.5 : 11;
    const double ry = wide ? 12.5 : kind == Eyes::narrowed ? 6.5 : 8.5;
    // Wide eyes get a larger white but a smaller iris, 4.5 in 12.5, so that white shows all round
    // it and the look turns to fright.
    const double iris = wide ? 4.5 : 6.5;
    cairo_save(cr);
    ellipsePath(cr, x, eyeY, rx, ry);
    // Preserving the path lets the same ellipse be filled with white at once, while the clip trims
    // the iris and the eyelids to it.
    cairo_clip_preserve(cr);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_arc(cr, x, eyeY + (wide ? 0 : 1), iris, 0, 2 * pi);
    setColour(cr, l.who.eyes);
    cairo_fill(cr);
    cairo_arc(cr, x, eyeY + (wide ? 0 : 1), iris * 0.5, 0, 2 * pi);
    setColour(cr, hex(0x0b0b0b));
    cairo_fill(cr);
    cairo_arc(cr, x + 2, eyeY - 2, 1.8, 0, 2 * pi);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    // Inner means towards the nose on both sides. With rx = 11, the right eye at x = 150 has inner
    // 139 and outer 161, and the left eye at 106 has inner 117 and outer 95.
    const double inner = x - s * rx;
    const double outer = x + s * rx;
    if (kind == Eyes::narrowed) {
        // The upper lid slants down towards the nose.
        cairo_move_to(cr, inner, eyeY - 1);
        cairo_line_to(cr, outer, eyeY - ry + 1);
        // Reaches well above the eye so that nothing shows over the lid; the clip removes the
        // surplus.
        cairo_line_to(cr, outer, eyeY - 20);
        cairo_line_to(cr, inner, eyeY - 20);
        cairo_close_path(cr);
        setColour(cr, l.skin);
        cairo_fill(cr);
    } else if (kind == Eyes::smiling) {
        // A raised cheek in skin colour hides the bottom of the eye from y = 114 down, which makes
        // it smile.
        ellipsePath(cr, x, eyeY + 11, 15, 7);
        setColour(cr, l.skin);
        cairo_fill(cr);
    }
    // The clip has to go before the outline is stroked, or the outer half of the line would be cut
    // away.
    cairo_restore(cr);
    ellipsePath(cr, x, eyeY, rx, ry);
    cairo_set_line_width(cr, 1.8);
    setColour(cr, ink);
    cairo_stroke(cr);
    // Follows the edge of the skin painted above, so the lowered lid gets a firm dark line.
    if (kind == Eyes::narrowed)
        line(cr, inner, eyeY - 1, outer, eyeY - ry + 1, 3, ink);
    if (kind == Eyes::smiling) {
        // Stroked with the ink colour still set from the outline.
        cairo_arc(cr, x, eyeY + 11, 15, pi + 0.55, 2 * pi - 0.55);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (l.who.female) {
        for (int k = 0; k < 3; ++k) {
            // Lashes start on the rim of the eye at 0.5, 0.8 and 1.1 radians from its top, turned
            // to the outer side by s.
            const double a = -pi / 2 + s * (0.5 + 0.3 * k);
            const double bx = x + rx * std::cos(a);
            const double by = eyeY + ry * std::sin(a);
            line(cr, bx, by, bx + s * 4, by - 4, 2, ink);
        }
    }
}

void drawBrows(cairo_t* cr, const Look& l) {
    const Colour brow = l.who.hairStyle == Hair::balding ? shade(l.who.hair, 0.7) : shade(l.who.hair, 0.85);
    const double y = browY - l.how.browLift;
    for (const double s : {-1.0, 1.0}) {
        const double innerX = cx + s * 10;
        const double outerX = cx + s * 36;
        // The inner end takes the full tilt and the outer end 40% of it the other way, so the brow
        // turns rather than shifts. For the angry row y is 90 + 4 = 94, the inner end lies at 102
        // and the outer end at 92.8; a negative tilt turns it the other way.
        const double innerY = y + l.how.browTilt;
        const double outerY = y - l.how.browTilt * 0.4;
        cairo_move_to(cr, innerX, innerY);
        cairo_curve_to(cr, innerX + s * 8, innerY - 5, outerX - s * 8, outerY - 5, outerX, outerY + 2);
        cairo_set_line_width(cr, l.who.female ? 5 : 7);
        setColour(cr, brow);
        cairo_stroke(cr);
    }
}

void drawNose(cairo_t* cr, const Look& l) {
    cairo_move_to(cr, cx - 1, 118);
    cairo_curve_to(cr, cx - 5, 128, cx - 9, 134, cx - 3, 136);
    cairo_line_to(cr, cx + 4, 135);
    cairo_set_line_width(cr, 2.5);
    // Taken from the mood's skin, so the nose line stays visible on a flushed or pale face.
    setColour(cr, shade(l.skin, 0.7));
    cairo_stroke(cr);
}

// An open mouth between two curves that meet at the corners.
void openMouth(cairo_t* cr, double halfWidth, double cornerY, double topY, double bottomY, bool teeth,
               bool tongue, Colour lip) {
    // Used twice, once to clip and fill the inside and once for the lips. topY and bottomY are
    // control heights that the curves do not reach: with corners at 146 and bottomY at 174, the
    // lower lip's middle is at (2 * 146 + 6 * 174) / 8 = 167.
    auto shape = [&] {
        cairo_move_to(cr, cx - halfWidth, cornerY);
        cairo_curve_to(cr, cx - halfWidth * 0.5, topY, cx + halfWidth * 0.5, topY, cx + halfWidth, cornerY);
        cairo_curve_to(cr, cx + halfWidth * 0.6, bottomY, cx - halfWidth * 0.6, bottomY, cx - halfWidth,
                       cornerY);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    shape();
    cairo_clip_preserve(cr);
    setColour(cr, mouthInside);
    cairo_fill(cr);
    if (teeth) {
        // The teeth are a plain band that starts above the lip and is trimmed by the clip. With
        // the corners at 146 and topY at 150 it covers 136 to 154, and as the upper lip's middle
        // is at 149, about 5 pixels of teeth show there.
        cairo_rectangle(cr, cx - halfWidth, std::min(topY, cornerY) - 10, 2 * halfWidth,
                        (std::max(topY, cornerY) - std::min(topY, cornerY)) / 2 + 16);
        setColour(cr, hex(0xfbfbf6));
        cairo_fill(cr);
    }
    if (tongue) {
        ellipsePath(cr, cx, bottomY - 4, halfWidth * 0.5, 8);
        setColour(cr, hex(0xe0707a));
        cairo_fill(cr);
    }
    // Dropping the clip first lets the lips be stroked at their full width.
    cairo_restore(cr);
    shape();
    cairo_set_line_width(cr, 2.5);
    setColour(cr, lip);
    cairo_stroke(cr);
}

void drawMouth(cairo_t* cr, const Look& l) {
    const Colour lip = mix(l.skin, hex(0x3a0c0c), l.who.female ? 0.85 : 0.75);
    const double k = l.how.curve;
    // The closed smile and frown stroke with this width and colour; the other shapes set their
    // own.
    cairo_set_line_width(cr, 4);
    setColour(cr, lip);
    switch (l.how.mouth) {
    case Mouth::line:
        line(cr, cx - 17, mouthY, cx + 17, mouthY, 4, lip);
        break;
    case Mouth::smile:
        // The factor k bends the corners and the middle in opposite directions, so 0 would be a
        // straight line. At 0.75 the corners rise to 146.25 and the middle sinks to about 154.7.
        cairo_move_to(cr, cx - 23, mouthY - 5 * k);
        cairo_curve_to(cr, cx - 10, mouthY + 10 * k, cx + 10, mouthY + 10 * k, cx + 23, mouthY - 5 * k);
        cairo_stroke(cr);
        break;
    case Mouth::frown:
        // The smile turned over: the corners hang below mouthY and the middle arches above it.
        cairo_move_to(cr, cx - 20, mouthY + 6 * k);
        cairo_curve_to(cr, cx - 9, mouthY - 8 * k, cx + 9, mouthY - 8 * k, cx + 20, mouthY + 6 * k);
        cairo_stroke(cr);
        break;
    case Mouth::grin:
        openMouth(cr, 24, mouthY - 4, mouthY, mouthY + 24, true, false, lip);
        break;
    case Mouth::beam:
        openMouth(cr, 31, mouthY - 8, mouthY - 2, mouthY + 32, true, true, lip);
        break;
    case Mouth::gritted:
        roundedRect(cr, cx - 25, mouthY - 7, 50, 17, 6);
        fillAndStroke(cr, hex(0xfbfbf6), ink, 2.5);
        line(cr, cx - 22, mouthY + 1.5, cx + 22, mouthY + 1.5, 1.5, ink);
        // Four uprights at x = 113, 123, 133 and 143 cross the horizontal line and divide the
        // block into teeth.
        for (double x = cx - 15; x <= cx + 15; x += 10)
            line(cr, x, mouthY - 6, x, mouthY + 9, 1.5, ink);
        line(cr, cx - 26, mouthY + 6, cx - 32, mouthY + 13, 2.5, lip);
        line(cr, cx + 26, mouthY + 6, cx + 32, mouthY + 13, 2.5, lip);
        break;
    case Mouth::oh:
        ellipsePath(cr, cx, mouthY + 3, 8, 11);
        fillAndStroke(cr, mouthInside, lip, 2.5);
        break;
    case Mouth::scream:
        // Unlike the grin and the beam, topY lies above the corners, 142 against 154, so the mouth
        // opens upwards as well as down.
        openMouth(cr, 22, mouthY + 4, mouthY - 8, mouthY + 36, true, false, lip);
        break;
    }
}

void drawMoustache(cairo_t* cr, const Look& l) {
    if (!l.who.moustache)
        return;
    // Sits just above the mouth and is drawn after it, so that the moustache may overlap the upper
    // lip. The two halves meet at the middle line.
    const double y = mouthY - 8;
    for (const double s : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, y - 4);
        cairo_curve_to(cr, cx + s * 10, y - 9, cx + s * 24, y - 6, cx + s * 27, y + 3);
        cairo_curve_to(cr, cx + s * 17, y - 1, cx + s * 8, y, cx, y);
        cairo_close_path(cr);
        fillAndStroke(cr, shade(l.who.hair, 0.95), shade(l.who.hair, 0.7), 1);
    }
}

void drawCheeks(cairo_t* cr, const Look& l) {
    if (l.how.blush) {
        for (const double s : {-1.0, 1.0}) {
            ellipsePath(cr, cx + s * 33, 132, 11, 6.5);
            // The low alpha lets the skin through, so the same pink suits each skin colour.
            setColour(cr, hex(0xff5f6f, 0.38));
            cairo_fill(cr);
        }
    }
    if (l.who.freckles) {
        setColour(cr, hex(0xa0522d, 0.7));
        for (const double s : {-1.0, 1.0}) {
            // Five spots for one cheek, mirrored onto the other. The first entry names the pair
            // type so that the rest can be plain braces.
            for (const auto& [dx, dy] :
                 {std::pair{26.0, 126.0}, {33.0, 130.0}, {40.0, 125.0}, {30.0, 136.0}, {38.0, 134.0}}) {
                cairo_arc(cr, cx + s * dx, dy, 1.6, 0, 2 * pi);
                cairo_fill(cr);
            }
        }
    }
}

// Paints the hair that lies on the forehead. It follows the face but comes before the eyes and
// brows, so a low fringe cannot hide the expression.
void drawFrontHair(cairo_t* cr, const Look& l) {
    const Colour hair = l.who.hair;
    switch (l.who.hairStyle) {
    case Hair::shortCrop:
        hairCap(cr, l, 110, 66, 110, 7);
        break;
    case Hair::longSwept:
        // Uneven temples, 122 on the left and 78 on the right, make the hairline sweep down to one
        // side.
        hairCap(cr, l, 122, 90, 78, 9);
        break;
    case Hair::afro:
        hairCap(cr, l, 100, 70, 100, 12);
        break;
    case Hair::balding:
        // Only two tufts at the temples are drawn, and a faint white spot makes the bare crown
        // shine.
        for (const double s : {-1.0, 1.0}) {
            ellipsePath(cr, cx + s * (l.rx - 3), 98, 10, 20);
            fillAndStroke(cr, hair, shade(hair, 0.8), 1.5);
        }
        ellipsePath(cr, cx - 14, 64, 16, 8);
        setColour(cr, hex(0xffffff, 0.3));
        cairo_fill(cr);
        break;
    case Hair::spiky: {
        hairCap(cr, l, 102, 72, 102, 6);
        setColour(cr, hair);
        // Nine spikes stand at 200 to 340 degrees, fanned over the top of the head. Each base is
        // 18 degrees wide at a step of 17.5, so neighbours touch, and the bases lie 2 pixels
        // inside the head's outline to leave no gap to the hair cap.
        for (double a = 200; a <= 341; a += 17.5) {
            auto at = [&](double deg, double grow) {
                const double rad = deg * pi / 180;
                return std::pair{cx + (l.rx + grow) * std::cos(rad),
                                 headY - 6 + (headRy + grow) * std::sin(rad)};
            };
            const auto [x0, y0] = at(a - 9, -2);
            const auto [x1, y1] = at(a, 20);
            const auto [x2, y2] = at(a + 9, -2);
            polygon(cr, {{x0, y0}, {x1, y1}, {x2, y2}});
            cairo_fill(cr);
        }
        break;
    }
    case Hair::bob:
        hairCap(cr, l, 84, 80, 84, 8);
        // A short arc of lighter hair on the upper left serves as a shine.
        cairo_arc(cr, cx, 86, 46, pi * 1.2, pi * 1.45);
        cairo_set_line_width(cr, 4);
        setColour(cr, withAlpha(mix(hair, hex(0xffffff), 0.35), 0.7));
        cairo_stroke(cr);
        break;
    case Hair::underCap:
        hairCap(cr, l, 108, 78, 108, 4);
        break;
    }
}

void drawGlasses(cairo_t* cr, const Look& l) {
    if (!l.who.glasses)
        return;
    const Colour frame = hex(0x3b2a20);
    for (const double s : {-1.0, 1.0}) {
        roundedRect(cr, cx + s * eyeDx - 17, eyeY - 13, 34, 25, 8);
        // The lenses are 12% white, so the eyes and brows painted before them still show through.
        fillAndStroke(cr, hex(0xffffff, 0.12), frame, 3);
        line(cr, cx + s * (eyeDx + 17), eyeY - 6, cx + s * l.rx, eyeY - 8, 3, frame);
    }
    // The bridge spans exactly the gap between the lenses: their inner edges lie at eyeDx - 17 = 5
    // from the middle.
    line(cr, cx - 5, eyeY - 4, cx + 5, eyeY - 4, 3, frame);
}

// Draws crown, band, peak and badge in that order, each over the edge of the last. The widths are
// fixed and do not follow the head; they fit the one character with this style, whose half width
// is about 53, so another head width would need them adjusted.
void drawCap(cairo_t* cr, const Look& l) {
    if (l.who.hairStyle != Hair::underCap)
        return;
    const Colour navy = hex(0x1b2233);
    const Colour gold = hex(0xe3b440);
    cairo_move_to(cr, cx - 56, 64);
    cairo_curve_to(cr, cx - 72, 30, cx - 34, 12, cx, 12);
    cairo_curve_to(cr, cx + 34, 12, cx + 72, 30, cx + 56, 64);
    cairo_close_path(cr);
    fillAndStroke(cr, navy, shade(navy, 0.6), 2);
    roundedRect(cr, cx - 55, 50, 110, 18, 4);
    fillAndStroke(cr, hex(0x0e1118), shade(navy, 0.5), 1);
    line(cr, cx - 50, 56, cx + 50, 56, 2, gold);
    cairo_move_to(cr, cx - 54, 66);
    cairo_curve_to(cr, cx - 40, 84, cx + 40, 84, cx + 54, 66);
    cairo_close_path(cr);
    fillAndStroke(cr, hex(0x0b0c10), hex(0x3a3f4c), 1.5);
    ellipsePath(cr, cx, 38, 9, 8);
    fillAndStroke(cr, gold, shade(gold, 0.7), 1);
    for (const double s : {-1.0, 1.0})
        line(cr, cx + s * 11, 38, cx + s * 26, 33, 3, gold);
}

// Gives the height at which the headset band crosses the hair. Smaller values are higher up, so
// bigger hair has the smaller number. Keep results below 112, because drawHeadset scales by 112
// minus this value.
double crownY(Hair hair) {
    switch (hair) {
    case Hair::afro:
        return 16;
    case Hair::longSwept:
    case Hair::bob:
        return 36;
    case Hair::spiky:
        return 40;
    case Hair::balding:
        return 46;
    default:
        return 40;
    }
}

void drawHeadset(cairo_t* cr, const Look& l) {
    const Colour dark = hex(0x2b2d33);
    // With a cap there is no band over the head, and only the ear cups and the microphone are
    // drawn.
    if (l.who.hairStyle != Hair::underCap) {
        cairo_save(cr);
        cairo_translate(cr, cx, 112);
        // Stretches a unit half circle into the band: for the afro the height is 112 - 16 = 96, so
        // its top touches y = 16. The scale is undone before the stroke to keep the band evenly
        // thick.
        cairo_scale(cr, l.rx + 8, 112 - crownY(l.who.hairStyle));
        cairo_arc(cr, 0, 0, 1, pi, 2 * pi);
        cairo_restore(cr);
        cairo_set_line_width(cr, 7);
        setColour(cr, dark);
        cairo_stroke(cr);
    }
    for (const double s : {-1.0, 1.0}) {
        roundedRect(cr, cx + s * (l.rx + 3) - 9, 100, 18, 32, 8);
        fillAndStroke(cr, dark, hex(0x5a5e68), 2);
    }
    const double x0 = cx - l.rx - 3;
    // The microphone arm runs from the left ear cup round the cheek and ends at the corner of the
    // mouth.
    cairo_move_to(cr, x0, 124);
    cairo_curve_to(cr, x0 + 2, 150, cx - 40, 160, cx - 30, 160);
    cairo_set_line_width(cr, 4);
    setColour(cr, dark);
    cairo_stroke(cr);
    ellipsePath(cr, cx - 28, 160, 7, 5);
    setColour(cr, hex(0x101114));
    cairo_fill(cr);
}

// Puffs rising from above the ears.
void steamPuffs(cairo_t* cr, const Look& l) {
    for (const double s : {-1.0, 1.0}) {
        // The puffs grow and drift outwards as they rise, with radii 7, 9 and 11, and their
        // distance from the head follows its width.
        for (const auto& [dx, dy, r] : {std::tuple{14.0, 88.0, 7.0}, {23.0, 71.0, 9.0}, {28.0, 52.0, 11.0}}) {
            cairo_arc(cr, cx + s * (l.rx + dx), dy, r, 0, 2 * pi);
            fillAndStroke(cr, hex(0xffffff, 0.92), hex(0x9aa0a8), 1.5);
        }
    }
}

void angerVein(cairo_t* cr, double x, double y) {
    for (int k = 0; k < 4; ++k) {
        // Four arcs sit on the diagonals, 12 pixels out. Each opens outwards, because it is
        // centred on the angle a + pi that points back to the middle, and comes within 5 pixels of
        // it.
        const double a = pi / 4 + k * pi / 2;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 12 * std::cos(a), y + 12 * std::sin(a), 7, a + pi - 1.0, a + pi + 1.0);
    }
    cairo_set_line_width(cr, 3.5);
    setColour(cr, hex(0xd81e1e));
    cairo_stroke(cr);
}

void sweatDrop(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y - 14);
    cairo_curve_to(cr, x + 3, y - 6, x + 7, y - 3, x + 7, y + 2);
    // With y pointing down, the arc from 0 to pi runs through the bottom, so it closes the drop
    // from its right side to its left.
    cairo_arc(cr, x, y + 2, 7, 0, pi);
    cairo_curve_to(cr, x - 7, y - 3, x - 3, y - 6, x, y - 14);
    cairo_close_path(cr);
    fillAndStroke(cr, hex(0x8fd0ff), hex(0x3a86c8), 1.5);
    ellipsePath(cr, x - 2, y + 1, 2, 3);
    setColour(cr, hex(0xffffff, 0.8));
    cairo_fill(cr);
}

// The marks are independent of one another, so a mood may combine them; the furious row has steam
// and a vein. They come last inside the clip, on top of hair and headset.
void drawMarks(cairo_t* cr, const Look& l) {
    if (l.how.steam)
        steamPuffs(cr, l);
    if (l.how.vein)
        angerVein(cr, cx + 30, 76);
    if (l.how.sweat) {
        sweatDrop(cr, cx + l.rx - 4, 84);
        sweatDrop(cr, cx - l.rx + 10, 74);
    }
    if (l.how.tremble) {
        for (const double s : {-1.0, 1.0}) {
            for (const double y : {102.0, 118.0, 134.0})
                line(cr, cx + s * (l.rx + 20), y, cx + s * (l.rx + 30), y - 4, 3, hex(0x1b1b1b, 0.55));
        }
    }
}

void drawRim(cairo_t* cr, const Look& l) {
    // Half the line width lies on either side of radius 122, so the ring covers 120 to 124 and
    // ends at the portrait's edge.
    cairo_arc(cr, cx, 128, portraitRadius - 2, 0, 2 * pi);
    cairo_set_line_width(cr, 4);
    // Among the moods only furious, with a flush of 0.7, gets a red ring; angry has 0.3 and stays
    // white.
    setColour(cr, l.how.flush > 0.5 ? hex(0xd81e1e) : hex(0xffffff));
    cairo_stroke(cr);
}

} // namespace

// Draws one face from back to front in the 256 pixel square at the context's origin; a caller
// places or scales it through the context. The order of the calls decides what covers what, so a
// new part belongs where its depth is, not at the end.
void drawFace(cairo_t* cr, size_t supervisor, size_t mood) {
    // An index outside either table throws std::out_of_range here, before anything has been drawn.
    const Character& who = characters.at(supervisor);
    const Expression& how = expressions.at(mood);
    // The head's half width comes to between 48.9 and 56.2 pixels for the factors in the table.
    const Look l{who, how, 52 * who.headWidth, skinFor(who, how)};
    cairo_save(cr);
    cairo_arc(cr, cx, 128, portraitRadius, 0, 2 * pi);
    // The clip holds until the restore below and trims backdrop, shoulders and marks to the
    // circle.
    cairo_clip(cr);
    drawBackdrop(cr, l);
    drawBackHair(cr, l);
    drawNeck(cr, l);
    drawOutfit(cr, l);
    drawFrontLocks(cr, l);
    drawHead(cr, l);
    drawBeard(cr, l);
    drawCheeks(cr, l);
    drawNose(cr, l);
    drawMouth(cr, l);
    drawMoustache(cr, l);
    drawFrontHair(cr, l);
    drawCap(cr, l);
    // The eyes and then the brows go over hair and cap, so the mood stays readable even when the
    // brows are raised high.
    drawEye(cr, l, -1);
    drawEye(cr, l, 1);
    drawBrows(cr, l);
    drawGlasses(cr, l);
    drawHeadset(cr, l);
    drawMarks(cr, l);
    // Ends the round clip and gives the caller's settings back; the ring then covers the cut edge.
    cairo_restore(cr);
    drawRim(cr, l);
}

} // namespace assets
