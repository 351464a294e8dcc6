// The challenge clock on "scripts", shown as minutes and seconds ("12:34"). Reset does not stop
// it; the orbit approach or the continuation script starts it, the finish stops it.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

class TimerScript : public engine::Component {
public:
    engine::Ref<engine::Text> TimerText;

    void start() override;
    void update() override;
    void Reset();
    void StartTimer();
    void StopTimer();
    void UpdateTimerText();

    bool running() const { return isRunning; }
    float elapsed() const { return elapsedTime; }
    // "{0}:{1:00}": whole minutes, then whole seconds with two digits; no hour field.
    static std::string clockText(float seconds);

private:
    float elapsedTime = 0;
    bool isRunning = false;
};
