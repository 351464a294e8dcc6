// The debrief map of the airport HUD. After every finish a button beside the supervisor's verdict
// offers it until the aircraft moves again; it shows the large map's picture with the challenge
// just finished drawn over it: the cleared route as a band along its zones, the taxied path as a
// row of dots and a mark where the aircraft entered each zone (the legend's colours: a zone of the
// route, a taxi error, a runway incursion), with the verdict in words and a way back. While it is
// open the game is paused, so whatever the challenge flow does next waits until it is closed and
// then runs as it would have, in game time.
#pragma once

#include "challenge/DebriefDrawing.h"
#include "challenge/DebriefRecorder.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

class GameManager;

class DebriefMap : public engine::Component {
public:
    engine::Ref<engine::RectTransform> button; // offers the debrief; shown where the scene puts it
    engine::Ref<engine::RectTransform> panel;  // the debrief itself; shown where the scene puts it
    engine::Ref<engine::Image> largeMap;       // the large map's picture, whose place and picture it takes
    engine::Ref<engine::Image> picture;        // the debrief's map; the dots and marks go on it
    engine::Ref<engine::Text> summary;         // the verdict in words
    // The legend's swatches: each dot and mark is a copy of one, sized for the map.
    engine::Ref<engine::Image> clearedSwatch, pathSwatch, routeSwatch, taxiErrorSwatch, incursionSwatch;
    float clearedWidth = 18; // map pixels
    float dotSpacing = 22;   // map pixels between two dots of the path
    float dotSize = 14;
    float markSize = 40;

    void start() override;
    void lateUpdate() override;

    void open();
    void close();
    bool offered() const { return offered_; }
    bool isOpen() const { return open_; }
    // The level the debrief is offered for (0 before the first finish).
    int level() const { return level_; }

private:
    void offer(bool on);
    void draw(const DebriefRecorder::Debrief& debrief);

    engine::Ref<GameManager> game;
    engine::Ref<DebriefRecorder> recorder;
    engine::Vec2 buttonShown_{0, 0}, panelShown_{0, 0};
    DebriefDrawing drawing_;
    int level_ = 0;
    bool offered_ = false;
    bool open_ = false;
};
