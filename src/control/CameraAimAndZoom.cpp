/*
 * Turns touches, and optionally the mouse, into changes of a camera's angles and field of view,
 * then eases both back to a recorded home. Each frame handles input first and eases only when no
 * finger or look button is down, so the two never pull against each other. The first frame of a
 * one-finger touch or mouse look records the home, and easing re-arms that recording for the next
 * one.
 */
#include "control/CameraAimAndZoom.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kReturnRate = 5; // share of the way home per second, before clamping to 1 a frame

// The difference b - a in -180..180 degrees.
float shortestDifference(float a, float b) {
    // From 350 to 10 the plain difference is -340; the remainder gives 20, the short way over 0.
    return std::remainder(b - a, 360.0f);
}
} // namespace

void CameraAimAndZoom::start() {
    cam = gameObject().getComponent<engine::Camera>();
    if (!cam)
        engine::log().error("CameraAimAndZoom on '" + gameObject().name() + "' has no Camera beside it");
    // Needs cam set first, as the zoom is read from it; without a camera just the angles are
    // recorded.
    setInitialPositions();
}

engine::Vec3 CameraAimAndZoom::angles() const {
    return localSpace ? transform().localEulerAngles() : transform().eulerAngles();
}

void CameraAimAndZoom::setAngles(const engine::Vec3& degrees) {
    if (localSpace)
        transform().setLocalEulerAngles(degrees);
    else
        transform().setEulerAngles(degrees);
}

void CameraAimAndZoom::setInitialPositions() {
    initialRotation = angles();
    if (cam)
        initialZoom = cam->fieldOfView;
    veryFirstSettingOfInitialPositionComplete = true;
}

void CameraAimAndZoom::update() {
    engine::Input& input = runtime().input();
    const int touches = input.touchCount();
    const bool mouseHeld = mouseLook && input.mouseButton(engine::MouseButton::Right);
    if (touches == 1)
        aim();
    else if (touches == 2)
        zoom();
    if (mouseLook) {
        if (mouseHeld) {
            if (!initialPositionHasBeenSet) {
                initialPositionHasBeenSet = true;
                setInitialPositions();
            }
            turnBy(input.axis("Mouse Y") * mouseDegreesPerUnit, input.axis("Mouse X") * mouseDegreesPerUnit);
        }
        if (const float notches = input.axis("Mouse ScrollWheel"); notches != 0) {
            // A positive notch narrows the view: with a step of 5, one notch takes 60 degrees to
            // 55.
            zoomBy(-notches * wheelZoomStep);
            wheelHold = wheelHoldSeconds;
        }
    }
    wheelHold = std::max(0.0f, wheelHold - runtime().clock().delta());
    if (touches == 0 && !mouseHeld && veryFirstSettingOfInitialPositionComplete)
        returnHome();
}

// Turns the view `share` of the way home. At rest it is home, and the steps change nothing.
void CameraAimAndZoom::turnHome(float share) {
    // The version is taken before the turn, so that comparing it afterwards shows whether the turn
    // changed the transform.
    const HomeStep step{&transform(), transform().version(), initialRotation,
                        share,        shortestWayHome,       localSpace};
    if (resting_ && resting_->matches(step))
        return;
    const engine::Vec3 euler = angles();
    engine::Vec3 toHome = initialRotation - euler; // by default a plain blend of the angle values
    if (shortestWayHome)
        for (int i = 0; i < 3; ++i)
            toHome[i] = shortestDifference(euler[i], initialRotation[i]);
    setAngles(euler + toHome * share);
    // An unchanged version means the step had no effect, so equal inputs can be skipped next time;
    // otherwise nothing is remembered and easing goes on.
    resting_ = transform().version() == step.version ? std::optional(step) : std::nullopt;
}

void CameraAimAndZoom::aim() {
    if (!initialPositionHasBeenSet) {
        initialPositionHasBeenSet = true;
        setInitialPositions();
    }
    const engine::Touch& touch = runtime().input().touch(0);
    // Checked after the home is recorded, so a finger that has not moved yet still fixes the home.
    if (touch.phase != engine::TouchPhase::Moved)
        return;
    turnBy(touch.deltaPosition.y * rotationSpeed, touch.deltaPosition.x * rotationSpeed);
}

// Upwards pitches by +x, to the right turns by -y.
void CameraAimAndZoom::turnBy(float pitch, float yaw) {
    const engine::Vec3 euler = angles();
    setAngles({euler.x + pitch, euler.y - yaw, euler.z});
}

// A pinch records no home, so on release the zoom eases back to the one recorded earlier.
void CameraAimAndZoom::zoom() {
    const engine::Touch& a = runtime().input().touch(0);
    const engine::Touch& b = runtime().input().touch(1);
    // Subtracting each finger's last movement gives the previous distance. Fingers closing from
    // 200 to 150 pixels give 50 * 0.1, a view 5 degrees wider.
    const float previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float current = glm::length(a.position - b.position);
    zoomBy((previous - current) * zoomSpeed);
}

void CameraAimAndZoom::zoomBy(float degrees) {
    if (!cam)
        return;
    // min of max rather than clamp: a scene may give the limits the wrong way round
    cam->fieldOfView = std::min(std::max(cam->fieldOfView + degrees, zoomMin), zoomMax);
}

bool CameraAimAndZoom::HomeStep::matches(const HomeStep& o) const {
    return view == o.view && version == o.version && engine::sameBits(home, o.home) &&
           engine::sameBits(share, o.share) && shortestWay == o.shortestWay && local == o.local;
}

void CameraAimAndZoom::returnHome() {
    initialPositionHasBeenSet = false;
    // A frame of 0.02 s goes a tenth of the remaining way; from 0.2 s up the share is 1 and the
    // view lands exactly home.
    const float t = std::clamp(runtime().clock().delta() * kReturnRate, 0.0f, 1.0f);
    turnHome(t);
    // The angles ease at once, but the zoom waits until the wheel hold has run out.
    if (cam && wheelHold <= 0)
        cam->fieldOfView += (initialZoom - cam->fieldOfView) * t;
}
