/*
 * Moves its own object in a narrowing circle around the target until it is close enough, then
 * hands over to taxiing by taking the model's pose and starting the timer.
 */
#include "control/OrbitApproachAndDelete.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "ui/TimerScript.h"

#include <glm/geometric.hpp>

void OrbitApproachAndDelete::update() {
    if (!target || isTargetReached)
        return;
    const float dt = runtime().clock().delta();
    const engine::Vec3 goal = target->position();
    const engine::Vec3 from = transform().position();
    transform().rotateAround(goal, {0, 1, 0}, orbitSpeed * dt);
    const float distance = glm::length(goal - from); // the circling keeps it
    // Closing in at 2 units per second from 30 units away, this is reached after about 10 seconds.
    if (distance <= deleteDistance) {
        arrive(*target);
        return;
    }
    // The direction is the one before the circling step.
    const engine::Vec3 direction = distance > 0.00001f ? (goal - from) / distance : engine::Vec3(0);
    transform().setPosition(transform().position() + direction * (approachSpeed * dt));
    transform().lookAt(goal);
}

void OrbitApproachAndDelete::arrive(engine::Transform& model) {
    // The pose has to be copied before the model is sent away below. The model is moved, not
    // destroyed, so the target reference stays usable.
    transform().setPosition(model.position() + engine::Vec3(0, 3, 0));
    transform().setRotation(model.rotation());
    model.setPosition({10000, 10000, 10000});
    isTargetReached = true;
    if (auto* timer = findComponentOn<TimerScript>(runtime(), "scripts", "OrbitApproachAndDelete"))
        timer->StartTimer();
}
