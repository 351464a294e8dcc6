#include "control/ControlComponents.h"

#include "control/CameraAimAndZoom.h"
#include "control/CameraControl.h"
#include "control/CameraShake.h"
#include "control/FreeflightCamera.h"
#include "control/MovementControl.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Registry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void registerControlComponents(engine::Registry& registry) {
    registry.add<CameraAimAndZoom>("CameraAimAndZoom")
        .field("rotationSpeed", &CameraAimAndZoom::rotationSpeed)
        .field("zoomSpeed", &CameraAimAndZoom::zoomSpeed)
        .field("zoomMin", &CameraAimAndZoom::zoomMin)
        .field("zoomMax", &CameraAimAndZoom::zoomMax)
        .field("initialPositionHasBeenSet", &CameraAimAndZoom::initialPositionHasBeenSet)
        .field("veryFirstSettingOfInitialPositionComplete",
               &CameraAimAndZoom::veryFirstSettingOfInitialPositionComplete)
        .operation("setInitialPositions", &CameraAimAndZoom::setInitialPositions);
    registry.add<CameraShake>("CameraShake")
        .field("shakeDuration", &CameraShake::shakeDuration)
        .field("shakeMagnitude", &CameraShake::shakeMagnitude)
        .operation("TriggerShake", &CameraShake::TriggerShake);
    registry.add<CameraControl>("CameraControl")
        .field("moveSpeed", &CameraControl::moveSpeed)
        .field("rotationSpeed", &CameraControl::rotationSpeed)
        .field("hidePlane", &CameraControl::hidePlane)
        .field("camera", &CameraControl::camera)
        .field("centreOfAirport", &CameraControl::centreOfAirport)
        .field("maxDistance", &CameraControl::maxDistance)
        .field("headingIndicator", &CameraControl::headingIndicator)
        .operation("movementBegins", &CameraControl::movementBegins);
    registry.add<OrbitApproachAndDelete>("OrbitApproachAndDelete")
        .field("target", &OrbitApproachAndDelete::target)
        .field("orbitSpeed", &OrbitApproachAndDelete::orbitSpeed)
        .field("approachSpeed", &OrbitApproachAndDelete::approachSpeed)
        .field("deleteDistance", &OrbitApproachAndDelete::deleteDistance)
        .field("isTargetReached", &OrbitApproachAndDelete::isTargetReached);
    registry.add<FreeflightCamera>("FreeflightCamera")
        .field("speedNormal", &FreeflightCamera::speedNormal)
        .field("speedFast", &FreeflightCamera::speedFast)
        .field("mouseSensitivityX", &FreeflightCamera::mouseSensitivityX)
        .field("mouseSensitivityY", &FreeflightCamera::mouseSensitivityY);
    registry.add<MovementControl>("MovementControl")
        .field("wheelColliders", &MovementControl::wheelColliders)
        .field("tyreMeshes", &MovementControl::tyreMeshes)
        .field("maxTorque", &MovementControl::maxTorque)
        .field("centerOfMass", &MovementControl::centerOfMass);
}
