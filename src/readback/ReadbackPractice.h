// The player's readback of each clearance, on "scripts" beside the flow controller: after the
// controller has spoken, push-to-talk (Space held, or the HUD button's press and release) opens
// the microphone, the level shows while it is held, and on release the recogniser hears the
// readback and it is graded against the clearance. Unsure of what it heard, it asks "Say again";
// after three tries it shows what it heard and lets the player go on. A scripted microphone
// (--readback-wav) reads back by itself once the controller has finished.
#pragma once

#include "engine/core/Component.h"
#include "readback/ClearanceElements.h"
#include "readback/ReadbackGrading.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
class RectTransform;
} // namespace engine

class ReadbackPractice : public engine::Component {
public:
    static constexpr float kLeastConfidence = 0.6f; // below it the readback is asked again
    static constexpr int kTries = 3;

    engine::Ref<engine::Text> text_readback;        // what was heard and the verdict; optional
    engine::Ref<engine::Text> text_readbacks;       // the HUD's count, "2/3"; optional
    engine::Ref<engine::RectTransform> level_meter; // its width follows the level; optional

    // The readback of one clearance.
    struct Record {
        bool given = false;        // a clearance waits for (or had) its readback
        bool done = false;         // graded, "unable", or given up after three tries
        bool understood = false;   // graded on what was heard with confidence
        ReadbackGrade grade;       // when understood
        std::string heard;         // the words of the last try
        int tries = 0;             // readbacks spoken
        bool taxiedBefore = false; // movement began before it was done
    };

    // Whether readback practice is on for this run (the setting, or --readback-wav).
    static bool on();

    void update() override;
    // A new clearance has been given, in the controller's radio words; `name` is its challenge,
    // "CYBW-01".
    void clearanceGiven(const std::vector<std::string_view>& radioWords, const std::string& name);
    // The aircraft started to move in this challenge.
    void movementBegan();
    // The HUD button's press and release (bound by name).
    void pressToTalk();
    void releaseToTalk();

    const Record& record() const { return record_; }
    int correctCount() const { return correct_; }
    int gradedCount() const { return graded_; }
    // Whether the hold-short limit was not read back correctly (the supervisor says so).
    bool missedHoldShort() const;
    // The record as the debrief line carries it (JSON object text).
    std::string debriefJson() const;

private:
    void startTalking();
    void stopTalking();
    void hear();
    void show(const std::string& text);

    ClearanceElements clearance_;
    Record record_;
    bool talking_ = false;
    bool keyHeld_ = false;
    float waitedAfterRadio_ = 0;
    float scriptedLeft_ = 0; // seconds the scripted speaker still talks
    std::vector<float> scriptedSamples_;
    int correct_ = 0, graded_ = 0;
};
