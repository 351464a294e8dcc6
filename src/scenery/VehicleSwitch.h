// The Airfield scene's switch between flying the free camera and driving the follow-me car: Tab
// hands the keyboard axes from one to the other. While driving, the camera rides behind and above
// the car, looking at it; a parked car holds its brakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace scenery {

class VehicleSwitch : public engine::Component {
public:
    engine::Ref<engine::GameObject> camera;  // carries the free-flight component
    engine::Ref<engine::GameObject> vehicle; // carries the drive component and the wheel colliders
    std::string cameraDriver = "FreeflightCamera";
    std::string vehicleDriver = "MovementControl";
    float followDistance = 14; // behind the car, scene units
    float followHeight = 6;    // above it
    float parkingBrake = 3000; // brake torque of a parked car, newton metres

    void start() override;
    void update() override;
    void lateUpdate() override;

    bool driving() const { return driving_; }

private:
    void apply();
    engine::Component* driver(const engine::Ref<engine::GameObject>& holder, const std::string& type) const;

    bool driving_ = false;
};

} // namespace scenery
