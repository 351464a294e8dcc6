// One bay of each wall, drawn to be seen from a taxiing aircraft a hundred metres and more away:
// bold shapes, strong contrast between glass and wall, no fine detail that mipmaps would lose.
#include "BuildingPictures.h"

#include "DrawCanvas.h"

#include <string>

namespace assets {
namespace {

using namespace draw;

const Colour concrete = hex(0xc9c6bd);
const Colour frame = hex(0xe4e6e8);
const Colour glassTop = hex(0x7fa6c2);
const Colour glassBottom = hex(0x1f3a52);

void fillRect(cairo_t* cr, double x, double y, double w, double h, Colour c) {
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, c);
    cairo_fill(cr);
}

const Colour nightWall = hex(0x1b1d22);
const Colour litTop = hex(0xffe2a0);
const Colour litBottom = hex(0xd9a24e);

void glass(cairo_t* cr, double x, double y, double w, double h, bool lit = false) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, lit ? litTop : glassTop, y + h, lit ? litBottom : glassBottom);
}

// 12 m of a two-storey glass front: a fascia on top, two bands of tall panes, a plinth. After dark
// the halls behind the glass are lit.
void terminalFront(cairo_t* cr, double w, double h, bool night) {
    fillRect(cr, 0, 0, w, h, night ? nightWall : concrete);
    const double top = h * 0.14, floor = h * 0.55, bottom = h * 0.93;
    glass(cr, 0, top, w, floor - top, night);
    glass(cr, 0, floor + h * 0.05, w, bottom - floor - h * 0.05, night);
    if (night) // the offices upstairs are lit here and there only
        for (int i : {1, 3})
            fillRect(cr, i * w / 4, top, w / 4, floor - top, hex(0x161b24));
    fillRect(cr, 0, floor, w, h * 0.05, night ? nightWall : hex(0xa9a69e)); // the floor slab
    for (int i = 0; i <= 4; ++i)
        fillRect(cr, i * w / 4 - 3, top, 6, bottom - top, night ? nightWall : frame);
    // a pair of doors in the middle of the lower storey
    fillRect(cr, w * 0.36, h * 0.68, w * 0.28, bottom - h * 0.68, night ? hex(0xfff0c8) : hex(0x2a3440));
    fillRect(cr, w * 0.5 - 2, h * 0.68, 4, bottom - h * 0.68, night ? nightWall : frame);
}

void drawTerminalFront(cairo_t* cr, double w, double h) {
    terminalFront(cr, w, h, false);
}

void drawTerminalFrontNight(cairo_t* cr, double w, double h) {
    terminalFront(cr, w, h, true);
}

// One window of an office wall, 6 m by one storey; after dark the room behind it is lit.
void officeWindows(cairo_t* cr, double w, double h, bool night) {
    fillRect(cr, 0, 0, w, h, night ? nightWall : hex(0xd6d2c6));
    glass(cr, w * 0.15, h * 0.22, w * 0.7, h * 0.5, night);
    fillRect(cr, w * 0.5 - 2, h * 0.22, 4, h * 0.5, night ? nightWall : frame);
    fillRect(cr, w * 0.12, h * 0.72, w * 0.76, h * 0.06, night ? nightWall : hex(0x9a968b)); // sill
}

void drawOfficeWindows(cairo_t* cr, double w, double h) {
    officeWindows(cr, w, h, false);
}

void drawOfficeWindowsNight(cairo_t* cr, double w, double h) {
    officeWindows(cr, w, h, true);
}

// The whole front of a hangar: six door leaves on a track, one with a small door in it.
void drawHangarDoor(cairo_t* cr, double w, double h) {
    fillRect(cr, 0, 0, w, h, hex(0x8e9a9c));
    const int leaves = 6;
    for (int i = 0; i < leaves; ++i) {
        const double x = i * w / leaves;
        cairo_rectangle(cr, x + 3, 6, w / leaves - 6, h - 18);
        fillVertical(cr, 6, hex(0xc4ccc9), h - 12, hex(0x98a3a2));
        for (double y = 20; y < h - 16; y += 14)
            fillRect(cr, x + 3, y, w / leaves - 6, 3, hex(0x7d8887));
    }
    fillRect(cr, 0, h - 12, w, 12, hex(0x33383a));                       // the track
    fillRect(cr, w * 0.08, h * 0.58, w * 0.05, h * 0.36, hex(0x3b4a5a)); // a door for people
    fillRect(cr, 0, h * 0.1, w, h * 0.06, hex(0xd0a21e));                // a yellow warning band
}

// Vertical ribs of metal cladding, light grey: the material's colour tints it.
void drawCorrugated(cairo_t* cr, double w, double h) {
    const int ribs = 4;
    for (int i = 0; i < ribs; ++i) {
        cairo_pattern_t* p = cairo_pattern_create_linear(i * w / ribs, 0, (i + 1) * w / ribs, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.72, 0.72, 0.72);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.62, 0.62);
        cairo_rectangle(cr, i * w / ribs, 0, w / ribs, h);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// 10 m of a service building: a red roll-up door beside a window, which is lit after dark.
void serviceFront(cairo_t* cr, double w, double h, bool night) {
    fillRect(cr, 0, 0, w, h, night ? nightWall : hex(0xd9d4c8));
    cairo_rectangle(cr, w * 0.06, h * 0.22, w * 0.56, h * 0.78);
    fillVertical(cr, h * 0.22, night ? hex(0x4a1512) : hex(0xc8302a), h,
                 night ? hex(0x2a0c0a) : hex(0x8e1d19));
    for (double y = h * 0.26; y < h; y += h * 0.07)
        fillRect(cr, w * 0.06, y, w * 0.56, 2, night ? hex(0x1a0706) : hex(0x6e1512));
    glass(cr, w * 0.7, h * 0.3, w * 0.24, h * 0.32, night);
    fillRect(cr, 0, h * 0.1, w, h * 0.05, night ? nightWall : hex(0x4a4f57));
}

void drawServiceFront(cairo_t* cr, double w, double h) {
    serviceFront(cr, w, h, false);
}

void drawServiceFrontNight(cairo_t* cr, double w, double h) {
    serviceFront(cr, w, h, true);
}

// Eight gate numbers side by side: a material shows one by its texture offset (cell k at k / 8).
void drawGateNumbers(cairo_t* cr, double w, double h) {
    const double cell = w / 8;
    for (int i = 0; i < 8; ++i) {
        fillRect(cr, i * cell, 0, cell, h, hex(0x1d3b78));
        roundedRect(cr, i * cell + 6, 6, cell - 12, h - 12, 10);
        setColour(cr, hex(0xffffff));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        drawTextCentred(cr, std::to_string(i + 1), i * cell + cell / 2, h / 2,
                        {h * 0.62, hex(0xffffff), true});
    }
}

} // namespace

const std::array<Sprite, 9> buildingPictures = {{
    {"buildings/terminal-front.png", 256, 256, drawTerminalFront},
    {"buildings/terminal-front-night.png", 256, 256, drawTerminalFrontNight},
    {"buildings/office-windows.png", 128, 128, drawOfficeWindows},
    {"buildings/office-windows-night.png", 128, 128, drawOfficeWindowsNight},
    {"buildings/service-front-night.png", 256, 128, drawServiceFrontNight},
    {"buildings/hangar-door.png", 512, 256, drawHangarDoor},
    {"buildings/corrugated.png", 64, 64, drawCorrugated},
    {"buildings/service-front.png", 256, 128, drawServiceFront},
    {"buildings/gate-numbers.png", 1024, 128, drawGateNumbers},
}};

} // namespace assets
