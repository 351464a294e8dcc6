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
    // What the clock shows: whole minutes and whole seconds.
    struct Reading {
        int minutes = 0, seconds = 0;
        friend bool operator==(const Reading&, const Reading&) = default;
    };
    static Reading readingOf(float seconds);
    static std::string textOf(Reading reading);

    float elapsedTime = 0;
    bool isRunning = false;
    // The text last formatted and its reading: formatted again only when the reading changes.
    Reading shown_;
    std::string shownText_;
};
