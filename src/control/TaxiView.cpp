#include "control/TaxiView.h"

#include "control/CameraAimAndZoom.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "ui/AppSettings.h"

#include <algorithm>
#include <glm/common.hpp>

void TaxiView::start() {
    chase_ = appSettings(runtime().scenes().contentDir()).cameraView == CameraView::Chase;
    wasFlyingIn_ = flyingIn();
    place(true);
}

bool TaxiView::flyingIn() const {
    const auto* orbit = orbit_.on(gameObject());
    return orbit && orbit->flyingIn();
}

void TaxiView::update() {
    if (runtime().input().keyDown(engine::Key::C))
        switchView();
    const bool flying = flyingIn();
    if (flying != wasFlyingIn_) {
        wasFlyingIn_ = flying;
        place(flying); // into the fly-in at once; out of it with the ease
    }
    if (easeLeft_ <= 0 || !viewCamera)
        return;
    easeLeft_ = std::max(0.0f, easeLeft_ - runtime().clock().delta());
    const float t = easeSeconds > 0 ? 1 - easeLeft_ / easeSeconds : 1;
    const float smooth = t * t * (3 - 2 * t);
    viewCamera->setLocalPosition(glm::mix(easeFrom_, chase_ ? chaseOffset : cockpitOffset, smooth));
}

void TaxiView::switchView() {
    chase_ = !chase_;
    rememberCameraView(runtime().scenes().contentDir(), chase_ ? CameraView::Chase : CameraView::Cockpit);
    if (!flyingIn())
        place(false);
    else if (buttonLabel)
        buttonLabel->text = chase_ ? "Cockpit" : "Chase";
}

// Puts the view camera where the current state wants it: at the rig's origin looking ahead during
// a fly-in, else in the chosen view (at once, or easing there from where it is).
void TaxiView::place(bool immediately) {
    if (buttonLabel)
        buttonLabel->text = chase_ ? "Cockpit" : "Chase";
    showModels();
    if (!viewCamera)
        return;
    const bool flying = flyingIn();
    const engine::Vec3 goal = flying ? engine::Vec3(0) : chase_ ? chaseOffset : cockpitOffset;
    viewCamera->setLocalEulerAngles({flying || !chase_ ? 0.0f : chasePitch, 0, 0});
    if (auto* aim = viewCamera->gameObject().getComponent<CameraAimAndZoom>())
        aim->setInitialPositions(); // the new view is home
    easeFrom_ = viewCamera->localPosition();
    easeLeft_ = immediately ? 0 : easeSeconds;
    if (immediately || easeSeconds <= 0)
        viewCamera->setLocalPosition(goal);
}

void TaxiView::showModels() {
    const bool flying = flyingIn();
    if (cockpitFrame)
        cockpitFrame->setActive(!flying && !chase_);
    if (chaseModel)
        chaseModel->setActive(!flying && chase_);
}
