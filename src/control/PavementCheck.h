// Leaving the paved surface: while the aircraft's centre stands on none of the pavement pieces
// and it moves, a rumble plays; the first time in a challenge, a hint line says so for a few
// seconds. The pavement is the scene's own: the flat boxes below `pavement` (each a piece of
// runway, taxiway or apron, its width the x scale and its length the z scale, turned about y),
// so what the player sees paved is what counts as paved.
#pragma once

#include "engine/core/CachedComponent.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class RectTransform;
class Text;
} // namespace engine

class ChallengeFlow;
class OrbitApproachAndDelete;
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
    // A pavement piece in the ground plane, kept until its transform changes.
    struct Piece {
        const engine::Transform* transform = nullptr;
        uint64_t version = 0;
        float x = 0, z = 0, sin = 0, cos = 1, halfWidth = 0, halfLength = 0;
    };
    static Piece pieceOf(const engine::Transform& box);

    mutable std::vector<Piece> pieces_;
    engine::Ref<engine::AudioSource> rumble;
    engine::Ref<ChallengeFlow> gameManager;
    int hintedLevel_ = -1;                                  // the challenge whose hint was shown
    engine::CachedComponent<OrbitApproachAndDelete> orbit_; // on the aircraft
};
