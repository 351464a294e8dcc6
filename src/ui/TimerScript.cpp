/*
 * Frame time adds up while the timer runs, is split into whole minutes and seconds, and is
 * formatted only when that pair changes.
 */
#include "ui/TimerScript.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

TimerScript::Reading TimerScript::readingOf(float seconds) {
    // 754.9 s gives floor(12.58) = 12 minutes and floor(34.9) = 34 seconds, shown as "12:34".
    return {static_cast<int>(std::floor(seconds / 60)),
            static_cast<int>(std::floor(std::fmod(seconds, 60.0f)))};
}

std::string TimerScript::textOf(Reading reading) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", reading.minutes, reading.seconds);
    return text;
}

std::string TimerScript::clockText(float seconds) {
    return textOf(readingOf(seconds));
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

// The clock reads the same for sixty frames a second: it is formatted when the reading changes.
void TimerScript::UpdateTimerText() {
    if (!TimerText)
        return;
    const Reading reading = readingOf(elapsedTime);
    // The empty text marks a clock not yet formatted; without that test the first reading, 0:00,
    // would equal the default shown_ and never be written.
    if (shownText_.empty() || reading != shown_) {
        shownText_ = textOf(reading);
        shown_ = reading;
    }
    if (TimerText->text != shownText_)
        TimerText->text = shownText_;
}
