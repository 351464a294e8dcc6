#include "control/CameraAimAndZoom.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace {
constexpr float kReturnRate = 5; // share of the way home per second, before clamping to 1 a frame
}

void CameraAimAndZoom::start() {
    cam = gameObject().getComponent<engine::Camera>();
    if (!cam)
        engine::log().error("CameraAimAndZoom on '" + gameObject().name() + "' has no Camera beside it");
    setInitialPositions();
}

void CameraAimAndZoom::setInitialPositions() {
    initialRotation = transform().eulerAngles();
    if (cam)
        initialZoom = cam->fieldOfView;
    veryFirstSettingOfInitialPositionComplete = true;
}

void CameraAimAndZoom::update() {
    const int touches = runtime().input().touchCount();
    if (touches == 1)
        aim();
    else if (touches == 2)
        zoom();
    if (touches == 0 && veryFirstSettingOfInitialPositionComplete)
        returnHome();
}

void CameraAimAndZoom::aim() {
    if (!initialPositionHasBeenSet) {
        initialPositionHasBeenSet = true;
        setInitialPositions();
    }
    const engine::Touch& touch = runtime().input().touch(0);
    if (touch.phase != engine::TouchPhase::Moved)
        return;
    const engine::Vec3 euler = transform().eulerAngles();
    transform().setEulerAngles({euler.x + touch.deltaPosition.y * rotationSpeed,
                                euler.y - touch.deltaPosition.x * rotationSpeed, euler.z});
}

void CameraAimAndZoom::zoom() {
    if (!cam)
        return;
    const engine::Touch& a = runtime().input().touch(0);
    const engine::Touch& b = runtime().input().touch(1);
    const float previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float current = glm::length(a.position - b.position);
    // min of max rather than clamp: a scene may give the limits the wrong way round
    cam->fieldOfView =
        std::min(std::max(cam->fieldOfView + (previous - current) * zoomSpeed, zoomMin), zoomMax);
}

void CameraAimAndZoom::returnHome() {
    initialPositionHasBeenSet = false;
    const float t = std::clamp(runtime().clock().delta() * kReturnRate, 0.0f, 1.0f);
    // a plain blend of the angle values, without wrapping at 0/360
    const engine::Vec3 euler = transform().eulerAngles();
    transform().setEulerAngles(euler + (initialRotation - euler) * t);
    if (cam)
        cam->fieldOfView += (initialZoom - cam->fieldOfView) * t;
}
