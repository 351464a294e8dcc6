/*
 * Start-up launches a coroutine that waits out the duration and then loads the menu.
 */
#include "ui/SplashScreen.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

void SplashScreen::start() {
    startRoutine(LoadNextScene());
}

engine::Routine SplashScreen::LoadNextScene() {
    co_await engine::wait(splashDuration);
    runtime().scenes().load("Menu");
}
