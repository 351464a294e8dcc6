#include "SignAtlases.h"

#include "DrawAirfield.h"
#include "DrawCanvas.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace assets {
namespace {

constexpr std::string_view kSignDrawingVersion = "4";

// A sign's material scales the texture to one entry and offsets it by minus the entry's row, so
// with repeating textures entry 0 shows the bottom row and entry k the k-th row from the top.
int rowFromTop(int row, int rows) {
    return (row + rows - 1) % rows;
}

const draw::Colour kSignBackground = draw::hex(0x1c2430);

constexpr std::array<std::string_view, 12> kLargeTexts = {
    "Baggage claim", "Passport control", "Exit",    "Toilets",  "Gates",         "Central area",
    "Parking",       "Services",         "Tickets", "Check-in", "Travel agency", "Trains and buses"};

constexpr std::array<std::string_view, 32> kSmallSymbols = {
    "A",         "B",         "C",       "D",          "E",    "F",        "G",      "H",
    "I",         "J",         "i",       "Lockers",    "Lost", "Tickets",  "Shop",   "ATM",
    "Bags",      "Passports", "Smoking", "No smoking", "Lift", "Waiting",  "Stairs", "Baby",
    "Escalator", "Post",      "Phone",   "WC",         "Rest", "No entry", "Coffee", "Bar"};

void drawLargeAtlas(cairo_t* cr, int width, int height, int first) {
    const double rowHeight = height / 6.0;
    draw::setColour(cr, kSignBackground);
    cairo_paint(cr);
    for (int entry = 0; entry < 6; ++entry) {
        const double y = rowFromTop(entry, 6) * rowHeight;
        const std::string_view text = kLargeTexts[static_cast<size_t>(first + entry)];
        draw::TextStyle style{rowHeight * 0.45, {1, 1, 1, 1}, true};
        style.size *= std::min(1.0, width * 0.9 / draw::textWidth(cr, text, style)); // long ones fit
        draw::drawTextCentred(cr, text, width / 2.0, y + rowHeight / 2, style);
    }
}

// The arrows of the large signs, one square row each, in the order of the arrow types: up, up and
// right, right, left, up and left, none. Angles as drawArrow takes them (0 right, clockwise).
constexpr std::array<double, 5> kArrowAngles = {-draw::pi / 2, -draw::pi / 4, 0, draw::pi, -draw::pi * 3 / 4};

void drawArrowAtlas(cairo_t* cr, int cell) {
    draw::setColour(cr, kSignBackground);
    cairo_paint(cr);
    for (size_t entry = 0; entry < kArrowAngles.size(); ++entry) {
        const double y = rowFromTop(static_cast<int>(entry), 6) * cell;
        draw::drawArrow(cr, cell / 2.0, y + cell / 2.0, cell * 0.7, kArrowAngles[entry], {1, 1, 1, 1});
    }
}

void drawSmallAtlas(cairo_t* cr, int size, int first) {
    const double cell = size / 4.0;
    draw::setColour(cr, kSignBackground);
    cairo_paint(cr);
    for (int entry = 0; entry < 16; ++entry) {
        const double x = (entry % 4) * cell;
        const double y = rowFromTop(entry / 4, 4) * cell;
        draw::roundedRect(cr, x + cell * 0.08, y + cell * 0.08, cell * 0.84, cell * 0.84, cell * 0.12);
        draw::setColour(cr, draw::hex(0xf2c230));
        cairo_fill(cr);
        const std::string_view symbol = kSmallSymbols[static_cast<size_t>(first + entry)];
        // one letter large; words as large as still fits the cell
        const double fit = cell * 1.45 / static_cast<double>(symbol.size());
        draw::TextStyle style{std::min(cell * 0.55, std::min(fit, cell * 0.2)), draw::hex(0x111111), true};
        if (symbol.size() == 1)
            style.size = cell * 0.55;
        draw::drawTextCentred(cr, symbol, x + cell / 2, y + cell / 2, style);
    }
}

AssetJob atlasJob(std::string output, int width, int height, std::function<void(cairo_t*)> drawAtlas) {
    std::string key = "sign atlas " + output + " " + std::to_string(width) + "x" + std::to_string(height) +
                      " drawing " + std::string(draw::drawingVersion) + " signs " +
                      std::string(kSignDrawingVersion);
    auto make = [width, height, drawAtlas = std::move(drawAtlas)](const std::filesystem::path& path) {
        draw::Canvas canvas(width, height);
        drawAtlas(canvas.cr());
        canvas.writePng(path);
    };
    return {std::move(output), std::move(key), std::move(make)};
}

} // namespace

void addSignAtlasJobs(std::vector<AssetJob>& jobs) {
    for (int atlas = 0; atlas < 2; ++atlas) {
        // rows as wide for their height as the middle of a large sign (5.2 x 1.4)
        jobs.push_back(atlasJob("signs/large-" + std::to_string(atlas + 1) + ".png", 512, 828,
                                [atlas](cairo_t* cr) { drawLargeAtlas(cr, 512, 828, atlas * 6); }));
        jobs.push_back(atlasJob("signs/small-" + std::to_string(atlas + 1) + ".png", 512, 512,
                                [atlas](cairo_t* cr) { drawSmallAtlas(cr, 512, atlas * 16); }));
    }
    jobs.push_back(atlasJob("signs/arrows.png", 128, 768, [](cairo_t* cr) { drawArrowAtlas(cr, 128); }));
}

} // namespace assets
