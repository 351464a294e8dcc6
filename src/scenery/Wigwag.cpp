#include "scenery/Wigwag.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace scenery {

void Wigwag::start() {
    if (!leftFlasher || !rightFlasher) {
        engine::log().error("Wigwag on '" + gameObject().name() +
                            "': the object must have children named 'left_flasher' and 'right_flasher' "
                            "for the wig-wag to work");
        return;
    }
    timer = 0;
    isLeftFlasherActive = true;
    show();
}

// A swap drops whatever part of the frame time ran past the interval. The lamps are looked at
// only when a swap is due: a wig-wag without both never swaps.
void Wigwag::update() {
    timer += runtime().clock().delta();
    if (timer < blinkInterval || !leftFlasher || !rightFlasher)
        return;
    timer = 0;
    isLeftFlasherActive = !isLeftFlasherActive;
    show();
}

void Wigwag::show() {
    leftFlasher->setActive(isLeftFlasherActive);
    rightFlasher->setActive(!isLeftFlasherActive);
}

} // namespace scenery
