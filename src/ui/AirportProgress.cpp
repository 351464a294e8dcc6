#include "ui/AirportProgress.h"

#include "engine/core/Logbook.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Text.h"

void AirportProgress::start() {
    auto* label = componentOf<engine::Text>(gameObject(), "AirportProgress");
    if (!label)
        return;
    const engine::Logbook& book = engine::logbook();
    label->text = book.keeping() ? std::to_string(book.cleanChallenges(airport)) + " of " +
                                       std::to_string(kChallenges) + " clean"
                                 : "";
}
