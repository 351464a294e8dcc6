// Touch look-around for a camera: one finger turns it, two fingers pinch the field of view, and
// when the screen is released it eases back to the orientation and zoom it had when the last
// one-finger touch began. Touch only; without touch it just eases home.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class CameraAimAndZoom : public engine::Component {
public:
    float rotationSpeed = 0.2f; // degrees per pixel of finger movement
    float zoomSpeed = 0.1f;     // degrees of field of view per pixel of change in finger distance
    float zoomMin = 20;         // degrees
    float zoomMax = 60;         // degrees
    bool initialPositionHasBeenSet = false;
    bool veryFirstSettingOfInitialPositionComplete = false;

    void start() override;
    void update() override;
    // Records the home: the camera's world Euler angles and its field of view now.
    void setInitialPositions();

private:
    void aim();
    void zoom();
    void returnHome();

    engine::Vec3 initialRotation{0, 0, 0}; // world Euler angles, degrees
    float initialZoom = 60;                // degrees
    engine::Ref<engine::Camera> cam;
};
