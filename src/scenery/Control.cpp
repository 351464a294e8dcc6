/*
 * Turns presses of two keys into animator triggers. The Animator is looked up once at start-up; if
 * there is none, that is logged and the keys are ignored.
 */
#include "scenery/Control.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace scenery {

void control::start() {
    anim = gameObject().getComponent<engine::Animator>();
    if (!anim)
        engine::log().error("control on '" + gameObject().name() + "' needs an Animator on the same object");
}

void control::update() {
    if (!anim)
        return;
    engine::Input& input = runtime().input();
    if (input.keyDown(engine::Key::Alpha1))
        anim->setTrigger("open");
    if (input.keyDown(engine::Key::Alpha2))
        anim->setTrigger("close");
}

} // namespace scenery
