#include "DrawAirfield.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assets::draw {
namespace {

double arrowAngle(Arrow arrow) {
    switch (arrow) {
    case Arrow::left:
        return pi;
    case Arrow::upLeft:
        return -3 * pi / 4;
    case Arrow::upRight:
        return -pi / 4;
    case Arrow::up:
        return -pi / 2;
    default:
        return 0;
    }
}

struct PanelLook {
    Colour background;
    Colour inscription;
};

PanelLook lookOf(SignKind kind) {
    switch (kind) {
    case SignKind::mandatory:
        return {signRed, hex(0xffffff)};
    case SignKind::location:
        return {signBlack, signYellow};
    case SignKind::direction:
        break;
    }
    return {signYellow, signBlack};
}

TextStyle signText(double height, Colour c) {
    return {height * 0.62, c, true};
}

double panelWidth(cairo_t* cr, const SignPanel& panel, double height) {
    const double arrow = panel.arrow == Arrow::none ? 0 : height * 0.72;
    return std::max(height, textWidth(cr, panel.text, signText(height, {})) + arrow + height * 0.5);
}

void drawPanel(cairo_t* cr, const SignPanel& panel, double x, double y, double w, double h) {
    const PanelLook look = lookOf(panel.kind);
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, look.background);
    cairo_fill(cr);
    if (panel.kind == SignKind::location) {
        const double inset = h * 0.09;
        cairo_rectangle(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
        cairo_set_line_width(cr, h * 0.05);
        setColour(cr, signYellow);
        cairo_stroke(cr);
    }
    const TextStyle style = signText(h, look.inscription);
    const double text = textWidth(cr, panel.text, style);
    const double arrowSize = panel.arrow == Arrow::none ? 0 : h * 0.55;
    const double gap = panel.arrow == Arrow::none ? 0 : h * 0.17;
    const double content = text + gap + arrowSize;
    const bool arrowFirst = panel.arrow == Arrow::left || panel.arrow == Arrow::upLeft;
    const double left = x + (w - content) / 2;
    const double textX = arrowFirst ? left + arrowSize + gap : left;
    const double arrowX = arrowFirst ? left + arrowSize / 2 : left + text + gap + arrowSize / 2;
    if (panel.kind == SignKind::mandatory) {
        // White inscription with a thin black outline, as on the real signs.
        selectFont(cr, style);
        cairo_text_extents_t extents;
        const std::string s(panel.text);
        cairo_text_extents(cr, s.c_str(), &extents);
        cairo_move_to(cr, textX, y + h / 2 - extents.height / 2 - extents.y_bearing);
        cairo_text_path(cr, s.c_str());
        setColour(cr, signBlack);
        cairo_set_line_width(cr, h * 0.045);
        cairo_stroke_preserve(cr);
        setColour(cr, style.colour);
        cairo_fill(cr);
    } else {
        drawTextCentred(cr, panel.text, textX + text / 2, y + h / 2, style);
    }
    if (panel.arrow != Arrow::none)
        drawArrow(cr, arrowX, y + h / 2, arrowSize, arrowAngle(panel.arrow), look.inscription);
}

} // namespace

double drawSignArray(cairo_t* cr, double cx, double top, double height, std::span<const SignPanel> panels,
                     double groundY) {
    const double pad = height * 0.07;
    std::vector<double> widths;
    double total = pad;
    for (const SignPanel& panel : panels) {
        widths.push_back(panelWidth(cr, panel, height));
        total += widths.back() + pad;
    }
    const double left = cx - total / 2;
    const double bottom = top + height + 2 * pad;
    for (const double s : {-1.0, 1.0}) {
        cairo_rectangle(cr, cx + s * total * 0.3 - height * 0.06, bottom - pad, height * 0.12,
                        groundY - bottom + pad);
        fillVertical(cr, bottom, hex(0x9a9ea4), groundY, hex(0x6c7076));
    }
    roundedRect(cr, left, top, total, height + 2 * pad, pad);
    setColour(cr, hex(0x0c0c0c));
    cairo_fill(cr);
    double x = left + pad;
    for (size_t i = 0; i < panels.size(); ++i) {
        drawPanel(cr, panels[i], x, top + pad, widths[i], height);
        x += widths[i] + pad;
    }
    return total;
}

void drawArrow(cairo_t* cr, double cx, double cy, double size, double angle, Colour c) {
    const double s = size;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -s / 2, -s * 0.1);
    cairo_line_to(cr, s * 0.08, -s * 0.1);
    cairo_line_to(cr, s * 0.08, -s * 0.32);
    cairo_line_to(cr, s / 2, 0);
    cairo_line_to(cr, s * 0.08, s * 0.32);
    cairo_line_to(cr, s * 0.08, s * 0.1);
    cairo_line_to(cr, -s / 2, s * 0.1);
    cairo_close_path(cr);
    cairo_restore(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

void drawHoldMarkings(cairo_t* cr, double x0, double x1, double y, double lineWidth, double runwaySide) {
    setColour(cr, markingYellow);
    for (int k = 0; k < 4; ++k) {
        const double yk = y + runwaySide * k * 2 * lineWidth - lineWidth / 2;
        if (k < 2) {
            cairo_rectangle(cr, x0, yk, x1 - x0, lineWidth);
            continue;
        }
        dashRow(cr, x0, x1, yk, lineWidth * 4, lineWidth * 3, lineWidth);
    }
    cairo_fill(cr);
}

void dashRow(cairo_t* cr, double x0, double x1, double y, double dash, double gap, double thickness) {
    const int count = std::max(1, static_cast<int>((x1 - x0 + gap) / (dash + gap)));
    const double margin = (x1 - x0 - count * dash - (count - 1) * gap) / 2;
    for (int k = 0; k < count; ++k)
        cairo_rectangle(cr, x0 + margin + k * (dash + gap), y, dash, thickness);
}

void drawRunwayTopView(cairo_t* cr, double x0, double x1, double cy, double width, std::string_view leftEnd,
                       std::string_view rightEnd) {
    const Colour white = hex(0xf2f2f2);
    const double top = cy - width / 2;
    cairo_rectangle(cr, x0, top, x1 - x0, width);
    setColour(cr, runwayAsphalt);
    cairo_fill(cr);
    const double edge = width * 0.03;
    setColour(cr, white);
    cairo_rectangle(cr, x0, top + width * 0.05, x1 - x0, edge);
    cairo_rectangle(cr, x0, cy + width * 0.45 - edge, x1 - x0, edge);
    cairo_fill(cr);
    // Threshold stripes, four either side of the centre line.
    const double stripeLength = width * 0.45;
    const double stripe = width * 0.055;
    for (const double xs : {x0 + width * 0.08, x1 - width * 0.08 - stripeLength}) {
        for (int k = 0; k < 4; ++k) {
            const double offset = width * 0.06 + k * stripe * 1.75;
            cairo_rectangle(cr, xs, cy - offset - stripe, stripeLength, stripe);
            cairo_rectangle(cr, xs, cy + offset, stripeLength, stripe);
        }
    }
    cairo_fill(cr);
    const TextStyle number{width * 0.36, white, true};
    const double numberX = width * 0.08 + stripeLength + width * 0.3;
    for (const auto& [x, angle, text] :
         {std::tuple{x0 + numberX, pi / 2, leftEnd}, std::tuple{x1 - numberX, -pi / 2, rightEnd}}) {
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        cairo_rotate(cr, angle);
        drawTextCentred(cr, text, 0, 0, number);
        cairo_restore(cr);
    }
    const double dash = width * 0.6;
    const double dashGap = width * 0.4;
    setColour(cr, white);
    for (double x = x0 + numberX + width * 0.45; x + dash < x1 - numberX - width * 0.4; x += dash + dashGap)
        cairo_rectangle(cr, x, cy - width * 0.015, dash, width * 0.03);
    cairo_fill(cr);
}

void drawAircraftTopView(cairo_t* cr, double cx, double cy, double length, double heading, Colour body) {
    const Colour outline = shade(body, 0.55);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, heading);
    cairo_scale(cr, length, length);
    const double lineWidth = 1.6 / length;
    auto shape = [&](std::initializer_list<std::pair<double, double>> points) {
        bool first = true;
        for (const auto& [x, y] : points) {
            if (first)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
            first = false;
        }
        cairo_close_path(cr);
        fillAndStroke(cr, body, outline, lineWidth);
    };
    for (const double s : {-1.0, 1.0}) {
        shape({{0, -0.1}, {s * 0.5, 0.1}, {s * 0.5, 0.15}, {0, 0.08}});
        shape({{0, 0.35}, {s * 0.19, 0.45}, {s * 0.19, 0.49}, {0, 0.46}});
        roundedRect(cr, s * 0.2 - 0.03, -0.06, 0.06, 0.13, 0.02);
        fillAndStroke(cr, shade(body, 0.85), outline, lineWidth);
    }
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.05, -0.48, 0.06, -0.4, 0.06, -0.3);
    cairo_line_to(cr, 0.05, 0.4);
    cairo_curve_to(cr, 0.04, 0.47, 0.02, 0.5, 0, 0.51);
    cairo_curve_to(cr, -0.02, 0.5, -0.04, 0.47, -0.05, 0.4);
    cairo_line_to(cr, -0.06, -0.3);
    cairo_curve_to(cr, -0.06, -0.4, -0.05, -0.48, 0, -0.5);
    cairo_close_path(cr);
    fillAndStroke(cr, body, outline, lineWidth);
    cairo_move_to(cr, -0.035, -0.42);
    cairo_curve_to(cr, -0.02, -0.45, 0.02, -0.45, 0.035, -0.42);
    cairo_set_line_width(cr, 0.02);
    setColour(cr, hex(0x1d2a3a));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawAircraftSideView(cairo_t* cr, double noseX, double groundY, double length, Colour body,
                          Colour stripe) {
    const double l = length;
    const double h = 0.11 * l;
    const double fy = groundY - 0.075 * l - h / 2;
    const double tail = noseX - l;
    const Colour outline = shade(body, 0.55);
    const double lw = std::max(1.0, l / 250);
    auto fuselage = [&] {
        cairo_move_to(cr, tail + 0.02 * l, fy - 0.45 * h);
        cairo_line_to(cr, noseX - 0.2 * l, fy - h / 2);
        cairo_curve_to(cr, noseX - 0.07 * l, fy - h / 2, noseX, fy - 0.1 * h, noseX, fy + 0.12 * h);
        cairo_curve_to(cr, noseX, fy + 0.4 * h, noseX - 0.05 * l, fy + h / 2, noseX - 0.12 * l, fy + h / 2);
        cairo_line_to(cr, tail + 0.32 * l, fy + h / 2);
        cairo_curve_to(cr, tail + 0.2 * l, fy + h / 2, tail + 0.08 * l, fy, tail, fy - 0.3 * h);
        cairo_close_path(cr);
    };
    // Gear first, so the fuselage covers the struts' tops.
    for (const auto& [x, wheels] : {std::pair{noseX - 0.13 * l, 1}, std::pair{noseX - 0.56 * l, 2}}) {
        line(cr, x, fy + h / 2, x, groundY - 0.02 * l, lw * 2, hex(0x55585e));
        for (int k = 0; k < wheels; ++k) {
            cairo_arc(cr, x + (k - (wheels - 1) / 2.0) * 0.045 * l, groundY - 0.022 * l, 0.022 * l, 0,
                      2 * pi);
            fillAndStroke(cr, hex(0x1b1c1f), hex(0x000000), lw);
        }
    }
    cairo_move_to(cr, tail + 0.02 * l, fy - 0.42 * h);
    cairo_line_to(cr, tail + 0.02 * l, fy - 0.45 * h - 0.17 * l);
    cairo_line_to(cr, tail + 0.1 * l, fy - 0.45 * h - 0.17 * l);
    cairo_line_to(cr, tail + 0.24 * l, fy - 0.45 * h);
    cairo_close_path(cr);
    fillAndStroke(cr, stripe, shade(stripe, 0.6), lw);
    fuselage();
    fillAndStroke(cr, body, outline, lw);
    cairo_save(cr);
    fuselage();
    cairo_clip(cr);
    cairo_rectangle(cr, tail, fy + 0.08 * h, l, 0.12 * h);
    setColour(cr, stripe);
    cairo_fill(cr);
    cairo_restore(cr);
    setColour(cr, hex(0x26384d));
    for (double x = noseX - 0.22 * l; x > tail + 0.22 * l; x -= 0.028 * l) {
        cairo_arc(cr, x, fy - 0.16 * h, 0.008 * l, 0, 2 * pi);
        cairo_fill(cr);
    }
    cairo_move_to(cr, noseX - 0.09 * l, fy - 0.3 * h);
    cairo_line_to(cr, noseX - 0.035 * l, fy - 0.22 * h);
    cairo_line_to(cr, noseX - 0.025 * l, fy - 0.06 * h);
    cairo_line_to(cr, noseX - 0.09 * l, fy - 0.06 * h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, tail + 0.03 * l, fy - 0.3 * h);
    cairo_line_to(cr, tail + 0.14 * l, fy - 0.3 * h);
    cairo_line_to(cr, tail + 0.04 * l, fy + 0.05 * h);
    cairo_close_path(cr);
    fillAndStroke(cr, shade(body, 0.9), outline, lw);
    cairo_move_to(cr, noseX - 0.48 * l, fy + 0.15 * h);
    cairo_line_to(cr, noseX - 0.38 * l, fy + 0.2 * h);
    cairo_line_to(cr, noseX - 0.62 * l, fy + 0.62 * h);
    cairo_line_to(cr, noseX - 0.7 * l, fy + 0.62 * h);
    cairo_close_path(cr);
    fillAndStroke(cr, shade(body, 0.9), outline, lw);
    roundedRect(cr, noseX - 0.53 * l, fy + 0.42 * h, 0.14 * l, 0.065 * l, 0.03 * l);
    fillAndStroke(cr, shade(body, 0.8), outline, lw);
}

void drawCallout(cairo_t* cr, std::string_view text, double boxX, double boxY, double targetX, double targetY,
                 double textSize) {
    const TextStyle style{textSize, hex(0x1b2432), true};
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    double w = 0;
    for (const auto& l : lines)
        w = std::max(w, textWidth(cr, l, style));
    w += textSize * 1.1;
    const double lineHeight = textSize * 1.3;
    const double h = lineHeight * lines.size() + textSize * 0.6;
    const Colour dark = hex(0x1b2432);
    // A light edge keeps the leader visible on dark ground too.
    line(cr, boxX + w / 2, boxY + h / 2, targetX, targetY, 6, hex(0xffffff, 0.75));
    line(cr, boxX + w / 2, boxY + h / 2, targetX, targetY, 2.5, dark);
    cairo_arc(cr, targetX, targetY, 5, 0, 2 * pi);
    fillAndStroke(cr, hex(0xffffff), dark, 2);
    roundedRect(cr, boxX, boxY, w, h, 8);
    fillAndStroke(cr, hex(0xffffff, 0.95), dark, 2);
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(cr, lines[i], boxX + textSize * 0.55, boxY + textSize * 0.3 + lineHeight * (i + 0.78),
                 style);
}

void drawSpeechBubble(cairo_t* cr, double x, double y, double w, double h, double tailX, double tailY,
                      std::string_view speaker, std::string_view words) {
    // The tail leaves the side of the box that faces its tip; its base reaches into the box.
    const bool vertical = tailY > y + h || tailY < y;
    const double baseX =
        vertical ? std::clamp(tailX, x + 40, x + w - 40) : (tailX > x + w ? x + w - 20 : x + 20);
    const double baseY =
        vertical ? (tailY > y + h ? y + h - 20 : y + 20) : std::clamp(tailY, y + 30, y + h - 30);
    const double spreadX = vertical ? 18 : 0;
    const double spreadY = vertical ? 0 : 18;
    drawBubble(
        cr, [&] { roundedRect(cr, x, y, w, h, 20); },
        [&] {
            cairo_move_to(cr, baseX - spreadX, baseY - spreadY);
            cairo_line_to(cr, tailX, tailY);
            cairo_line_to(cr, baseX + spreadX, baseY + spreadY);
            cairo_close_path(cr);
        },
        hex(0xffffff), 6);
    drawText(cr, speaker, x + 20, y + 30, {18, hex(0x4a5a70), true});
    const TextStyle style{26, hex(0x1b2432), true};
    const auto lines = wrapLines(cr, words, style, w - 40);
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(cr, lines[i], x + 20, y + 66 + 32 * i, style);
}

void drawBubble(cairo_t* cr, const std::function<void()>& box, const std::function<void()>& tail, Colour fill,
                double outline) {
    // Stroke both parts wide, then fill each over it: the outline shows only around the outside.
    box();
    tail();
    cairo_set_line_width(cr, outline);
    setColour(cr, hex(0x1b2432));
    cairo_stroke(cr);
    setColour(cr, fill);
    box();
    cairo_fill(cr);
    tail();
    cairo_fill(cr);
}

} // namespace assets::draw
