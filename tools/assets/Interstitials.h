// The seven teaching pictures of the interstitial panel shown between assignments, in the order
// the panel cycles through them: holding position markings, the runway holding position sign,
// location and direction signs, a hot spot, reading back a hold-short, crossing a runway only when
// cleared, and the lights at holding positions.
#pragma once

#include <array>
#include <cairo.h>
#include <string_view>

namespace assets {

// Bump when an interstitial picture changes: all seven are remade.
inline constexpr std::string_view interstitialDrawingVersion = "2";
inline constexpr int interstitialWidth = 960;
inline constexpr int interstitialHeight = 540;

struct Interstitial {
    std::string_view title;
    std::string_view lesson; // one or two lines under the title
    void (*drawScene)(cairo_t* cr);
};

extern const std::array<Interstitial, 7> interstitials;

// Draws picture index (0 to 6) filling an interstitialWidth x interstitialHeight canvas.
void drawInterstitial(cairo_t* cr, size_t index);

} // namespace assets
