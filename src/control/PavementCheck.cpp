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

PavementCheck::Piece PavementCheck::pieceOf(const engine::Transform& box) {
    const engine::Vec3 centre = box.position();
    const float heading = glm::radians(box.eulerAngles().y);
    const engine::Vec3 size = box.lossyScale();
    return {&box,       box.version(), centre.x, centre.z, std::sin(heading), std::cos(heading),
            size.x / 2, size.z / 2};
}

bool PavementCheck::onPavement(float x, float z) const {
    if (!pavement)
        return true;
    const auto& children = pavement->children();
    pieces_.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const engine::Transform& box = children[i]->transform();
        Piece& piece = pieces_[i];
        if (piece.transform != &box || piece.version != box.version())
            piece = pieceOf(box);
        const float dx = x - piece.x, dz = z - piece.z;
        // into the piece's own axes: z along its heading, x to its right
        const float along = dx * piece.sin + dz * piece.cos;
        const float across = dx * piece.cos - dz * piece.sin;
        if (std::fabs(across) <= piece.halfWidth && std::fabs(along) <= piece.halfLength)
            return true;
    }
    return false;
}

void PavementCheck::update() {
    if (!instruments || !instruments->aircraft)
        return;
    const engine::Transform& aircraft = *instruments->aircraft;
    const auto* orbit = orbit_.on(aircraft.gameObject());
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
        invoke(&PavementCheck::hideHint, hintSeconds);
    }
}

void PavementCheck::hideHint() {
    if (hint)
        hint->anchoredPosition = hintParked;
}
