#include "ui/UiComponents.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AirportProgress.h"
#include "ui/BackdropOrbit.h"
#include "ui/FadeScript.h"
#include "ui/FlashText.h"
#include "ui/FlashingImage.h"
#include "ui/ImageManager.h"
#include "ui/LoadSceneOnClick.h"
#include "ui/Menu.h"
#include "ui/SplashScreen.h"
#include "ui/TimeOfDayLighting.h"
#include "ui/TimerScript.h"
#include "ui/UIAdController.h"
#include "ui/UIPanelController.h"

void registerUiComponents(engine::Registry& registry) {
    registry.add<AirportProgress>("AirportProgress").field("airport", &AirportProgress::airport);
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
    registry.add<TimeOfDayLighting>("TimeOfDayLighting");
    registry.add<BackdropOrbit>("BackdropOrbit")
        .field("centre", &BackdropOrbit::centre)
        .field("radius", &BackdropOrbit::radius)
        .field("height", &BackdropOrbit::height)
        .field("degreesPerSecond", &BackdropOrbit::degreesPerSecond)
        .field("startAngle", &BackdropOrbit::startAngle);
    registry.add<SplashScreen>("SplashScreen").field("splashDuration", &SplashScreen::splashDuration);
    registry.add<Menu>("Menu")
        .field("iOSAppStoreURL", &Menu::iOSAppStoreURL)
        .field("AndroidAppStoreURL", &Menu::AndroidAppStoreURL)
        .field("loadingSpinner", &Menu::loadingSpinner)
        .field("mainDisplay", &Menu::mainDisplay)
        .field("loadingDisplay", &Menu::loadingDisplay)
        .field("musicManager", &Menu::musicManager)
        .field("loadProblemText", &Menu::loadProblemText)
        .field("dayButton", &Menu::dayButton)
        .field("duskButton", &Menu::duskButton)
        .field("nightButton", &Menu::nightButton)
        .operation("Button_CYBW", &Menu::Button_CYBW)
        .operation("Button_CYXX", &Menu::Button_CYXX)
        .operation("Button_CYPK", &Menu::Button_CYPK)
        .operation("Button_CYYJ", &Menu::Button_CYYJ)
        .operation("loadCYBW", &Menu::loadCYBW)
        .operation("loadCYXX", &Menu::loadCYXX)
        .operation("loadCYPK", &Menu::loadCYPK)
        .operation("loadCYYJ", &Menu::loadCYYJ)
        .operation("chooseTimeOfDay", &Menu::chooseTimeOfDay)
        .operation("openInstructions", &Menu::openInstructions)
        .operation("OpenAppStore", &Menu::OpenAppStore);
    registry.add<LoadSceneOnClick>("LoadSceneOnClick")
        .field("yourButton", &LoadSceneOnClick::yourButton)
        .field("sceneNameToLoad", &LoadSceneOnClick::sceneNameToLoad)
        .operation("LoadScene", &LoadSceneOnClick::LoadScene)
        .operation("RequestRating", &LoadSceneOnClick::RequestRating);
}
