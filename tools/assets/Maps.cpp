#include "Maps.h"

#include "DrawAirfield.h"
#include "DrawCanvas.h"
#include "airport/AirportLayout.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assets {

namespace {

using engine::Vec2;

struct Style {
    double minTaxiway, minRunway; // narrowest a line is drawn, pixels
    double label, designator;     // text sizes, pixels
    double holdLine;
    bool centreLines;
};

Style styleOf(MapSize size) {
    return size == MapSize::small ? Style{16, 22, 66, 40, 7, false} : Style{7, 11, 30, 22, 4, true};
}

const draw::Colour grass = draw::hex(0x5b8a3a);
const draw::Colour grassEdge = draw::hex(0x3e6428);
const draw::Colour apron = draw::hex(0x8d9094);
const draw::Colour taxiway = draw::hex(0x777a80);
const draw::Colour white = draw::hex(0xf2f2ee);
const draw::Colour road = draw::hex(0x55585c);
const draw::Colour roof = draw::hex(0xb9b2a6);
const draw::Colour roofEdge = draw::hex(0x5e574c);

// World (x, z) to picture pixels, y down: the inverse of the marker formula.
struct Projection {
    airport::MapTransform t;
    Vec2 operator()(Vec2 world) const {
        return {(world.x - t.origin.x) / t.unitsPerPixel.x, -(world.y - t.origin.y) / t.unitsPerPixel.y};
    }
    double scale() const { return 1.0 / std::abs(t.unitsPerPixel.x); }
};

void polyline(cairo_t* cr, const Projection& project, const std::vector<Vec2>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = project(points[i]);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
}

void stroke(cairo_t* cr, double width, draw::Colour c) {
    draw::setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A location-sign style label: yellow letters in a black box with a yellow frame.
void label(cairo_t* cr, const std::string& text, Vec2 at, double size) {
    const draw::TextStyle style{size, draw::markingYellow, true};
    const double w = draw::textWidth(cr, text, style) + size * 0.5, h = size * 1.15;
    draw::roundedRect(cr, at.x - w / 2, at.y - h / 2, w, h, size * 0.12);
    draw::fillAndStroke(cr, draw::signBlack, draw::markingYellow, std::max(1.5, size * 0.06));
    draw::drawTextCentred(cr, text, at.x, at.y, style);
}

void drawRunway(cairo_t* cr, const Projection& project, const airport::LayoutRunway& rw, const Style& style) {
    const Vec2 a = project(rw.ends[0]), b = project(rw.ends[1]);
    const double width = std::max(style.minRunway, rw.width * project.scale());
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    draw::setColour(cr, white);
    cairo_set_line_width(cr, width + std::max(2.0, width * 0.12));
    cairo_stroke_preserve(cr);
    draw::setColour(cr, draw::runwayAsphalt);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    const Vec2 along = glm::normalize(b - a);
    const double length = glm::length(b - a);
    // centre dashes, then each designator at its end, read from that end's approach
    const double dash = std::max(6.0, width * 0.9);
    for (double s = width * 2.2; s + dash < length - width * 2.2; s += dash * 2)
        draw::line(cr, a.x + along.x * s, a.y + along.y * s, a.x + along.x * (s + dash),
                   a.y + along.y * (s + dash), std::max(1.5, width * 0.08), white);
    for (int end = 0; end < 2; ++end) {
        const Vec2 from = end == 0 ? a : b;
        const Vec2 inwards = end == 0 ? along : -along;
        const Vec2 at = from + inwards * static_cast<float>(width * 1.1);
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y);
        cairo_rotate(cr, std::atan2(inwards.y, inwards.x) + draw::pi / 2); // letters' tops point inwards
        draw::drawTextCentred(cr, rw.designators[static_cast<size_t>(end)], 0, 0,
                              {std::min(style.designator, width * 0.95), white, true});
        cairo_restore(cr);
    }
}

void drawHold(cairo_t* cr, const Projection& project, const airport::LayoutHoldShort& h, const Style& style) {
    const Vec2 across = airport::rightOf(airport::headingDirection(h.heading));
    const Vec2 half = across * (h.width * 0.5f + 2);
    const Vec2 a = project(h.at - half), b = project(h.at + half);
    draw::line(cr, a.x, a.y, b.x, b.y, style.holdLine, draw::markingYellow);
}

// The corners of a box on the ground, in picture pixels.
void boxPath(cairo_t* cr, const Projection& project, const airport::LayoutBox& box) {
    const Vec2 along = airport::headingDirection(box.heading) * (box.length / 2);
    const Vec2 across = airport::rightOf(airport::headingDirection(box.heading)) * (box.width / 2);
    polyline(cr, project,
             {box.centre + along + across, box.centre + along - across, box.centre - along - across,
              box.centre - along + across});
    cairo_close_path(cr);
}

// Buildings as their roofs seen from above, a terminal's jet bridges reaching out from its front, the
// tower as a round cab.
void drawBuilding(cairo_t* cr, const Projection& project, const airport::LayoutBuilding& b) {
    if (b.kind == airport::BuildingKind::Tower) {
        const Vec2 c = project(b.at);
        cairo_arc(cr, c.x, c.y, std::max(3.0, b.size.x * 0.5 * project.scale()), 0, 2 * draw::pi);
        draw::fillAndStroke(cr, roof, roofEdge, 1.5);
        return;
    }
    const Vec2 front = airport::headingDirection(b.heading);
    const Vec2 side = airport::rightOf(front);
    for (int k = 0; k < b.gates; ++k) {
        const Vec2 foot = b.at + front * (b.size.y / 2) + side * (b.size.x * ((k + 0.5f) / b.gates - 0.5f));
        const Vec2 p = project(foot), q = project(foot + front * airport::kGateReach);
        draw::line(cr, p.x, p.y, q.x, q.y, std::max(2.0, 3 * project.scale()), roofEdge);
    }
    boxPath(cr, project, {b.at, b.size.y, b.size.x, b.heading});
    draw::fillAndStroke(cr, roof, roofEdge, 1.5);
}

} // namespace

void drawAirportMap(cairo_t* cr, const airport::AirportLayout& layout, const airport::MapTransform& transform,
                    MapSize size) {
    const Style style = styleOf(size);
    const Projection project{transform};
    draw::roundedRect(cr, 2, 2, mapWidth - 4, mapHeight - 4, 24);
    draw::fillAndStroke(cr, grass, grassEdge, 4);

    for (const auto& a : layout.aprons) {
        polyline(cr, project, a.outline);
        cairo_close_path(cr);
        draw::setColour(cr, apron);
        cairo_fill(cr);
    }
    for (const auto& r : layout.serviceRoads) {
        polyline(cr, project, r.centreline);
        stroke(cr, std::max(2.0, r.width * project.scale()), road);
    }
    for (const auto& t : layout.taxiways) {
        polyline(cr, project, t.centreline);
        stroke(cr, std::max(style.minTaxiway, t.width * project.scale()), taxiway);
    }
    if (style.centreLines)
        for (const auto& t : layout.taxiways) {
            polyline(cr, project, t.centreline);
            stroke(cr, 1.5, draw::markingYellow);
        }
    for (const auto& b : layout.buildings)
        drawBuilding(cr, project, b);
    for (const auto& a : layout.parkedAircraft) {
        const Vec2 c = project(a.at);
        const double length = airport::footprint(a).length * project.scale();
        draw::drawAircraftTopView(cr, c.x, c.y, std::max(8.0, length), glm::radians(a.heading), white);
    }
    for (const auto& rw : layout.runways)
        drawRunway(cr, project, rw, style);
    for (const auto& h : layout.holdShortLines)
        drawHold(cr, project, h, style);

    // one label per taxiway name, on the middle of its longest stretch
    std::map<std::string, std::pair<double, Vec2>> places;
    for (const auto& t : layout.taxiways) {
        const std::string name = airport::taxiwayDesignator(t.name);
        if (name.empty())
            continue;
        for (size_t k = 0; k + 1 < t.centreline.size(); ++k) {
            const Vec2 a = project(t.centreline[k]), b = project(t.centreline[k + 1]);
            const double length = glm::length(b - a);
            auto& best = places[name];
            if (length > best.first)
                best = {length, (a + b) * 0.5f};
        }
    }
    for (const auto& [name, place] : places)
        label(cr, name, place.second, style.label * 0.5);

    // north arrow in the top right corner
    const double n = style.label * 0.6;
    draw::drawArrow(cr, mapWidth - n * 1.2, n * 2.2, n * 1.6, -draw::pi / 2, white);
    draw::drawTextCentred(cr, "N", mapWidth - n * 1.2, n * 0.8, {n, white, true});
}

void addMapJobs(std::vector<AssetJob>& jobs, const ToolOptions& options) {
    const std::filesystem::path folder = options.contentDir / "airports";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto layout = airport::parseAirportLayout(text.str(), entry.path().string(), error);
        if (!layout)
            throw std::runtime_error(error);
        for (MapSize size : {MapSize::small, MapSize::large}) {
            const bool small = size == MapSize::small;
            const std::string output = "maps/" + layout->airport + (small ? "-small" : "-large") + ".png";
            // the layout's text is part of the key: a changed layout remakes its maps
            const std::string key = "map " + output + " drawing " + std::string(draw::drawingVersion) +
                                    " airfield " + std::string(draw::airfieldDrawingVersion) + " maps " +
                                    std::string(mapDrawingVersion) + " layout " + text.str();
            auto make = [layout = *layout, size, small](const std::filesystem::path& path) {
                draw::Canvas canvas(mapWidth, mapHeight);
                drawAirportMap(canvas.cr(), layout, small ? layout.smallMap : layout.largeMap, size);
                canvas.writePng(path);
            };
            jobs.push_back({output, key, std::move(make)});
        }
    }
}

} // namespace assets
