#include "control/ControlComponents.h"

#include "control/CameraAimAndZoom.h"
#include "control/CameraShake.h"
#include "engine/core/Registry.h"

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
}
