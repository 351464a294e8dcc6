#include "control/CameraControl.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "routes/ChallengeFlow.h"
#include "routes/DetectionManager.h"

#include <glm/geometric.hpp>

namespace {
constexpr const char* kWho = "CameraControl";
constexpr const char* kJoystick = "Movement";
} // namespace

void CameraControl::start() {
    detectionManager = findComponentOn<DetectionManager>(runtime(), "scripts", kWho);
    gameManager = findComponentOn<ChallengeFlow>(runtime(), "scripts", kWho);
    requireField(camera, kWho, "camera");
    requireField(centreOfAirport, kWho, "centreOfAirport");
    requireField(headingIndicator, kWho, "headingIndicator");
}

void CameraControl::update() {
    if (outOfRange())
        return;
    if (gameManager && gameManager->motionPaused)
        return;
    engine::Input& input = runtime().input();
    const float dt = runtime().clock().delta();
    const float kv = input.axis("Vertical");
    const float jv = input.joystickVertical(kJoystick);
    noticeFirstMovement(kv);
    noticeFirstMovement(jv);

    // The keyboard wins an axis whenever it is not idle; the joystick cannot drive backwards.
    float forward = kv * moveSpeed * dt;
    if (kv == 0) {
        forward = jv * moveSpeed * dt;
        if (forward < 0)
            forward = 0;
    }
    transform().translate({0, 0, forward}, engine::Space::Self);
    const float kh = input.axis("Horizontal");
    const float turn = (kh != 0 ? kh : input.joystickHorizontal(kJoystick)) * rotationSpeed * dt;
    transform().rotate({0, turn, 0}, engine::Space::Self);

    if (kv == 0 && jv == 0 && detectionManager && detectionManager->stoppedAtFinish && gameManager &&
        gameManager->inFinishZone) {
        detectionManager->stoppedAtFinish = false; // consumed: the challenge ends once
        gameManager->stoppedAtFinish();
    }
    turnHeadingIndicator();
}

// A distance of exactly maxDistance is still inside. The camera goes back above the centre; when
// it rides on the driven object (the camera rig) the driven object takes it there, so that the
// collider, the map marker and the driving stay with the view.
bool CameraControl::outOfRange() {
    if (!camera || !centreOfAirport)
        return false;
    engine::Transform& view = camera->transform();
    const engine::Vec3 centre = centreOfAirport->position();
    const engine::Vec3 offset = view.position() - centre;
    if (maxDistance >= 0 && glm::dot(offset, offset) <= maxDistance * maxDistance)
        return false;
    engine::log().info("The distance is too great.");
    const engine::Vec3 back{-offset.x, 0, -offset.z};
    engine::Transform& moved = ridesOnDrivenObject(view) ? transform() : view;
    moved.setPosition(moved.position() + back);
    return true;
}

bool CameraControl::ridesOnDrivenObject(const engine::Transform& view) const {
    for (const engine::Transform* t = &view; t; t = t->parent())
        if (t == &transform())
            return true;
    return false;
}

void CameraControl::noticeFirstMovement(float vertical) {
    if (vertical == 0 || hidePlane)
        return;
    hidePlane = true;
    invoke("movementBegins", 0.5f);
}

void CameraControl::turnHeadingIndicator() {
    if (!camera || !headingIndicator)
        return;
    const engine::Transform& view = camera->transform();
    engine::Transform& indicator = headingIndicator->transform();
    if (view.version() == turnedForCamera_ && indicator.version() == turnedIndicator_)
        return; // neither has moved since
    indicator.setRotation(engine::quatFromEuler({0, 0, view.eulerAngles().y - 15}));
    turnedForCamera_ = view.version();
    turnedIndicator_ = indicator.version();
}

void CameraControl::movementBegins() {
    if (gameManager)
        gameManager->movementBegins();
}
