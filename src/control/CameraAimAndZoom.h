// Touch look-around for a camera: one finger turns it, two fingers pinch the field of view, and
// when the screen is released it eases back to the orientation and zoom it had when the last
// one-finger touch began. Touch only by default; without touch it just eases home.
// Settings a scene may switch on for a camera carried by the aircraft: angles in its parent's
// space, the shortest way home across 0/360 degrees, and the mouse (right button held to look,
// the wheel to zoom).
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <optional>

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
    bool localSpace = false;       // home and turns in the parent's space, not the world's
    bool shortestWayHome = false;  // blend each angle the short way round (differences in ±180)
    bool mouseLook = false;        // right mouse button held: "Mouse X"/"Mouse Y" turn the view
    float mouseDegreesPerUnit = 2; // degrees per unit of the mouse axes
    float wheelZoomStep = 5;       // degrees of field of view per wheel notch (away: zoom in)
    float wheelHoldSeconds = 2;    // a wheel zoom stays this long before easing home

    void start() override;
    void update() override;
    // Records the home: the camera's Euler angles and its field of view now.
    void setInitialPositions();

private:
    void aim();
    void turnBy(float pitch, float yaw);
    void zoom();
    void zoomBy(float degrees);
    void returnHome();
    void turnHome(float share);
    engine::Vec3 angles() const;
    void setAngles(const engine::Vec3& degrees);

    // What a step home was worked out from: once a step changes nothing, another from the same
    // inputs would not either.
    struct HomeStep {
        const engine::Transform* view = nullptr;
        uint64_t version = 0;
        engine::Vec3 home{0, 0, 0};
        float share = 0;
        bool shortestWay = false, local = false;
        bool matches(const HomeStep& o) const;
    };

    engine::Vec3 initialRotation{0, 0, 0}; // Euler angles, degrees (world, or parent space)
    float initialZoom = 60;                // degrees
    float wheelHold = 0;                   // seconds left before a wheel zoom eases home
    engine::Ref<engine::Camera> cam;
    std::optional<HomeStep> resting_; // the inputs of the last step home, if it changed nothing
};
