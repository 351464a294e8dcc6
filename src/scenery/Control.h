// An animated object (a hangar door) opened with the key 1 and closed with the key 2.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace scenery {

class control : public engine::Component {
public:
    engine::Ref<engine::Animator> anim; // the object's own animation controller, taken at start-up

    void start() override;
    void update() override;
};

} // namespace scenery
