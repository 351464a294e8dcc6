/*
 * Moves an object along a polyline at constant speed, looping if the path is closed and going back
 * and forth if it is open. Start-up measures the legs and the length of a full round; each frame
 * advances the distance travelled, wraps it to that round and converts it to a position and
 * heading.
 */
#include "scenery/PathFollower.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <cmath>

namespace scenery {

using engine::Vec2;

void PathFollower::start() {
    length_ = 0;
    legs_.clear();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        legs_.push_back(glm::distance(points[i], points[i + 1]));
        length_ += legs_.back();
    }
    if (points.size() < 2 || length_ <= 0) {
        engine::log().error("PathFollower on '" + gameObject().name() +
                            "': the path needs two or more points");
        // An empty list is what tells update to do nothing.
        points.clear();
        return;
    }
    closed_ = glm::distance(points.front(), points.back()) < 0.01f;
    round_ = closed_ ? length_ : 2 * length_;
    travelled_ = std::fmod(startDistance, round_);
    place();
}

void PathFollower::update() {
    if (points.empty())
        return;
    travelled_ = std::fmod(travelled_ + speed * runtime().clock().delta(), round_);
    place();
}

PathFollower::Pose PathFollower::poseAt(float distance) const {
    float d = std::fmod(distance, round_);
    if (d < 0)
        d += round_;
    // On an open path of length 10 a round is 20: distance 13 is on the way back, at 20 - 13 = 7
    // from the start.
    const bool back = d > length_;
    if (back)
        d = round_ - d;
    for (size_t i = 0; i + 1 < points.size() && i < legs_.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const float step = legs_[i];
        // The last leg takes whatever rounding leaves over.
        if (d <= step || i + 2 == points.size()) {
            const Vec2 way = back ? a - b : b - a;
            const float t = step > 0 ? std::min(d / step, 1.0f) : 0;
            return {a + (b - a) * t, glm::degrees(std::atan2(way.x, way.y))};
        }
        d -= step;
    }
    return {points.back(), 0};
}

void PathFollower::place() {
    const Pose pose = poseAt(travelled_);
    engine::Transform& t = transform();
    // A version other than the one stored after the last placement means the transform was changed
    // elsewhere, so the rotation is written again.
    if (t.version() != placedVersion_ || pose.heading != placedHeading_) {
        t.setEulerAngles({0, pose.heading, 0});
        placedHeading_ = pose.heading;
    }
    t.setPosition({pose.at.x, t.position().y, pose.at.y});
    placedVersion_ = t.version();
}

} // namespace scenery
