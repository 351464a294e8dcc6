#include "challenge/PauseMenu.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr const char* kWho = "PauseMenu";
}

void PauseMenu::start() {
    if (!engine::requireField(panel, kWho, "panel"))
        return;
    panelShown_ = panel->anchoredPosition;
    panel->anchoredPosition = {panelShown_.x, kParkedY};
}

void PauseMenu::update() {
    const engine::Input& input = runtime().input();
    if (!input.keyDown(engine::Key::Escape) && !input.keyDown(engine::Key::P) &&
        !input.keyDown(engine::Key::JoystickStart))
        return;
    if (paused_)
        Resume();
    else
        Pause();
}

void PauseMenu::Pause() {
    if (paused_ || runtime().paused())
        return; // already held, by this or by the debrief
    paused_ = true;
    runtime().setPaused(true);
    runtime().audio().pauseAll(runtime().clock().time());
    if (panel)
        panel->anchoredPosition = panelShown_;
}

void PauseMenu::Resume() {
    if (!paused_)
        return;
    paused_ = false;
    runtime().setPaused(false);
    runtime().audio().resumeAll(runtime().clock().time());
    if (panel)
        panel->anchoredPosition = {panelShown_.x, kParkedY};
}

void PauseMenu::LeaveAirport() {
    Resume(); // the sounds of the menu must not start into a held device
    runtime().scenes().load("Menu");
}

void PauseMenu::onDestroy() {
    if (paused_) // the scene goes while paused: the device lets go of what it held
        runtime().audio().resumeAll(runtime().clock().time());
}
