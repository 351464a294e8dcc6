// Leaving the paved surface: while the aircraft's centre stands on none of the pavement pieces
// and it moves, a rumble plays; the first time in a challenge, a hint line says so for a few
// seconds. The pavement is the scene's own: the flat boxes below `pavement` (each a piece of
// runway, taxiway or apron, its width the x scale and its length the z scale, turned about y),
// so what the player sees paved is what counts as paved.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class AudioSource;
class RectTransform;
class Text;
} // namespace engine

class ChallengeFlow;
class TaxiInstruments;

class PavementCheck : public engine::Component {
public:
    engine::Ref<engine::GameObject> pavement; // the parent of the pavement pieces
    engine::Ref<TaxiInstruments> instruments; // the aircraft and its ground speed
    engine::Ref<engine::RectTransform> hint;  // the hint line, parked off screen
    engine::Vec2 hintShown{0, 95};
    engine::Vec2 hintParked{0, 3000};
    float hintSeconds = 4;
    float movingSpeed = 0.5f; // units per second below which the tyres make no rumble

    void start() override;
    void update() override;
    void hideHint();

    // Whether world (x, z) lies on one of the pieces below `pavement`.
    bool onPavement(float x, float z) const;

private:
    engine::Ref<engine::AudioSource> rumble;
    engine::Ref<ChallengeFlow> gameManager;
    int hintedLevel_ = -1; // the challenge whose hint was shown
};
