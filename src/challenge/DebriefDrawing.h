// The picture of one finished challenge over an airport's large map, for the debrief map of the
// airport HUD and the logbook screen: the cleared route as a band along its zones, the taxied path
// as a row of dots and a mark where the aircraft entered each zone, each a copy of a legend
// swatch; and the verdict in words.
#pragma once

#include "challenge/DebriefRecorder.h"
#include "engine/ui/Marks.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Runtime;
} // namespace engine

struct DebriefPieces {
    engine::Image* picture = nullptr; // the map; the marks go on it
    engine::Image *clearedSwatch = nullptr, *pathSwatch = nullptr, *routeSwatch = nullptr,
                  *taxiErrorSwatch = nullptr, *incursionSwatch = nullptr;
    float clearedWidth = 18; // map pixels
    float dotSpacing = 22;   // map pixels between two dots of the path
    float dotSize = 14;
    float markSize = 40;
};

class DebriefDrawing {
public:
    // Draws `debrief` of `airport` (the map's airport) with `pieces`, in place of what was drawn.
    void draw(engine::Runtime& runtime, const DebriefPieces& pieces, const std::string& airport,
              const DebriefRecorder::Debrief& debrief);
    void clear(engine::Runtime& runtime);

    // "Challenge 3", then "Clean: no errors" or the counts and one line a zone gone wrong;
    // `zoneName` gives a zone's name for the player from its scene object name.
    static std::string verdictWords(const DebriefRecorder::Debrief& debrief,
                                    const std::function<std::string(const std::string&)>& zoneName);

private:
    void drawCleared(const std::vector<std::array<engine::Vec2, 2>>& lines);
    void drawPath(const std::vector<engine::Vec2>& path);
    bool mapPixel(engine::Vec2 world, engine::Vec2& at) const;
    engine::GameObject& place(const engine::Image& swatch, engine::Vec2 at, engine::Vec2 size);

    engine::Runtime* runtime_ = nullptr; // while drawing
    const DebriefPieces* pieces_ = nullptr;
    std::string airport_;
    engine::Marks marks_;
};
