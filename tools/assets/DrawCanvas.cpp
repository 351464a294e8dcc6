/*
 * Wraps cairo in short helpers for colours, paths, gradients and text that act on a cairo context
 * passed in. Canvas owns the context and its image surface; pictures are drawn through cr() and
 * then saved with writePng, which is where a drawing failure comes to light. The path helpers only
 * add to the current path, and the fill and stroke helpers use it up. Source colour, line width
 * and font stay set on the context after a call, so callers must set what they need.
 */
#include "DrawCanvas.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace assets::draw {

Colour hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour shade(Colour c, double factor) {
    if (factor <= 1)
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    // The part above 1 is the share of white: 1.35 blends 35% towards white, and 2 or more gives
    // pure white. White borrows the alpha of c, so the alpha does not change.
    return mix(c, {1, 1, 1, c.a}, std::min(1.0, factor - 1));
}

Colour withAlpha(Colour c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_)) {
    // Round caps and joins become the default for this context; line() relies on that for its
    // rounded ends.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::filesystem::path& path) const {
    // Cairo keeps an error on the context and ignores later drawing, so this one check covers the
    // whole picture.
    cairo_status_t status = cairo_status(cr_);
    if (status == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface_);
        status = cairo_surface_write_to_png(surface_, path.c_str());
    }
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write picture " + path.string() + ": " +
                                 cairo_status_to_string(status));
}

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Capping at half the shorter side keeps the corner arcs from crossing: a 26 by 6 box asked
    // for radius 4 gets 3.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    // Points are stored already transformed, so the ellipse keeps its shape while a later stroke
    // gets an even pen. Neither radius may be 0, since cairo then reports an invalid matrix.
    cairo_restore(cr);
}

void fillAndStroke(cairo_t* cr, Colour fill, Colour lineColour, double lineWidth) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, lineColour);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void fillVertical(cairo_t* cr, double y0, Colour top, double y1, Colour bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this one can go.
    cairo_pattern_destroy(gradient);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Colour c) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    const Colour core = shade(c, 1.6);
    cairo_pattern_add_color_stop_rgba(gradient, 0, core.r, core.g, core.b, c.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.25, c.r, c.g, c.b, c.a * 0.9);
    cairo_pattern_add_color_stop_rgba(gradient, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, gradient);
    cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    setColour(cr, c);
    cairo_stroke(cr);
}

void selectFont(cairo_t* cr, const TextStyle& style) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
}

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
    selectFont(cr, style);
    const std::string s(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    return extents.x_advance;
}

void drawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style, Align align) {
    // textWidth also selects the font for the drawing below, so the call is needed even for left
    // alignment.
    const double width = textWidth(cr, text, style);
    const double left = align == Align::left ? x : align == Align::centre ? x - width / 2 : x - width;
    const std::string s(text);
    setColour(cr, style.colour);
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, s.c_str());
    // Showing text leaves a current point behind; without this a following arc would be joined to
    // it by a line.
    cairo_new_path(cr);
}

void drawTextCentred(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style) {
    selectFont(cr, style);
    const std::string s(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    setColour(cr, style.colour);
    // The bearings are the offset from the text origin to the ink, so taking them away puts the
    // middle of the ink on the point.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing,
                  cy - extents.height / 2 - extents.y_bearing);
    cairo_show_text(cr, s.c_str());
    cairo_new_path(cr);
}

std::vector<std::string> wrapLines(cairo_t* cr, std::string_view text, const TextStyle& style,
                                   double maxWidth) {
    std::vector<std::string> lines;
    std::istringstream words{std::string(text)};
    std::string word;
    std::string current;
    while (words >> word) {
        const std::string candidate = current.empty() ? word : current + " " + word;
        // A word wider than maxWidth still gets a line of its own, because the limit is tested
        // only once the line has words. Runs of blanks and line breaks count as one blank, and
        // blank text gives no lines.
        if (!current.empty() && textWidth(cr, candidate, style) > maxWidth) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

} // namespace assets::draw
