// The airport menu. An airport button sends the menu panel off screen and brings the loading
// display on at once; 1.5 s later the menu music goes and the airport scene, named by its code,
// loads in the background while the spinner turns. There is no way back from the loading display,
// except when the airport fails to load: then the menu scene comes back whole, music and all, and
// says which airport could not be loaded. The day, dusk and night buttons choose the time of day
// of the visit (kept in the app's settings); the others are dimmed.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
class Text;
class Registry;
} // namespace engine

class Menu : public engine::Component {
public:
    // Store links for the scene to fill; nothing reads them.
    std::string iOSAppStoreURL = "https://apps.apple.com/app/id0000000000";
    std::string AndroidAppStoreURL = "https://play.google.com/store/apps/details?id=com.example.app";
    engine::Ref<engine::Image> loadingSpinner; // may be empty
    engine::Ref<engine::RectTransform> mainDisplay;
    engine::Ref<engine::RectTransform> loadingDisplay;
    engine::Ref<engine::GameObject> musicManager; // for the scene to set; the music is found by name
    engine::Ref<engine::Text> loadProblemText;    // may be empty: where the menu says a load failed
    engine::Ref<engine::Image> dayButton, duskButton, nightButton; // may be empty

    void start() override;
    void update() override;

    void Button_CYBW();
    void Button_CYXX();
    void Button_CYPK();
    void Button_CYYJ();
    void chooseTimeOfDay(const std::string& name); // "day", "dusk" or "night"
    void openInstructions();
    void OpenAppStore();

    static constexpr float kSpinnerDegreesPerSecond = -200; // clockwise on screen
    static constexpr float kLoadDelay = 1.5f;               // seconds from the button to the load
    static constexpr engine::Color kUnchosenTint{0.5f, 0.55f, 0.65f, 1};

private:
    friend void registerUiComponents(engine::Registry& registry);

    // Only ever invoked by name, kLoadDelay after the airport's button.
    void loadCYBW();
    void loadCYXX();
    void loadCYPK();
    void loadCYYJ();

    void showTimeOfDay();
    void showLoadingDisplay(const char* loadOperation);
    void loadAirport(const std::string& code);
    void stopMusic();
    engine::Routine LoadAsyncScene(std::string sceneName);
    void comeBackAfterFailedLoad(const std::string& sceneName);
    void sayLoadFailed(const std::string& sceneName);

    // The airport whose load failed, until the menu that comes back has said so.
    static inline std::string failedLoad;
    engine::Vec2 mainDisplayShown_{0, 0};
    engine::Vec2 loadingDisplayParked_{0, 0};
};
