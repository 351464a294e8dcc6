/*
 * An airport button swaps the two panels and schedules a load operation by name; when that runs,
 * it stops the music and starts a coroutine that polls the background load once a frame. A failed
 * load stores the airport's code in a static string and loads the menu scene, whose start shows
 * the message. If even that scene cannot load, this object restores its own panels from the
 * positions saved at start-up. The time-of-day choice goes through the app's settings, and the
 * button tints are derived from what is stored there.
 */
#include "ui/Menu.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "radio/MusicManager.h"
#include "ui/AppSettings.h"
#include "ui/StoreLinks.h"

namespace {
constexpr const char* kWho = "Menu";
}

void Menu::start() {
    // Both positions are saved before a button can move the panels, because
    // comeBackAfterFailedLoad puts them back from here.
    if (mainDisplay)
        mainDisplayShown_ = mainDisplay->anchoredPosition;
    if (loadingDisplay)
        loadingDisplayParked_ = loadingDisplay->anchoredPosition;
    // The static string outlives the menu object that set it; clearing it keeps a later visit to
    // the menu from repeating the message.
    if (!failedLoad.empty()) {
        sayLoadFailed(failedLoad);
        failedLoad.clear();
    }
    showTimeOfDay();
}

void Menu::update() {
    if (!loadingSpinner)
        return;
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
    // turns the spinner by -200 * 0.02 = -4 degrees.
    const float degrees = kSpinnerDegreesPerSecond * runtime().clock().delta();
    loadingSpinner->transform().rotate({0, 0, degrees}, engine::Space::Self);
}

void Menu::Button_CYBW() {
    showLoadingDisplay("loadCYBW");
}
void Menu::Button_CYXX() {
    showLoadingDisplay("loadCYXX");
}
void Menu::Button_CYPK() {
    showLoadingDisplay("loadCYPK");
}
void Menu::Button_CYYJ() {
    showLoadingDisplay("loadCYYJ");
}

void Menu::loadCYBW() {
    loadAirport("CYBW");
}
void Menu::loadCYXX() {
    loadAirport("CYXX");
}
void Menu::loadCYPK() {
    loadAirport("CYPK");
}
void Menu::loadCYYJ() {
    loadAirport("CYYJ");
}

void Menu::chooseTimeOfDay(const std::string& name) {
    const auto time = engine::timeOfDayNamed(name);
    if (!time) {
        engine::log().error(std::string(kWho) + ": no time of day '" + name + "' (day, dusk or night)");
        return;
    }
    // The choice is stored first, because showTimeOfDay reads it back from the settings to pick
    // the button to highlight.
    rememberTimeOfDay(runtime().scenes().contentDir(), *time);
    showTimeOfDay();
}

void Menu::showTimeOfDay() {
    if (!dayButton && !duskButton && !nightButton)
        return; // a menu without the choice has no settings to read
    const engine::TimeOfDay chosen = appSettings(runtime().scenes().contentDir()).timeOfDay;
    const std::pair<engine::Ref<engine::Image>*, engine::TimeOfDay> buttons[] = {
        {&dayButton, engine::TimeOfDay::Day},
        {&duskButton, engine::TimeOfDay::Dusk},
        {&nightButton, engine::TimeOfDay::Night}};
    for (auto [image, time] : buttons)
        if (*image)
            (*image)->color = time == chosen ? engine::Color{1, 1, 1, 1} : kUnchosenTint;
}

void Menu::openInstructions() {
    runtime().scenes().load("Instructions");
}

void Menu::OpenAppStore() {
    engine::log().info("go to da app store");
    openPromotedAppPage(runtime(), kWho);
}

void Menu::showLoadingDisplay(const char* loadOperation) {
    // The panel leaves upwards with all its buttons, so no second airport can be chosen.
    if (requireField(mainDisplay, kWho, "mainDisplay"))
        mainDisplay->anchoredPosition = {0, 2000};
    if (requireField(loadingDisplay, kWho, "loadingDisplay"))
        loadingDisplay->anchoredPosition = {0, 0};
    // The string must match an operation name entered in registerUiComponents, since the load
    // function is looked up by name when the delay ends.
    invoke(loadOperation, kLoadDelay);
}

void Menu::loadAirport(const std::string& code) {
    stopMusic();
    startRoutine(LoadAsyncScene(code));
}

void Menu::stopMusic() {
    // Without a music object there is nothing to stop; the load goes on.
    engine::GameObject* music = runtime().scene().find("music");
    if (MusicManager* manager = music ? music->getComponent<MusicManager>() : nullptr)
        manager->DestroyMusicManager();
}

// The name is taken by value: the coroutine goes on after loadAirport has returned, when the
// caller's temporary string is gone.
engine::Routine Menu::LoadAsyncScene(std::string sceneName) {
    const auto load = runtime().scenes().loadAsync(sceneName);
    while (!load->isDone())
        co_await engine::nextFrame();
    if (load->failed())
        comeBackAfterFailedLoad(sceneName);
}

// The scene loader has written what is wrong with the airport; the player gets the menu back.
void Menu::comeBackAfterFailedLoad(const std::string& sceneName) {
    // Set before the load, so that the start of the new menu finds the name.
    failedLoad = sceneName;
    if (!runtime().scenes().load("Menu"))
        return;
    // the menu scene itself cannot be read again: this one comes back as it is, without music
    failedLoad.clear();
    if (mainDisplay)
        mainDisplay->anchoredPosition = mainDisplayShown_;
    if (loadingDisplay)
        loadingDisplay->anchoredPosition = loadingDisplayParked_;
    sayLoadFailed(sceneName);
}

void Menu::sayLoadFailed(const std::string& sceneName) {
    if (loadProblemText)
        loadProblemText->text = sceneName + " could not be loaded. Please choose another airport.";
}
