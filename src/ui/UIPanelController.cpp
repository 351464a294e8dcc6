/*
 * Runs the inherited fades on parts found on its own object. CenterAndFadeIn relies on start
 * having recorded the placed position; before that, onScreen() is still {0, 0}.
 */
#include "ui/UIPanelController.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void UIPanelController::takeParts() {
    panelRectTransform = componentOf<engine::RectTransform>(gameObject(), who());
    canvasGroup = componentOf<engine::CanvasGroup>(gameObject(), who());
}

void UIPanelController::CenterAndFadeIn() {
    startRoutine(FadeIn(onScreen()));
}

void UIPanelController::FadeOutAndMoveOffScreen() {
    startRoutine(FadeOut());
}

void UIPanelController::fadedOut() {
    runtime().scenes().load("Menu");
}
