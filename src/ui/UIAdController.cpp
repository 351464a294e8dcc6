#include "ui/UIAdController.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "ui/NextChallenge.h"
#include "ui/StoreLinks.h"

void UIAdController::CenterAndFadeIn() {
    startRoutine(FadeIn({0, 33}));
    invoke("FadeOutAndMoveOffScreen", 5.0f); // timed from the call, not from the end of the fade-in
}

void UIAdController::FadeOutAndMoveOffScreen() {
    startRoutine(FadeOut());
}

void UIAdController::OpenAppStore() {
    openPromotedAppPage(runtime(), who());
}

void UIAdController::fadedOut() {
    if (NextChallenge* flow = findComponentOn<NextChallenge>(runtime(), "scripts", who()))
        flow->loadNextLevel();
}
