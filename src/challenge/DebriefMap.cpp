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

#include <tuple>

namespace {

constexpr const char* kWho = "DebriefMap";
constexpr float kParkedY = 3000; // above the screen

void moveTo(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 position) {
    if (rect)
        rect->anchoredPosition = position;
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
    drawing_.clear(runtime());
    runtime().setPaused(false);
    open_ = false;
}

void DebriefMap::draw(const DebriefRecorder::Debrief& debrief) {
    if (summary)
        summary->text = DebriefDrawing::verdictWords(debrief, [this](const std::string& zone) {
            const auto* zones =
                game && game->detectionManager ? &game->detectionManager->registeredZones() : nullptr;
            if (zones)
                if (auto it = zones->find(zone); it != zones->end() && it->second)
                    return it->second->name;
            return zone;
        });
    const DebriefPieces pieces{picture.get(),
                               clearedSwatch.get(),
                               pathSwatch.get(),
                               routeSwatch.get(),
                               taxiErrorSwatch.get(),
                               incursionSwatch.get(),
                               clearedWidth,
                               dotSpacing,
                               dotSize,
                               markSize};
    drawing_.draw(runtime(), pieces, game ? game->airport : std::string(), debrief);
}
