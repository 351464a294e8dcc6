// Small helpers over cairo shared by every picture the asset tool draws: a canvas that owns its
// surface and writes a PNG, colours, common paths and the toy text API with DejaVu Sans.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assets::draw {

// Bump when a helper here changes how pictures look: every picture is remade.
inline constexpr std::string_view drawingVersion = "2";

inline constexpr double pi = 3.14159265358979323846;

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Colour hex(std::uint32_t rgb, double alpha = 1);
// Linear blend, t = 0 gives a, t = 1 gives b.
Colour mix(Colour a, Colour b, double t);
// factor < 1 darkens, > 1 lightens towards white.
Colour shade(Colour c, double factor);
Colour withAlpha(Colour c, double alpha);

// An ARGB image surface with its drawing context; transparent when made.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Throws std::runtime_error naming the path when drawing or writing failed.
    void writePng(const std::filesystem::path& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path, then strokes it; the path is consumed.
void fillAndStroke(cairo_t* cr, Colour fill, Colour line, double lineWidth);
// Fills the current path with a vertical gradient from y0 (top) to y1 (bottom); the path is consumed.
void fillVertical(cairo_t* cr, double y0, Colour top, double y1, Colour bottom);
// A soft round light: bright core fading to transparent at radius.
void glow(cairo_t* cr, double cx, double cy, double radius, Colour c);
// A straight line with round caps.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour c);

enum class Align { left, centre, right };

struct TextStyle {
    double size = 20;
    Colour colour{1, 1, 1, 1};
    bool bold = false;
};

void selectFont(cairo_t* cr, const TextStyle& style);
double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);
// Draws one line with its baseline at y; x is the left edge, centre or right edge by align.
void drawText(cairo_t* cr, std::string_view text, double x, double y, const TextStyle& style,
              Align align = Align::left);
// Draws text centred on (cx, cy) both ways, using the ink extents.
void drawTextCentred(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);
// Breaks text at blanks so that each line fits maxWidth.
std::vector<std::string> wrapLines(cairo_t* cr, std::string_view text, const TextStyle& style,
                                   double maxWidth);

} // namespace assets::draw
