// The generic navigation button behaviour: a button bound to LoadScene with a scene name as its
// argument loads that scene; one bound to RequestRating opens the app's page in the Android store.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Button;
}

class LoadSceneOnClick : public engine::Component {
public:
    engine::Ref<engine::Button> yourButton; // for the scene to set; the binding lives on the button
    std::string sceneNameToLoad;            // for the scene to set; the button gives the name

    void awake() override;
    void LoadScene(const std::string& sceneToLoad);
    void RequestRating();

private:
    // The app's own store ids, from the settings of the app.
    std::string iOSAppId;
    std::string androidAppId;
};
