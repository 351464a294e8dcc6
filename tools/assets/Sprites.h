// The game's user-interface pictures: title, splash, buttons, panels, joystick, spinner, icon,
// heading indicator, map marker, the supervisor's speech panel and the debrief map's marks.
#pragma once

#include <array>
#include <cairo.h>
#include <string_view>

namespace assets {

// Bump when a sprite changes: all sprites are remade.
inline constexpr std::string_view spriteDrawingVersion = "3";

struct Sprite {
    std::string_view output; // relative to the asset root, with extension
    int width;
    int height;
    void (*draw)(cairo_t* cr, double width, double height);
};

extern const std::array<Sprite, 17> sprites; // ui/ for the game, web/ for the page's icons

} // namespace assets
