#include "challenge/DebriefDrawing.h"

#include "challenge/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace {

constexpr size_t kListedErrors = 5;

std::string count(int n, const char* one, const char* several) {
    return std::to_string(n) + " " + (n == 1 ? one : several);
}

} // namespace

void DebriefDrawing::clear(engine::Runtime& runtime) {
    marks_.clear(runtime);
}

void DebriefDrawing::draw(engine::Runtime& runtime, const DebriefPieces& pieces, const std::string& airport,
                          const DebriefRecorder::Debrief& debrief) {
    clear(runtime);
    if (!pieces.picture || !pieces.clearedSwatch || !pieces.pathSwatch || !pieces.routeSwatch ||
        !pieces.taxiErrorSwatch || !pieces.incursionSwatch)
        return;
    runtime_ = &runtime;
    pieces_ = &pieces;
    airport_ = airport;
    drawCleared(debrief.cleared);
    drawPath(debrief.path);
    // errors drawn last, over the route's marks where they meet
    const std::pair<const char*, const engine::Image*> kinds[] = {{"route", pieces.routeSwatch},
                                                                  {"taxiError", pieces.taxiErrorSwatch},
                                                                  {"incursion", pieces.incursionSwatch}};
    for (const auto& [kind, swatch] : kinds)
        for (const DebriefRecorder::Event& e : debrief.events)
            if (engine::Vec2 at; e.kind == kind && mapPixel(e.at, at))
                place(*swatch, at, {pieces.markSize, pieces.markSize});
    runtime_ = nullptr;
    pieces_ = nullptr;
}

// A band along each line, turned to it on the map.
void DebriefDrawing::drawCleared(const std::vector<std::array<engine::Vec2, 2>>& lines) {
    for (const auto& [from, to] : lines) {
        engine::Vec2 a, b;
        if (!mapPixel(from, a) || !mapPixel(to, b))
            continue;
        const engine::Vec2 d = b - a;
        const float width = pieces_->clearedWidth;
        engine::GameObject& band =
            place(*pieces_->clearedSwatch, (a + b) * 0.5f, {glm::length(d) + width, width});
        band.transform().setLocalRotation(engine::quatFromEuler({0, 0, glm::degrees(std::atan2(d.y, d.x))}));
    }
}

bool DebriefDrawing::mapPixel(engine::Vec2 world, engine::Vec2& at) const {
    engine::Vec2 small;
    return GameManager::markerPositions(airport_, world.x, world.y, small, at);
}

// A dot every `dotSpacing` map pixels along the path, the first at its start.
void DebriefDrawing::drawPath(const std::vector<engine::Vec2>& path) {
    std::vector<engine::Vec2> onMap;
    for (const engine::Vec2& p : path)
        if (engine::Vec2 at; mapPixel(p, at))
            onMap.push_back(at);
    if (onMap.empty())
        return;
    const engine::Vec2 dot(pieces_->dotSize, pieces_->dotSize);
    place(*pieces_->pathSwatch, onMap.front(), dot);
    const float spacing = std::max(1.0f, pieces_->dotSpacing);
    float travelled = 0, nextDot = spacing;
    for (size_t i = 1; i < onMap.size(); ++i) {
        const engine::Vec2 a = onMap[i - 1], b = onMap[i];
        const float length = glm::length(b - a);
        for (; travelled + length >= nextDot; nextDot += spacing)
            place(*pieces_->pathSwatch, a + (b - a) * ((nextDot - travelled) / length), dot);
        travelled += length;
    }
}

// A copy of `swatch` at map pixel `at` of the picture (from its top left, as the marker's).
engine::GameObject& DebriefDrawing::place(const engine::Image& swatch, engine::Vec2 at, engine::Vec2 size) {
    return marks_.place(*runtime_, swatch, pieces_->picture->gameObject(), {0, 1}, at, size);
}

std::string DebriefDrawing::verdictWords(const DebriefRecorder::Debrief& debrief,
                                         const std::function<std::string(const std::string&)>& zoneName) {
    std::string words = "Challenge " + std::to_string(debrief.level) + "\n";
    if (debrief.taxiErrors == 0 && debrief.incursions == 0)
        return words + "Clean: no errors";
    words += count(debrief.taxiErrors, "taxi error", "taxi errors") + "\n" +
             count(debrief.incursions, "runway incursion", "runway incursions") + "\n";
    // one line a zone gone wrong, in order; the same zone again at once is counted on its line
    std::vector<std::pair<std::string, int>> lines;
    for (const DebriefRecorder::Event& e : debrief.events) {
        if (e.kind == "route")
            continue;
        std::string line = (e.kind == "incursion" ? "Incursion: " : "Taxi error: ") + zoneName(e.zone);
        if (!lines.empty() && lines.back().first == line)
            ++lines.back().second;
        else
            lines.emplace_back(std::move(line), 1);
    }
    for (size_t i = 0; i < lines.size() && i < kListedErrors; ++i)
        words += "\n" + lines[i].first +
                 (lines[i].second > 1 ? " (" + std::to_string(lines[i].second) + "x)" : "");
    if (lines.size() > kListedErrors)
        words += "\n+ " + std::to_string(lines.size() - kListedErrors) + " more";
    return words;
}
