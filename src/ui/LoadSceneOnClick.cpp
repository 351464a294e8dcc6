/*
 * Passes a button's scene name to the scene manager, and the app's own Android id to the rating
 * page; awake must have copied the ids from the settings first.
 */
#include "ui/LoadSceneOnClick.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "ui/AppSettings.h"
#include "ui/StoreLinks.h"

void LoadSceneOnClick::awake() {
    const AppSettings& settings = appSettings(runtime().scenes().contentDir());
    iOSAppId = settings.iOSAppId;
    androidAppId = settings.androidAppId;
}

void LoadSceneOnClick::LoadScene(const std::string& sceneToLoad) {
    runtime().scenes().load(sceneToLoad);
}

void LoadSceneOnClick::RequestRating() {
    engine::log().info("requestRating()");
    openRatingPage(runtime(), androidAppId, "LoadSceneOnClick");
}
