#include "readback/ReadbackPractice.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "radio/Sounds.h"
#include "readback/ReadbackDevices.h"
#include "readback/ReadbackGrammar.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kWho = "ReadbackPractice";
constexpr float kPauseAfterRadio = 0.5f; // the scripted pilot answers after this, seconds
constexpr float kMeterWidth = 200;       // the level meter at full scale, canvas units

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// The level of the last 50 ms, 0..1 on a 60 dB scale.
float levelOf(const std::vector<float>& samples) {
    const size_t n = std::min<size_t>(samples.size(), engine::Microphone::kSampleRate / 20);
    if (n == 0)
        return 0;
    double sum = 0;
    for (size_t i = samples.size() - n; i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    const double db = 10 * std::log10(sum / double(n) + 1e-12);
    return float(std::clamp((db + 60) / 60, 0.0, 1.0));
}

} // namespace

bool ReadbackPractice::on() {
    const ReadbackDevices& devices = readbackDevices();
    return devices.on && devices.microphone && devices.recogniser;
}

void ReadbackPractice::clearanceGiven(const std::vector<std::string_view>& radioWords,
                                      const std::string& name) {
    readbackDevices().clearance = name;
    clearance_ = readElements(spokenWords(radioWords));
    record_ = Record{};
    record_.given = true;
    waitedAfterRadio_ = 0;
    if (on()) {
        std::string problem;
        if (!readbackDevices().recogniser->setGrammar(readbackGrammar(clearance_), problem))
            engine::log().error(std::string(kWho) + ": " + problem);
    }
    show("Read back the clearance: hold Space to talk");
}

void ReadbackPractice::movementBegan() {
    if (record_.given && !record_.done)
        record_.taxiedBefore = true;
}

void ReadbackPractice::pressToTalk() {
    if (on() && record_.given && !record_.done && !talking_)
        startTalking();
}

void ReadbackPractice::releaseToTalk() {
    if (talking_)
        stopTalking();
}

void ReadbackPractice::update() {
    if (!on() || !record_.given || record_.done)
        return;
    ReadbackDevices& devices = readbackDevices();
    if (devices.scripted) {
        const Sounds* sounds = gameObject().getComponent<Sounds>();
        if (!talking_ && !(sounds && sounds->frequencyActive)) {
            waitedAfterRadio_ += runtime().clock().delta();
            if (waitedAfterRadio_ >= kPauseAfterRadio)
                startTalking();
        } else if (talking_) {
            scriptedLeft_ -= runtime().clock().delta();
            if (scriptedLeft_ <= 0)
                stopTalking();
        }
    } else {
        const bool held = runtime().input().key(engine::Key::Space);
        if (held && !keyHeld_)
            pressToTalk();
        else if (!held && keyHeld_)
            releaseToTalk();
        keyHeld_ = held;
    }
    if (talking_) {
        devices.microphone->read(scriptedSamples_);
        const size_t heardSoFar =
            devices.scripted
                ? std::min(scriptedSamples_.size(),
                           size_t(std::max(0.0f, float(scriptedSamples_.size()) -
                                                     scriptedLeft_ * engine::Microphone::kSampleRate)))
                : scriptedSamples_.size();
        if (level_meter)
            level_meter->sizeDelta.x =
                kMeterWidth * levelOf(std::vector<float>(scriptedSamples_.begin(),
                                                         scriptedSamples_.begin() + long(heardSoFar)));
    }
}

void ReadbackPractice::startTalking() {
    ReadbackDevices& devices = readbackDevices();
    std::string problem;
    if (!devices.microphone->open(problem)) {
        // a folder of recordings may leave a clearance out: that one goes without a readback
        if (devices.scripted)
            engine::log().info(std::string(kWho) + ": no readback: " + problem);
        else
            engine::log().error(std::string(kWho) + ": the microphone does not open: " + problem);
        record_.done = true; // nothing can be heard: the challenge goes on without a readback
        show("No microphone: " + problem);
        return;
    }
    talking_ = true;
    scriptedSamples_.clear();
    if (devices.scripted) { // the whole recording is there at once; it is "spoken" for its length
        devices.microphone->read(scriptedSamples_);
        scriptedLeft_ = float(scriptedSamples_.size()) / engine::Microphone::kSampleRate;
    }
    show("Listening...");
}

void ReadbackPractice::stopTalking() {
    ReadbackDevices& devices = readbackDevices();
    devices.microphone->read(scriptedSamples_);
    devices.microphone->close();
    talking_ = false;
    if (level_meter)
        level_meter->sizeDelta.x = 0;
    hear();
}

void ReadbackPractice::hear() {
    const engine::Recognition heard = readbackDevices().recogniser->recognise(scriptedSamples_);
    ++record_.tries;
    record_.heard = joined(heard.words);
    const ClearanceElements said = readElements(heard.words);
    if (said.sayAgain && !said.unable) { // the pilot asks for the clearance again
        if (auto* sounds = gameObject().getComponent<Sounds>())
            sounds->sayAgain();
        --record_.tries;
        waitedAfterRadio_ = 0;
        show("Say again: the clearance once more");
        return;
    }
    if (heard.words.empty() || heard.confidence < kLeastConfidence) {
        if (record_.tries < kTries) {
            waitedAfterRadio_ = 0;
            show("Say again" + (record_.heard.empty() ? std::string() : " (heard: " + record_.heard + ")"));
            return;
        }
        record_.done = true;
        show("Not understood. Heard: " + (record_.heard.empty() ? std::string("nothing") : record_.heard) +
             ". Go ahead.");
        return;
    }
    record_.done = true;
    record_.understood = true;
    record_.grade = gradeReadback(clearance_, said);
    if (!record_.grade.unable) {
        ++graded_;
        correct_ += record_.grade.correct() ? 1 : 0;
    }
    if (text_readbacks)
        text_readbacks->text = std::to_string(correct_) + "/" + std::to_string(graded_);
    show(record_.grade.verdict() + "\nHeard: " + record_.heard);
    engine::log().info("readback: " + record_.grade.verdict() + " (heard: " + record_.heard + ")");
}

void ReadbackPractice::show(const std::string& text) {
    if (text_readback)
        text_readback->text = text;
}

bool ReadbackPractice::missedHoldShort() const {
    if (!record_.understood || record_.grade.unable)
        return false;
    return std::any_of(record_.grade.elements.begin(), record_.grade.elements.end(),
                       [](const ElementGrade& e) {
                           return e.kind == "hold short" && e.result != ElementGrade::Result::Correct;
                       });
}

std::string ReadbackPractice::debriefJson() const {
    const char* verdict = !record_.done             ? "not read back"
                          : !record_.understood     ? "not understood"
                          : record_.grade.unable    ? "unable"
                          : record_.grade.correct() ? "correct"
                                                    : "incomplete";
    nlohmann::json elements = nlohmann::json::array();
    if (record_.understood)
        for (const ElementGrade& e : record_.grade.elements)
            elements.push_back(
                {{"element", e.kind}, {"expected", e.expected}, {"result", resultName(e.result)}});
    nlohmann::json cleared = nlohmann::json::array(); // what the clearance asks to be read back
    for (const ElementGrade& e : gradeReadback(clearance_, clearance_).elements)
        cleared.push_back(e.expected);
    nlohmann::json out{{"verdict", verdict},
                       {"clearance", cleared},
                       {"text", record_.understood ? record_.grade.verdict() : std::string(verdict)},
                       {"elements", elements},
                       {"heard", record_.heard},
                       {"tries", record_.tries},
                       {"taxiedBeforeReadback", record_.taxiedBefore}};
    return out.dump();
}
