// Sprites are drawn at the size the user interface shows them. Buttons and panels keep their
// corners within a 32-pixel border so they can be stretched as nine slices; everything but the
// splash picture has a transparent background.
#include "Sprites.h"

#include "DrawAirfield.h"

#include <cmath>

namespace assets {
namespace {

using namespace draw;

const Colour navy = hex(0x0f1a2e);
const Colour uiBlue = hex(0x2f6fc4);

// Big lettering: an outline in a dark colour under a filled face with a vertical gradient.
void drawTitleText(cairo_t* cr, std::string_view text, double cx, double baseline, double size) {
    const TextStyle style{size, {}, true};
    const double w = textWidth(cr, text, style);
    const std::string s(text);
    selectFont(cr, style);
    cairo_move_to(cr, cx - w / 2 + size * 0.04, baseline + size * 0.05);
    cairo_text_path(cr, s.c_str());
    setColour(cr, hex(0x000000, 0.35));
    cairo_fill(cr);
    cairo_move_to(cr, cx - w / 2, baseline);
    cairo_text_path(cr, s.c_str());
    cairo_set_line_width(cr, size * 0.09);
    setColour(cr, navy);
    cairo_stroke_preserve(cr);
    fillVertical(cr, baseline - size * 0.75, hex(0xffffff), baseline, hex(0xffd84a));
}

void drawTitle(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double markingY = h * 0.6;
    cairo_move_to(cr, cx - 130, h);
    cairo_line_to(cr, cx - 44, markingY);
    cairo_line_to(cr, cx + 44, markingY);
    cairo_line_to(cr, cx + 130, h);
    cairo_close_path(cr);
    fillVertical(cr, markingY, withAlpha(asphalt, 0), h, asphalt);
    line(cr, cx, markingY + 10, cx, h, 6, markingYellow);
    drawHoldMarkings(cr, w * 0.12, w * 0.88, markingY, 9, -1);
    drawAircraftTopView(cr, cx, h * 0.84, 130, 0, hex(0xf4f6f8));
    drawTitleText(cr, "Holdshort", cx, h * 0.45, h * 0.32);
}

void drawSplash(cairo_t* cr, double w, double h) {
    const double horizon = h * 0.62;
    cairo_rectangle(cr, 0, 0, w, horizon);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.04, 0.07, 0.2);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.2, 0.3, 0.55);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.98, 0.62, 0.35);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    for (int k = 0; k < 60; ++k) {
        const double x = std::fmod(k * 211.7, w);
        const double y = std::fmod(k * 97.3, horizon * 0.5);
        cairo_arc(cr, x, y, k % 3 == 0 ? 1.6 : 1, 0, 2 * pi);
        setColour(cr, hex(0xffffff, 0.7));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    fillVertical(cr, horizon, hex(0x1e2a2c), h, hex(0x0d1416));
    cairo_rectangle(cr, 0, horizon, w, 14);
    setColour(cr, runwayAsphalt);
    cairo_fill(cr);
    for (double x = 12; x < w; x += 40)
        glow(cr, x, horizon + 2, 5, hex(0xfff1d0));
    const double cx = w * 0.5;
    cairo_move_to(cr, cx - 340, h);
    cairo_line_to(cr, cx - 30, horizon + 14);
    cairo_line_to(cr, cx + 30, horizon + 14);
    cairo_line_to(cr, cx + 340, h);
    cairo_close_path(cr);
    fillVertical(cr, horizon, hex(0x2a2f36), h, hex(0x3a4048));
    const double barY = horizon + (h - horizon) * 0.42;
    for (double s = 0; s < 30; s += 0.5) {
        const double t = 1 / (1 + s * 0.4);
        const double y = horizon + 14 + (h - horizon - 14) * t;
        if (y > barY + 14)
            glow(cr, cx, y, 16 * t + 3, hex(0x2fe06a));
    }
    const double barHalf = 30 + 310 * 0.42;
    for (int k = 0; k < 11; ++k)
        glow(cr, cx - barHalf + 2 * barHalf * (k + 0.5) / 11, barY, 14, hex(0xff2a1a));
    drawAircraftSideView(cr, w * 0.3, horizon + 10, 230, hex(0xdfe4ea), hex(0x1d5fa8));
    drawTitleText(cr, "Holdshort", cx, h * 0.3, 150);
    drawText(cr, "Airport ground movement training", cx, h * 0.3 + 60, {34, hex(0xffffff), true},
             Align::centre);
}

void drawButtonFace(cairo_t* cr, double w, double h, bool pressed) {
    const double inset = 4;
    const double drop = pressed ? 3 : 0;
    if (!pressed) {
        roundedRect(cr, inset, inset + 4, w - 2 * inset, h - 2 * inset, 22);
        setColour(cr, hex(0x000000, 0.3));
        cairo_fill(cr);
    }
    roundedRect(cr, inset, inset + drop, w - 2 * inset, h - 2 * inset - 2, 22);
    const Colour top = pressed ? shade(uiBlue, 0.62) : shade(uiBlue, 1.25);
    const Colour bottom = pressed ? shade(uiBlue, 0.85) : shade(uiBlue, 0.8);
    cairo_path_t* face = cairo_copy_path(cr);
    fillVertical(cr, inset, top, h - inset, bottom);
    cairo_append_path(cr, face);
    cairo_set_line_width(cr, 3);
    setColour(cr, pressed ? hex(0x6f9fe0) : hex(0xbcd8ff));
    cairo_stroke(cr);
    cairo_path_destroy(face);
    if (!pressed)
        line(cr, 28, inset + 8, w - 28, inset + 8, 3, hex(0xffffff, 0.35));
}

void drawButton(cairo_t* cr, double w, double h) {
    drawButtonFace(cr, w, h, false);
}
void drawButtonPressed(cairo_t* cr, double w, double h) {
    drawButtonFace(cr, w, h, true);
}

void drawPanel(cairo_t* cr, double w, double h) {
    roundedRect(cr, 6, 6, w - 12, h - 12, 30);
    fillAndStroke(cr, withAlpha(navy, 0.82), hex(0xffffff, 0.5), 3);
    roundedRect(cr, 14, 14, w - 28, 40, 22);
    fillVertical(cr, 14, hex(0xffffff, 0.12), 54, hex(0xffffff, 0));
}

void drawJoystickBase(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = w / 2 - 6;
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    fillAndStroke(cr, hex(0xffffff, 0.16), hex(0xffffff, 0.65), 4);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * pi);
    cairo_set_line_width(cr, 2);
    setColour(cr, hex(0xffffff, 0.3));
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        const double a = k * pi / 2;
        const double ax = cx + r * 0.8 * std::cos(a);
        const double ay = cy + r * 0.8 * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 12, 0);
        cairo_line_to(cr, -6, -14);
        cairo_line_to(cr, -6, 14);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColour(cr, hex(0xffffff, 0.75));
        cairo_fill(cr);
    }
}

void drawJoystickKnob(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = w / 2 - 6;
    cairo_arc(cr, cx + 2, cy + 4, r, 0, 2 * pi);
    setColour(cr, hex(0x000000, 0.3));
    cairo_fill(cr);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 1, 1, 1, 0.98);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.62, 0.7, 0.8, 0.95);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    cairo_set_line_width(cr, 3);
    setColour(cr, hex(0x3a4a60, 0.7));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * pi);
    cairo_set_line_width(cr, 2);
    setColour(cr, hex(0x3a4a60, 0.25));
    cairo_stroke(cr);
}

// A ring with a gap whose trail fades out, so its turning is easy to see.
void drawSpinner(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = w / 2 - 14;
    const int segments = 48;
    const double sweep = 1.6 * pi;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int k = 0; k < segments; ++k) {
        const double t = (k + 1.0) / segments;
        const double a0 = -pi / 2 + sweep * k / segments;
        cairo_arc(cr, cx, cy, r, a0, a0 + sweep / segments + 0.01);
        cairo_set_line_width(cr, 6 + 6 * t);
        setColour(cr, withAlpha(signYellow, 0.15 + 0.85 * t));
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double head = -pi / 2 + sweep;
    cairo_arc(cr, cx + r * std::cos(head), cy + r * std::sin(head), 7, 0, 2 * pi);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
}

void drawIcon(cairo_t* cr, double w, double h) {
    roundedRect(cr, 8, 8, w - 16, h - 16, 48);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    fillVertical(cr, 8, hex(0x78b85a), h - 8, hex(0x4a8536));
    const double cx = w / 2;
    cairo_rectangle(cr, 0, 34, w, 64);
    setColour(cr, runwayAsphalt);
    cairo_fill(cr);
    for (double x = 10; x < w; x += 44)
        line(cr, x, 66, x + 24, 66, 4, hex(0xf2f2f2));
    cairo_rectangle(cr, cx - 46, 98, 92, h);
    setColour(cr, asphalt);
    cairo_fill(cr);
    line(cr, cx, 100, cx, h, 5, markingYellow);
    drawHoldMarkings(cr, cx - 46, cx + 46, 140, 6, -1);
    drawAircraftTopView(cr, cx, 200, 96, 0, hex(0xf4f6f8));
    const SignPanel sign[] = {{SignKind::mandatory, "26"}};
    drawSignArray(cr, 48, 110, 34, sign, 160);
    cairo_restore(cr);
    roundedRect(cr, 8, 8, w - 16, h - 16, 48);
    cairo_set_line_width(cr, 4);
    setColour(cr, hex(0xffffff, 0.6));
    cairo_stroke(cr);
}

// The icon at another size, for the page's home-screen icons (drawn at 256 and scaled).
void drawIconScaled(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 256, h / 256);
    drawIcon(cr, 256, 256);
}

// The heading card. The game turns it by (heading - 15) degrees, so every mark is drawn 15
// degrees anticlockwise of its compass place: the mark under the fixed index then reads the
// aircraft's heading.
constexpr double kCardOffsetDegrees = -15;

void drawHeadingIndicator(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = w / 2 - 6;
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    fillAndStroke(cr, withAlpha(navy, 0.78), hex(0xffffff, 0.8), 3);
    for (int deg = 0; deg < 360; deg += 5) {
        const double a = (deg + kCardOffsetDegrees) * pi / 180 - pi / 2;
        const double inner = r - (deg % 30 == 0 ? 20 : deg % 10 == 0 ? 13 : 8);
        line(cr, cx + inner * std::cos(a), cy + inner * std::sin(a), cx + (r - 4) * std::cos(a),
             cy + (r - 4) * std::sin(a), deg % 10 == 0 ? 3 : 1.5, hex(0xffffff));
    }
    const char* labels[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int k = 0; k < 12; ++k) {
        const double a = (k * 30 + kCardOffsetDegrees) * pi / 180;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        const bool cardinal = k % 3 == 0;
        drawTextCentred(cr, labels[k], 0, -(r - 40),
                        {cardinal ? 28.0 : 22.0, k == 0 ? hex(0xff4a3a) : hex(0xffffff), true});
        cairo_restore(cr);
    }
}

// What stays still over the turning card: the index at the top and the aircraft in the middle.
void drawHeadingIndex(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    cairo_move_to(cr, cx, 30);
    cairo_line_to(cr, cx + 13, 4);
    cairo_line_to(cr, cx - 13, 4);
    cairo_close_path(cr);
    fillAndStroke(cr, hex(0xffc61a), hex(0x101828), 2);
    const double s = w / 256;
    line(cr, cx, cy - 34 * s, cx, cy + 30 * s, 7 * s, hex(0xffc61a));                   // fuselage
    line(cr, cx - 36 * s, cy - 6 * s, cx + 36 * s, cy - 6 * s, 7 * s, hex(0xffc61a));   // wings
    line(cr, cx - 14 * s, cy + 26 * s, cx + 14 * s, cy + 26 * s, 6 * s, hex(0xffc61a)); // tail
}

void drawMapMarker(cairo_t* cr, double w, double h) {
    drawAircraftTopView(cr, w / 2, h / 2, std::min(w, h) - 4, 0, signYellow);
}

// The supervisor's speech bubble; its tail points left, to the face beside it.
void drawSpeechPanel(cairo_t* cr, double w, double h) {
    drawBubble(
        cr, [&] { roundedRect(cr, 36, 8, w - 44, h - 16, 28); },
        [&] {
            cairo_move_to(cr, 60, h * 0.36);
            cairo_line_to(cr, 6, h * 0.5);
            cairo_line_to(cr, 60, h * 0.64);
            cairo_close_path(cr);
        },
        hex(0xffffff), 8);
}

// The debrief map's marks, white under a dark rim so that the image's colour tints the middle
// and the rim keeps them clear on pavement and grass alike: the taxied path is a row of dots,
// each zone entry a larger disc.
void drawRimmedDisc(cairo_t* cr, double w, double h, double rim) {
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - rim / 2 - 1, 0, 2 * pi);
    setColour(cr, hex(0xffffff));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, rim);
    setColour(cr, navy);
    cairo_stroke(cr);
}

void drawMapDot(cairo_t* cr, double w, double h) {
    drawRimmedDisc(cr, w, h, 5);
}

void drawMapMark(cairo_t* cr, double w, double h) {
    drawRimmedDisc(cr, w, h, 8);
}

} // namespace

const std::array<Sprite, 17> sprites = {{
    {"ui/title.png", 1024, 512, drawTitle},
    {"ui/splash.png", 1280, 720, drawSplash},
    {"ui/button.png", 256, 80, drawButton},
    {"ui/button-pressed.png", 256, 80, drawButtonPressed},
    {"ui/panel.png", 512, 512, drawPanel},
    {"ui/joystick-base.png", 256, 256, drawJoystickBase},
    {"ui/joystick-knob.png", 128, 128, drawJoystickKnob},
    {"ui/spinner.png", 128, 128, drawSpinner},
    {"ui/icon.png", 256, 256, drawIcon},
    {"ui/heading-indicator.png", 256, 256, drawHeadingIndicator},
    {"ui/heading-index.png", 256, 256, drawHeadingIndex},
    {"ui/map-marker.png", 64, 64, drawMapMarker},
    {"ui/speech-panel.png", 600, 200, drawSpeechPanel},
    {"ui/map-dot.png", 32, 32, drawMapDot},
    {"ui/map-mark.png", 64, 64, drawMapMark},
    {"web/icon-192.png", 192, 192, drawIconScaled},
    {"web/icon-512.png", 512, 512, drawIconScaled},
}};

} // namespace assets
