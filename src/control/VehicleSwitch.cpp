#include "control/VehicleSwitch.h"

#include "control/FreeflightCamera.h"
#include "control/MovementControl.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"

#include <vector>

namespace {
constexpr float kLookAtHeight = 1.5f; // above the car's origin

void collectWheels(engine::GameObject& object, std::vector<engine::WheelCollider*>& wheels) {
    for (auto* wheel : object.getComponents<engine::WheelCollider>())
        wheels.push_back(wheel);
    for (auto& child : object.children())
        collectWheels(*child, wheels);
}
} // namespace

void VehicleSwitch::start() {
    if (!camera || !vehicle)
        engine::log().error("VehicleSwitch on '" + gameObject().name() + "' needs a camera and a vehicle");
    else if (!flying() || !drive())
        engine::log().error("VehicleSwitch on '" + gameObject().name() + "': '" + camera->name() +
                            "' needs a FreeflightCamera and '" + vehicle->name() + "' a MovementControl");
    driving_ = false;
    apply();
}

void VehicleSwitch::update() {
    if (runtime().input().keyDown(engine::Key::Tab)) {
        driving_ = !driving_;
        apply();
    }
}

// After the frame steps, so the camera sees where the car has gone this frame.
void VehicleSwitch::lateUpdate() {
    if (!driving_ || !camera || !vehicle)
        return;
    const engine::Transform& car = vehicle->transform();
    engine::Vec3 back = car.forward();
    back.y = 0;
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : engine::Vec3(0, 0, 1);
    engine::Transform& view = camera->transform();
    view.setPosition(car.position() - back * followDistance + engine::Vec3(0, followHeight, 0));
    view.lookAt(car.position() + engine::Vec3(0, kLookAtHeight, 0));
}

void VehicleSwitch::apply() {
    if (FreeflightCamera* free = flying())
        free->setEnabled(!driving_);
    if (MovementControl* car = drive())
        car->setEnabled(driving_);
    if (!vehicle)
        return;
    std::vector<engine::WheelCollider*> wheels;
    collectWheels(*vehicle, wheels);
    for (engine::WheelCollider* wheel : wheels) {
        wheel->brakeTorque = driving_ ? 0 : parkingBrake;
        if (!driving_) {
            wheel->motorTorque = 0;
            wheel->steerAngle = 0;
        }
    }
}

FreeflightCamera* VehicleSwitch::flying() const {
    return camera ? camera->getComponent<FreeflightCamera>() : nullptr;
}

MovementControl* VehicleSwitch::drive() const {
    return vehicle ? vehicle->getComponent<MovementControl>() : nullptr;
}
