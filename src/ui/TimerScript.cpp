#include "ui/TimerScript.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

std::string TimerScript::clockText(float seconds) {
    const auto minutes = static_cast<int>(std::floor(seconds / 60));
    const auto rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
    return text;
}

void TimerScript::start() {
    requireField(TimerText, "TimerScript", "TimerText");
    elapsedTime = 0;
    UpdateTimerText();
}

void TimerScript::update() {
    if (!isRunning)
        return;
    elapsedTime += runtime().clock().delta();
    UpdateTimerText();
}

void TimerScript::Reset() {
    elapsedTime = 0;
    UpdateTimerText();
}

void TimerScript::StartTimer() {
    isRunning = true;
}

void TimerScript::StopTimer() {
    isRunning = false;
}

void TimerScript::UpdateTimerText() {
    if (TimerText)
        TimerText->text = clockText(elapsedTime);
}
