// The Airfield scene's switch between flying the free camera and driving the follow-me car: Tab
// hands the keyboard axes from one to the other. While driving, the camera rides behind and above
// the car, looking at it; a parked car holds its brakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FreeflightCamera;
class MovementControl;

class VehicleSwitch : public engine::Component {
public:
    engine::Ref<engine::GameObject> camera;  // carries the FreeflightCamera
    engine::Ref<engine::GameObject> vehicle; // carries the MovementControl and the wheel colliders
    float followDistance = 14;               // behind the car, scene units
    float followHeight = 6;                  // above it
    float parkingBrake = 3000;               // brake torque of a parked car, newton metres

    void start() override;
    void update() override;
    void lateUpdate() override;

    bool driving() const { return driving_; }

private:
    void apply();
    FreeflightCamera* flying() const;
    MovementControl* drive() const;

    bool driving_ = false;
};
