// The supervisor's faces: seven characters, each in the nine moods the supervisor panel shows.
// The panel finds a face by the path "faces/" + mood word + character number (1 to 7).
#pragma once

#include <array>
#include <cairo.h>
#include <string_view>

namespace assets {

// Bump when the face drawing changes: all faces are remade.
inline constexpr std::string_view faceDrawingVersion = "2";
inline constexpr int faceSize = 256;

// In the order of the game's supervisor moods; the word is the one in the face names.
inline constexpr std::array<std::string_view, 9> moodWords = {
    "angry", "furious", "happy", "neutral", "pleasant", "pleased", "shocked", "terrified", "veryhappy"};

// In the order of the supervisor choice; character number = index + 1.
inline constexpr std::array<std::string_view, 7> supervisorNames = {"Kesbo",   "Alvane", "Rinna", "Bodrel",
                                                                    "Feswick", "Osselt", "Pruma"};

// Draws a round portrait filling a faceSize square, transparent outside the circle.
// supervisor and mood are indices into the tables above.
void drawFace(cairo_t* cr, size_t supervisor, size_t mood);

} // namespace assets
