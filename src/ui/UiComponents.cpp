#include "ui/UiComponents.h"

#include "engine/core/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/FadeScript.h"
#include "ui/FlashText.h"
#include "ui/FlashingImage.h"
#include "ui/ImageManager.h"
#include "ui/TimerScript.h"
#include "ui/UIAdController.h"
#include "ui/UIPanelController.h"

void registerUiComponents(engine::Registry& registry) {
    registry.add<FadeScript>("FadeScript")
        .field("bg", &FadeScript::bg)
        .operation("fadeIn", &FadeScript::fadeIn)
        .operation("fadeOut", &FadeScript::fadeOut);
    registry.add<FlashingImage>("FlashingImage")
        .field("image", &FlashingImage::image)
        .field("flashSpeed", &FlashingImage::flashSpeed)
        .operation("StartFlashing", &FlashingImage::StartFlashing)
        .operation("StopFlashing", &FlashingImage::StopFlashing);
    registry.add<FlashText>("FlashText")
        .field("text", &FlashText::text)
        .field("fadeDuration", &FlashText::fadeDuration);
    registry.add<UIAdController>("UIAdController")
        .field("panelRectTransform", &UIAdController::panelRectTransform)
        .field("canvasGroup", &UIAdController::canvasGroup)
        .operation("CenterAndFadeIn", &UIAdController::CenterAndFadeIn)
        .operation("FadeOutAndMoveOffScreen", &UIAdController::FadeOutAndMoveOffScreen)
        .operation("OpenAppStore", &UIAdController::OpenAppStore);
    registry.add<UIPanelController>("UIPanelController")
        .field("panelRectTransform", &UIPanelController::panelRectTransform)
        .field("canvasGroup", &UIPanelController::canvasGroup)
        .operation("CenterAndFadeIn", &UIPanelController::CenterAndFadeIn)
        .operation("FadeOutAndMoveOffScreen", &UIPanelController::FadeOutAndMoveOffScreen);
    registry.add<ImageManager>("ImageManager").field("images", &ImageManager::images);
    registry.add<TimerScript>("TimerScript")
        .field("TimerText", &TimerScript::TimerText)
        .operation("Reset", &TimerScript::Reset)
        .operation("StartTimer", &TimerScript::StartTimer)
        .operation("StopTimer", &TimerScript::StopTimer)
        .operation("UpdateTimerText", &TimerScript::UpdateTimerText);
}
