#include "app/Autopilot.h"

#include "challenge/GameManager.h"
#include "control/CameraControl.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "readback/ReadbackPractice.h"

#include <cmath>
#include <sstream>

using engine::Vec2;

namespace {

constexpr float kArrive = 0.25f;      // units: a waypoint counts as reached within this distance
constexpr float kHeadingSlack = 1.0f; // degrees of heading error tolerated while driving

float signedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180)
        a -= 360;
    if (a < -180)
        a += 360;
    return a;
}

} // namespace

Autopilot::Autopilot(engine::Runtime& runtime, std::string airport, RoutePlanner planner, std::ostream& out)
    : runtime_(runtime), airport_(std::move(airport)), planner_(std::move(planner)), out_(out) {}

GameManager* Autopilot::game() {
    engine::GameObject* scripts = runtime_.scene().find("scripts");
    return scripts ? scripts->getComponent<GameManager>() : nullptr;
}

void Autopilot::setAxes(float vertical, float horizontal) {
    runtime_.input().setAxis("Vertical", vertical);
    runtime_.input().setAxis("Horizontal", horizontal);
}

void Autopilot::fail(std::string why) {
    result_.failure = std::move(why);
    if (loadedAt_ >= 0)
        result_.gameTime = runtime_.clock().time() - loadedAt_;
    setAxes(0, 0);
    phase_ = Phase::Done;
    finished_ = true;
}

void Autopilot::beforeFrame() {
    if (finished_)
        return;
    const double now = runtime_.clock().time();
    GameManager* g = game();
    if (phase_ == Phase::Finishing) {
        // the completion panel leads to the menu scene, where there is no flow controller
        if (!g && runtime_.scene().name() == "Menu") {
            result_.backAtMenu = true;
            result_.gameTime = now - loadedAt_;
            phase_ = Phase::Done;
            finished_ = true;
            return;
        }
        pressBackToMenu();
        if (now - challengeStarted_ > 60)
            fail("the completion panel did not lead back to the menu");
        return;
    }
    // the scene that was loaded before the first frame has started once the clock has moved
    if (!g) {
        if (loadedAt_ >= 0 || now > 0)
            fail("the airport scene has no flow controller on \"scripts\"");
        return;
    }
    if (loadedAt_ < 0) {
        loadedAt_ = now;
        challengeStarted_ = now;
    }
    if (g->gameLevel != level_ && !g->motionPaused && g->gameLevel >= 1 && g->gameLevel <= 20)
        startChallenge(*g);
    switch (phase_) {
    case Phase::FlyingIn: {
        engine::GameObject* rig = g->camera_transform ? &g->camera_transform->gameObject() : nullptr;
        auto* orbit = rig ? rig->getComponent<OrbitApproachAndDelete>() : nullptr;
        if (!orbit || orbit->isTargetReached)
            phase_ = Phase::Driving;
        break;
    }
    case Phase::Driving: // a pilot reads the clearance back before taxiing
        if (const auto* readback = g->gameObject().getComponent<ReadbackPractice>();
            readback && readback->record().given && !readback->record().done)
            setAxes(0, 0);
        else
            drive(*g);
        break;
    case Phase::Stopped:
        setAxes(0, 0);
        break;
    default:
        break;
    }
    if ((phase_ == Phase::Driving || phase_ == Phase::Stopped) && g->motionPaused)
        finishChallenge(*g);
    if (phase_ != Phase::Done && phase_ != Phase::Finishing && now - challengeStarted_ > challengeTimeLimit)
        fail((level_ == 0 ? std::string("the first challenge did not start")
                          : "challenge " + std::to_string(level_) + " did not finish") +
             " within " + std::to_string(static_cast<int>(challengeTimeLimit)) + " s");
}

void Autopilot::startChallenge(GameManager& g) {
    level_ = g.gameLevel;
    challengeStarted_ = runtime_.clock().time();
    errorsBefore_ = g.score_taxiErrors;
    incursionsBefore_ = g.score_incursions;
    route_.clear();
    next_ = 0;
    setAxes(0, 0);
    phase_ = level_ % 2 == 1 ? Phase::FlyingIn : Phase::Driving;
}

void Autopilot::drive(GameManager& g) {
    if (!g.camera_transform) {
        fail("the flow controller has no camera_transform");
        return;
    }
    engine::Transform& rig = *g.camera_transform;
    const engine::Vec3 p = rig.position();
    const float heading = rig.eulerAngles().y;
    if (route_.empty() && next_ == 0) {
        route_ = planner_(airport_, level_, Vec2(p.x, p.z), heading);
        if (route_.empty()) {
            fail("no route for " + airport_ + " level " + std::to_string(level_) + " from (" +
                 std::to_string(p.x) + ", " + std::to_string(p.z) + ")");
            return;
        }
    }
    while (next_ < route_.size() && glm::distance(Vec2(p.x, p.z), route_[next_]) < kArrive)
        ++next_;
    if (next_ >= route_.size()) {
        setAxes(0, 0); // standing still inside the finish ends the challenge
        phase_ = Phase::Stopped;
        return;
    }
    const Vec2 to = route_[next_] - Vec2(p.x, p.z);
    const float wanted = glm::degrees(std::atan2(to.x, to.y)); // heading 0 faces +z, 90 faces +x
    const float error = signedAngle(wanted - heading);
    auto* control = g.wasd_movement.get();
    const float dt = std::max(1e-4f, runtime_.clock().delta());
    const float turnPerFrame = control ? control->rotationSpeed * dt : 1.0f;
    const float stepPerFrame = control ? control->moveSpeed * dt : 1.0f;
    const float turn = std::clamp(error / std::max(1e-3f, turnPerFrame), -1.0f, 1.0f);
    if (std::abs(error) > kHeadingSlack) {
        setAxes(0, turn); // turn on the spot
        return;
    }
    const float distance = glm::length(to);
    setAxes(std::clamp(distance / std::max(1e-3f, stepPerFrame), 0.05f, 1.0f), turn);
}

void Autopilot::finishChallenge(GameManager& g) {
    setAxes(0, 0);
    const int errors = g.score_taxiErrors - errorsBefore_;
    const int incursions = g.score_incursions - incursionsBefore_;
    result_.challenges = g.score_missions;
    result_.taxiErrors = g.score_taxiErrors;
    result_.incursions = g.score_incursions;
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << "autopilot " << airport_ << " challenge " << level_ << ": " << errors << " taxi errors, "
         << incursions << " runway incursions, " << (runtime_.clock().time() - challengeStarted_) << " s";
    out_ << line.str() << "\n";
    if (level_ == 20) {
        phase_ = Phase::Finishing;
        challengeStarted_ = runtime_.clock().time();
    } else {
        phase_ = Phase::WaitingForChallenge;
    }
}

// The completion panel's button, once the panel has faded in.
void Autopilot::pressBackToMenu() {
    if (pressed_)
        return;
    engine::GameObject* panel = runtime_.scene().find("Game Complete");
    auto* group = panel ? panel->getComponent<engine::CanvasGroup>() : nullptr;
    if (!panel || !group || group->alpha < 1)
        return;
    auto* button = panel->getComponentInChildren<engine::Button>();
    if (button && button->click())
        pressed_ = true;
}

std::string Autopilot::summary() const {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << "autopilot " << airport_ << ": " << result_.challenges << "/20 challenges, " << result_.taxiErrors
      << " taxi errors, " << result_.incursions << " runway incursions, game time " << result_.gameTime
      << " s";
    return s.str();
}
