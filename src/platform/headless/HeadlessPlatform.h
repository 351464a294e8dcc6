// The platform for tests and headless runs: no window, no sound card. The screen is 1280 x 720;
// sounds go to a recording device; links are written down instead of opened; every scene's data
// is at hand unless a test says it is still downloading (or cannot be had).
#pragma once

#include "engine/core/Platform.h"
#include "platform/headless/RecordingAudioDevice.h"

#include <string>
#include <vector>

namespace engine {

class HeadlessPlatform : public Platform {
public:
    AudioDevice& audioDevice() override { return audio_; }
    void openLink(const std::string& url) override { links_.push_back(url); }
    Vec2 screenSize() const override { return screen_; }
    SceneData sceneData(const std::string&) override { return sceneData_; }

    RecordingAudioDevice& recorder() { return audio_; }
    const std::vector<std::string>& openedLinks() const { return links_; }
    void setScreenSize(Vec2 size) { screen_ = size; }
    void setSceneData(SceneData state) { sceneData_ = state; }

private:
    RecordingAudioDevice audio_;
    std::vector<std::string> links_;
    Vec2 screen_{1280, 720};
    SceneData sceneData_ = SceneData::Ready;
};

} // namespace engine
