#include "readback/ReadbackComponents.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "readback/ReadbackPractice.h"

void registerReadbackComponents(engine::Registry& registry) {
    registry.add<ReadbackPractice>("ReadbackPractice")
        .field("text_readback", &ReadbackPractice::text_readback)
        .field("text_readbacks", &ReadbackPractice::text_readbacks)
        .field("level_meter", &ReadbackPractice::level_meter)
        .operation("pressToTalk", &ReadbackPractice::pressToTalk)
        .operation("releaseToTalk", &ReadbackPractice::releaseToTalk);
}
