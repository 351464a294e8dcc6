#include "control/PavementCheck.h"

#include "control/OrbitApproachAndDelete.h"
#include "control/TaxiInstruments.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/RectTransform.h"
#include "routes/ChallengeFlow.h"

#include <cmath>

namespace {
constexpr const char* kWho = "PavementCheck";
}

void PavementCheck::start() {
    rumble = gameObject().getComponent<engine::AudioSource>();
    gameManager = findComponentOn<ChallengeFlow>(runtime(), "scripts", kWho);
    requireField(pavement, kWho, "pavement");
    requireField(instruments, kWho, "instruments");
}

bool PavementCheck::onPavement(float x, float z) const {
    if (!pavement)
        return true;
    for (const auto& piece : pavement->children()) {
        const engine::Transform& box = piece->transform();
        const engine::Vec3 centre = box.position();
        const float heading = glm::radians(box.eulerAngles().y);
        const float dx = x - centre.x, dz = z - centre.z;
        // into the piece's own axes: z along its heading, x to its right
        const float along = dx * std::sin(heading) + dz * std::cos(heading);
        const float across = dx * std::cos(heading) - dz * std::sin(heading);
        const engine::Vec3 size = box.lossyScale();
        if (std::fabs(across) <= size.x / 2 && std::fabs(along) <= size.z / 2)
            return true;
    }
    return false;
}

void PavementCheck::update() {
    if (!instruments || !instruments->aircraft)
        return;
    const engine::Transform& aircraft = *instruments->aircraft;
    const auto* orbit = aircraft.gameObject().getComponent<OrbitApproachAndDelete>();
    const bool taxiing = !orbit || orbit->isTargetReached;
    const engine::Vec3 at = aircraft.position();
    const bool off = taxiing && !onPavement(at.x, at.z);
    const bool rolling = off && instruments->groundSpeed() > movingSpeed;
    if (rumble && rolling && !rumble->isPlaying())
        rumble->play();
    else if (rumble && !rolling && rumble->isPlaying())
        rumble->stop();
    const int level = gameManager ? gameManager->gameLevel : 0;
    if (off && hint && level != hintedLevel_) {
        hintedLevel_ = level;
        hint->anchoredPosition = hintShown;
        invoke("hideHint", hintSeconds);
    }
}

void PavementCheck::hideHint() {
    if (hint)
        hint->anchoredPosition = hintParked;
}
