// The airport maps: the marker formula's transform puts the aircraft on its taxiway.
#include "Maps.h"

#include "DrawCanvas.h"
#include "airport/AirportLayout.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A runway along x and a taxiway north of it, in the CYYJ transform of the marker formula.
constexpr const char* kLayout = R"({"airport": "TEST",
  "map": {"small": {"origin": [-902, 677], "unitsPerPixel": [1.664, 1.696]},
          "large": {"origin": [-902, 677], "unitsPerPixel": [1.5, 1.696]}},
  "runways": [{"ends": [[-600, -400], [600, -400]], "designators": ["09", "27"], "width": 45}],
  "taxiways": [{"name": "Alpha", "width": 18, "centreline": [[-500, 200], [500, 200], [500, -400]]}],
  "holdShortLines": [{"at": [500, -360], "heading": 180, "width": 18}]})";

// Colour channels from 0 to 255, with alpha left out because the checks below compare colour only.
struct Pixel {
    int r, g, b;
};

// Reads one pixel straight from the canvas memory. Fractions in p are cut off, so (361.78, 281.25)
// reads column 361 of row 281, and p must lie inside the picture.
Pixel at(const assets::draw::Canvas& canvas, engine::Vec2 p) {
    cairo_surface_t* surface = cairo_get_target(canvas.cr());
    // Cairo may still hold back drawing, and the flush makes it reach memory before the data is
    // read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast and
    // the column offset, in whole pixels, after it.
    const auto* px =
        reinterpret_cast<const uint32_t*>(data + static_cast<int>(p.y) * stride) + static_cast<int>(p.x);
    return {static_cast<int>((*px >> 16) & 0xff), static_cast<int>((*px >> 8) & 0xff),
            static_cast<int>(*px & 0xff)};
}

// Green must lead both other channels by more than 20, so a neutral grey such as 120, 120, 120
// never counts as grass.
bool isGrass(Pixel p) {
    return p.g > p.r + 20 && p.g > p.b + 20;
}
bool isGrey(Pixel p) {
    return std::abs(p.r - p.g) < 25 && std::abs(p.g - p.b) < 25;
}
bool isYellow(Pixel p) {
    return p.r > 200 && p.g > 150 && p.b < 60;
}
// Asphalt, or the paint on it (the centre lines run exactly where the marker does).
bool isPavement(Pixel p) {
    return isGrey(p) || isYellow(p);
}

// Where the HUD puts the marker: the formula's pixels from the picture's top left corner, y up.
engine::Vec2 marker(const airport::MapTransform& t, engine::Vec2 world) {
    // On the small map the world point (-300, 200) gives (-300 + 902) / 1.664 = 361.78 across and
    // (200 - 677) / 1.696 = -281.25 up, which is 281.25 rows down.
    const engine::Vec2 anchored((world.x - t.origin.x) / t.unitsPerPixel.x,
                                (world.y - t.origin.y) / t.unitsPerPixel.y);
    return {anchored.x, -anchored.y}; // picture rows run down
}

// The grass check between runway and taxiway matters as much as the pavement checks: a picture
// paved all over would pass the others.
TEST(AirportMaps, TheMarkerFormulaLandsOnTheTaxiwayOnBothMaps) {
    std::string error;
    const auto layout = airport::parseAirportLayout(kLayout, "TEST.json", error);
    ASSERT_TRUE(layout) << error;
    // Both maps share an origin but not a horizontal scale, so world x -300 falls in column 361 of
    // the small map and column 401 of the large one. Mixing up the transforms would therefore move
    // the marker.
    for (auto size : {assets::MapSize::small, assets::MapSize::large}) {
        const auto& t = size == assets::MapSize::small ? layout->smallMap : layout->largeMap;
        assets::draw::Canvas canvas(assets::mapWidth, assets::mapHeight);
        assets::drawAirportMap(canvas.cr(), *layout, t, size);
        // The second point is 5 off the centre line, inside the half width of 9, and the third is
        // on the leg that turns down towards the runway.
        for (engine::Vec2 onTaxiway :
             {engine::Vec2(-300, 200), engine::Vec2(100, 205), engine::Vec2(500, -100)})
            EXPECT_TRUE(isPavement(at(canvas, marker(t, onTaxiway)))) << onTaxiway.x << "," << onTaxiway.y;
        EXPECT_TRUE(isPavement(at(canvas, marker(t, {0, -400})))) << "the runway";
        EXPECT_TRUE(isGrass(at(canvas, marker(t, {0, 0})))) << "grass between them";
        if (const char* dir = std::getenv("HOLDSHORT_MAP_PREVIEW")) // a picture to look at
            canvas.writePng(std::string(dir) +
                            (size == assets::MapSize::small ? "/small.png" : "/large.png"));
    }
}

// This layout has no runways or taxiways, so whatever is not grass at the tested points comes from
// the buildings, the aircraft or the road.
TEST(AirportMaps, ShowTheBuildingsParkedAircraftAndRoads) {
    std::string error;
    const auto layout = airport::parseAirportLayout(R"({"airport": "TEST",
      "map": {"small": {"origin": [-902, 677], "unitsPerPixel": [1.664, 1.696]}},
      "buildings": [{"kind": "hangar", "at": [0, 0], "heading": 90, "size": [100, 60, 16]},
                    {"kind": "tower", "at": [300, 300]}],
      "parkedAircraft": [{"type": "airliner", "at": [-300, 0], "heading": 0}],
      "serviceRoads": [{"name": "loop", "width": 8, "centreline": [[-400, -300], [400, -300]]}]})",
                                                    "TEST.json", error);
    ASSERT_TRUE(layout) << error;
    assets::draw::Canvas canvas(assets::mapWidth, assets::mapHeight);
    assets::drawAirportMap(canvas.cr(), *layout, layout->smallMap, assets::MapSize::small);
    const auto& t = layout->smallMap;
    // Turned to heading 90, the hangar reaches 30 either way along x and 50 along the other axis,
    // so (25, 45) is inside it. Drawn without the turn it would reach only 30 that way, and the
    // point would be grass.
    for (engine::Vec2 onIt : {engine::Vec2(0, 0), engine::Vec2(25, 45), engine::Vec2(300, 300),
                              engine::Vec2(-300, 0), engine::Vec2(0, -300)})
        EXPECT_FALSE(isGrass(at(canvas, marker(t, onIt)))) << onIt.x << "," << onIt.y;
    EXPECT_TRUE(isGrass(at(canvas, marker(t, {0, 60})))) << "the hangar is 60 deep along x, 100 wide along z";
    EXPECT_TRUE(isGrass(at(canvas, marker(t, {-300, 60})))) << "beyond the airliner's nose";
}

} // namespace
