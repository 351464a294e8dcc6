// Taxiing: every frame moves and turns the object it sits on (the driven viewpoint) from the
// keyboard axes or the on-screen joystick "Movement", keeps the view inside the airport, turns
// the heading indicator, reports the first movement of a challenge and recognises the stop
// inside an armed finish, which ends the challenge.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

class ChallengeFlow;
class DetectionManager;

class CameraControl : public engine::Component {
public:
    float moveSpeed = 20;    // scene units per second at full input
    float rotationSpeed = 3; // degrees per second at full input
    engine::Ref<DetectionManager> detectionManager;
    engine::Ref<ChallengeFlow> gameManager;
    bool hidePlane = false; // the first vertical input of this challenge has been seen
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> centreOfAirport;
    float maxDistance = 1600; // radius of the permitted area, scene units
    engine::Ref<engine::RectTransform> headingIndicator;

    void start() override;
    void update() override;
    void movementBegins();

private:
    bool outOfRange();
    bool ridesOnDrivenObject(const engine::Transform& view) const;
    void noticeFirstMovement(float vertical);
    void turnHeadingIndicator();

    // The camera's and the indicator's transform versions when the indicator was last turned.
    uint64_t turnedForCamera_ = 0, turnedIndicator_ = 0;
};
