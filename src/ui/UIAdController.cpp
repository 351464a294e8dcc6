#include "ui/UIAdController.h"

#include "challenge/GameManager.h"
#include "challenge/SceneLookup.h"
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
    if (auto* gameManager = findComponentOn<GameManager>(runtime(), "scripts", who()))
        gameManager->loadNextLevel();
}
