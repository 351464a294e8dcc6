#include "challenge/DebriefMap.h"

#include "challenge/GameManager.h"
#include "control/CameraControl.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "routes/DetectionManager.h"
#include "routes/DetectionZone.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <tuple>

namespace {

constexpr const char* kWho = "DebriefMap";
constexpr float kParkedY = 3000; // above the screen
constexpr size_t kListedErrors = 5;

void moveTo(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 position) {
    if (rect)
        rect->anchoredPosition = position;
}

std::string count(int n, const char* one, const char* several) {
    return std::to_string(n) + " " + (n == 1 ? one : several);
}

} // namespace

void DebriefMap::start() {
    game = componentOf<GameManager>(gameObject(), kWho);
    recorder = componentOf<DebriefRecorder>(gameObject(), kWho);
    for (auto [ref, shown, name] :
         {std::tuple{&button, &buttonShown_, "button"}, {&panel, &panelShown_, "panel"}})
        if (requireField(*ref, kWho, name))
            *shown = (*ref)->anchoredPosition;
    for (auto [ref, name] : {std::pair{&largeMap, "largeMap"},
                             {&picture, "picture"},
                             {&clearedSwatch, "clearedSwatch"},
                             {&pathSwatch, "pathSwatch"},
                             {&routeSwatch, "routeSwatch"},
                             {&taxiErrorSwatch, "taxiErrorSwatch"},
                             {&incursionSwatch, "incursionSwatch"}})
        requireField(*ref, kWho, name);
    requireField(summary, kWho, "summary");
    offer(false);
    moveTo(panel, {panelShown_.x, kParkedY});
    // the debrief's map is the large map's picture where the large map shows it, so that the
    // marker formula's map pixels are the same on both
    auto* from = largeMap ? largeMap->gameObject().getComponent<engine::RectTransform>() : nullptr;
    auto* to = picture ? picture->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (from && to) {
        picture->sprite = largeMap->sprite;
        picture->color = largeMap->color;
        to->anchoredPosition = from->anchoredPosition;
        to->sizeDelta = from->sizeDelta;
        picture->transform().setLocalScale(largeMap->transform().localScale());
    }
}

void DebriefMap::lateUpdate() {
    if (!game || !recorder)
        return;
    const int finished = recorder->lastFinished().level;
    if (finished != 0 && finished != level_) {
        level_ = finished;
        offer(true);
        return;
    }
    // withdrawn once the aircraft moves in a later challenge
    const bool movedOn = game->gameLevel != level_ && game->wasd_movement && game->wasd_movement->hidePlane;
    if (offered_ && !open_ && movedOn)
        offer(false);
}

void DebriefMap::offer(bool on) {
    offered_ = on;
    moveTo(button, on ? buttonShown_ : engine::Vec2(buttonShown_.x, kParkedY));
}

void DebriefMap::open() {
    if (!offered_ || open_ || !recorder)
        return;
    draw(recorder->lastFinished());
    moveTo(panel, panelShown_);
    runtime().setPaused(true);
    open_ = true;
    engine::log().info("Debrief of challenge " + std::to_string(level_) + " opened");
}

void DebriefMap::close() {
    if (!open_)
        return;
    moveTo(panel, {panelShown_.x, kParkedY});
    clearMarks();
    runtime().setPaused(false);
    open_ = false;
}

void DebriefMap::clearMarks() {
    for (auto& mark : marks_)
        if (mark)
            runtime().destroy(*mark);
    marks_.clear();
}

void DebriefMap::draw(const DebriefRecorder::Debrief& debrief) {
    clearMarks();
    if (summary)
        summary->text = verdictWords(debrief);
    if (!picture || !clearedSwatch || !pathSwatch || !routeSwatch || !taxiErrorSwatch || !incursionSwatch)
        return;
    drawCleared(debrief.cleared);
    drawPath(debrief.path);
    // errors drawn last, over the route's marks where they meet
    const std::pair<const char*, const engine::Image*> kinds[] = {{"route", routeSwatch.get()},
                                                                  {"taxiError", taxiErrorSwatch.get()},
                                                                  {"incursion", incursionSwatch.get()}};
    for (const auto& [kind, swatch] : kinds)
        for (const DebriefRecorder::Event& e : debrief.events)
            if (engine::Vec2 at; e.kind == kind && mapPixel(e.at, at))
                place(*swatch, at, {markSize, markSize});
}

// A band along each line, turned to it on the map.
void DebriefMap::drawCleared(const std::vector<std::array<engine::Vec2, 2>>& lines) {
    for (const auto& [from, to] : lines) {
        engine::Vec2 a, b;
        if (!mapPixel(from, a) || !mapPixel(to, b))
            continue;
        const engine::Vec2 d = b - a;
        engine::GameObject& band =
            place(*clearedSwatch, (a + b) * 0.5f, {glm::length(d) + clearedWidth, clearedWidth});
        band.transform().setLocalRotation(engine::quatFromEuler({0, 0, glm::degrees(std::atan2(d.y, d.x))}));
    }
}

bool DebriefMap::mapPixel(engine::Vec2 world, engine::Vec2& at) const {
    engine::Vec2 small;
    return GameManager::markerPositions(game->airport, world.x, world.y, small, at);
}

// A dot every `dotSpacing` map pixels along the path, the first at its start.
void DebriefMap::drawPath(const std::vector<engine::Vec2>& path) {
    std::vector<engine::Vec2> onMap;
    for (const engine::Vec2& p : path)
        if (engine::Vec2 at; mapPixel(p, at))
            onMap.push_back(at);
    if (onMap.empty())
        return;
    place(*pathSwatch, onMap.front(), {dotSize, dotSize});
    const float spacing = std::max(1.0f, dotSpacing);
    float travelled = 0, nextDot = spacing;
    for (size_t i = 1; i < onMap.size(); ++i) {
        const engine::Vec2 a = onMap[i - 1], b = onMap[i];
        const float length = glm::length(b - a);
        for (; travelled + length >= nextDot; nextDot += spacing)
            place(*pathSwatch, a + (b - a) * ((nextDot - travelled) / length), {dotSize, dotSize});
        travelled += length;
    }
}

// A copy of `swatch` at map pixel `at` of the picture (from its top left, as the marker's).
engine::GameObject& DebriefMap::place(const engine::Image& swatch, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& mark = runtime().instantiate(swatch.gameObject(), &picture->gameObject());
    auto* rect = mark.getComponent<engine::RectTransform>();
    if (!rect)
        rect = &mark.addComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    mark.transform().setLocalScale({1, 1, 1});
    mark.transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    marks_.push_back(&mark);
    return mark;
}

std::string DebriefMap::verdictWords(const DebriefRecorder::Debrief& debrief) const {
    std::string words = "Challenge " + std::to_string(debrief.level) + "\n";
    if (debrief.taxiErrors == 0 && debrief.incursions == 0)
        return words + "Clean: no errors";
    words += count(debrief.taxiErrors, "taxi error", "taxi errors") + "\n" +
             count(debrief.incursions, "runway incursion", "runway incursions") + "\n";
    // one line a zone gone wrong, in order; the same zone again at once is counted on its line
    const auto* zones = game && game->detectionManager ? &game->detectionManager->registeredZones() : nullptr;
    std::vector<std::pair<std::string, int>> lines;
    for (const DebriefRecorder::Event& e : debrief.events) {
        if (e.kind == "route")
            continue;
        std::string name = e.zone;
        if (zones)
            if (auto it = zones->find(e.zone); it != zones->end() && it->second)
                name = it->second->name;
        std::string line = (e.kind == "incursion" ? "Incursion: " : "Taxi error: ") + name;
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
