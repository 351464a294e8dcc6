#include "challenge/GameManager.h"

#include "challenge/ChallengeScripts.h"
#include "challenge/FeedbackPhrases.h"
#include "control/CameraControl.h"
#include "control/OrbitApproachAndDelete.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "radio/Sounds.h"
#include "readback/ReadbackPractice.h"
#include "routes/DetectionManager.h"
#include "ui/AppSettings.h"
#include "ui/FadeScript.h"
#include "ui/ImageManager.h"
#include "ui/StoreLinks.h"
#include "ui/TimerScript.h"
#include "ui/UIAdController.h"
#include "ui/UIPanelController.h"

#include <array>
#include <span>

namespace {

constexpr const char* kWho = "GameManager";
constexpr float kPostChallengeDelay = 3.5f;

void moveTo(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 position) {
    if (rect)
        rect->anchoredPosition = position;
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

struct VoiceAndSupervisor {
    int voice;
    GameManager::Supervisor_Choice supervisor;
};

// Draw k = 1..7: voice pack 2 comes with two characters.
constexpr std::array<VoiceAndSupervisor, 7> kDraws{{
    {1, GameManager::Supervisor_Choice::Kesbo},
    {2, GameManager::Supervisor_Choice::Alvane},
    {3, GameManager::Supervisor_Choice::Rinna},
    {4, GameManager::Supervisor_Choice::Bodrel},
    {5, GameManager::Supervisor_Choice::Osselt},
    {6, GameManager::Supervisor_Choice::Feswick},
    {2, GameManager::Supervisor_Choice::Pruma},
}};

struct Verdict {
    Panel_supervisor::SupervisorMood mood;
    std::span<const std::string_view> pool;
};

// An incursion outweighs any number of taxi errors; taxi errors never get the happiest face.
Verdict verdictFor(int incursions, int taxiErrors) {
    using Mood = Panel_supervisor::SupervisorMood;
    if (incursions >= 1)
        return {Mood::neutral, kIncursionPool};
    if (taxiErrors >= 2)
        return {Mood::pleased, kSeveralErrorsPool};
    if (taxiErrors == 1)
        return {Mood::happy, kOneErrorPool};
    return {Mood::veryhappy, kCleanPool};
}

} // namespace

void GameManager::awake() {
    const AppSettings& settings = appSettings(runtime().scenes().contentDir());
    iOSAppId = settings.iOSAppId;
    androidAppId = settings.androidAppId;
}

void GameManager::start() {
    sounds = componentOf<Sounds>(gameObject(), kWho);
    detectionManager = componentOf<DetectionManager>(gameObject(), kWho);
    for (auto [ref, name] : {std::pair{&map, "map"},
                             {&map_large, "map_large"},
                             {&map_target, "map_target"},
                             {&map_target_large, "map_target_large"},
                             {&QuitPopup, "QuitPopup"},
                             {&joystick_instructions, "joystick_instructions"}})
        requireField(*ref, kWho, name);
    for (auto [ref, name] : {std::pair{&textfield_instruction, "textfield_instruction"},
                             {&text_gameComplete, "text_gameComplete"},
                             {&text_missions, "text_missions"},
                             {&text_taxiErrors, "text_taxiErrors"},
                             {&text_incursions, "text_incursions"}})
        requireField(*ref, kWho, name);
    requireField(wasd_movement, kWho, "wasd_movement");
    requireField(camera_transform, kWho, "camera_transform");
    requireField(zoomTargetPlane, kWho, "zoomTargetPlane");
    // what the visit needs after an assignment and at its end, named now rather than then
    if (engine::GameObject* interstitial = findSceneObject(runtime(), "Interstitial", kWho)) {
        componentOf<ImageManager>(*interstitial, kWho);
        componentOf<UIAdController>(*interstitial, kWho);
    }
    findComponentOn<UIPanelController>(runtime(), "Game Complete", kWho);

    map_visible = {402, -254};
    map_hidden = {472, 1000};
    map_large_visible = {0, 0};
    map_large_hidden = {-15, 2000};
    moveTo(map, {402, -254});
    moveTo(map_large, map_large_hidden);
    drawVoiceAndSupervisor();
    if (ReadbackPractice::on() && !gameObject().getComponent<ReadbackPractice>())
        gameObject().addComponent<ReadbackPractice>();
    gameLevel = 0;
    loadNextLevel();
}

void GameManager::drawVoiceAndSupervisor() {
    const int k = engine::random().range(1, 8);
    const VoiceAndSupervisor& draw = kDraws[static_cast<size_t>(k - 1)];
    voice = draw.voice;
    supervisor = draw.supervisor;
}

void GameManager::loadNextLevel() {
    motionPaused = false;
    score_taxiErrors_temp = 0;
    score_incursions_temp = 0;
    gameLevel += 1;
    if (detectionManager)
        detectionManager->loadLevel();
    if (const ChallengeScript* script = challengeScript(airport, gameLevel))
        applyScript(*script);
    fadeInstruction(true);
    if (wasd_movement)
        wasd_movement->hidePlane = false;
}

void GameManager::applyScript(const ChallengeScript& script) {
    if (sounds) {
        Sounds::RadioWords words; // the slots after the last word stay empty
        for (size_t i = 0; i < script.words.size() && i < words.size(); ++i)
            words[i] = script.words[i];
        sounds->transmissionQueue(voice, words, "");
    }
    setText(textfield_instruction, std::string(script.text));
    if (auto* readback = gameObject().getComponent<ReadbackPractice>())
        readback->clearanceGiven(script.words,
                                 airport + (gameLevel < 10 ? "-0" : "-") + std::to_string(gameLevel));
    TimerScript* timer = componentOf<TimerScript>(gameObject(), kWho);
    if (script.pose) {
        placeStartPose(script);
        if (timer)
            timer->Reset(); // the orbit approach starts it on arrival
    } else if (timer) {
        timer->Reset();
        timer->StartTimer();
    }
}

void GameManager::placeStartPose(const ChallengeScript& script) {
    const StartPose& pose = *script.pose;
    if (camera_transform) {
        camera_transform->setPosition(pose.camera);
        camera_transform->setEulerAngles(pose.cameraRotation);
    }
    if (zoomTargetPlane) {
        zoomTargetPlane->setPosition(pose.aircraft);
        zoomTargetPlane->setEulerAngles({0, pose.heading, 0});
    }
    if (camera_transform)
        if (auto* orbit = componentOf<OrbitApproachAndDelete>(camera_transform->gameObject(), kWho))
            orbit->isTargetReached = false;
}

void GameManager::fadeInstruction(bool in) {
    if (!textfield_instruction)
        return;
    FadeScript* fade = componentOf<FadeScript>(textfield_instruction->gameObject(), kWho);
    if (!fade)
        return;
    if (in)
        fade->fadeIn();
    else
        fade->fadeOut();
}

// 32-bit float arithmetic throughout, as the maps were drawn with it.
bool GameManager::markerPositions(const std::string& airport, float x, float z, engine::Vec2& small,
                                  engine::Vec2& large) {
    if (airport == "CYBW") {
        small = large = {0.4f * x - 13068.0f, 0.4f * z - 1538.4f};
    } else if (airport == "CYXX") {
        small = large = {(x + 1450.0f) / 2.56f, (z - 1100.0f) / 2.65f};
    } else if (airport == "CYYJ") {
        small = {(x + 902.0f) / 1.664f, (z - 677.0f) / 1.696f};
        large = {(x + 902.0f) / 1.5f, (z - 677.0f) / 1.696f};
    } else if (airport == "CYPK") {
        small = large = {(x + 1160.0f) / 1.8f, (z - 890.0f) / 1.8f};
    } else {
        return false;
    }
    return true;
}

const GameManager::MarkerPlace& GameManager::markerPlace(const engine::Transform& viewpoint) {
    MarkerPlace& place = markers_;
    if (place.viewpoint == &viewpoint && place.version == viewpoint.version() && place.airport == airport)
        return place;
    place.viewpoint = &viewpoint;
    place.version = viewpoint.version();
    place.airport = airport;
    const engine::Vec3 position = viewpoint.position();
    place.known = markerPositions(airport, position.x, position.z, place.small, place.large);
    if (place.known)
        place.turn = engine::quatFromEuler({0, 0, -viewpoint.eulerAngles().y});
    return place;
}

void GameManager::update() {
    if (!camera_transform)
        return;
    const MarkerPlace& place = markerPlace(*camera_transform);
    if (!place.known)
        return;
    if (map_target) {
        map_target->anchoredPosition = place.small;
        map_target->transform().setRotation(place.turn);
    }
    if (map_target_large) {
        map_target_large->anchoredPosition = place.large;
        map_target_large->transform().setRotation(place.turn);
    }
}

void GameManager::stoppedAtFinish() {
    motionPaused = true;
    score_missions += 1;
    setText(text_missions, std::to_string(score_missions));
    setText(text_gameComplete, "You have completed all challenges for " + airport +
                                   " airport. \n\n Taxi Errors: " + std::to_string(score_taxiErrors) +
                                   "     Runway Incursions: " + std::to_string(score_incursions));
    if (auto* timer = componentOf<TimerScript>(gameObject(), kWho))
        timer->StopTimer();
    const Verdict verdict = verdictFor(score_incursions_temp, score_taxiErrors_temp);
    mood = verdict.mood;
    const int k = engine::random().range(0, static_cast<int>(verdict.pool.size()));
    const std::string phrase(verdict.pool[static_cast<size_t>(k)]);
    if (auto* player = findComponentOn<Sounds>(runtime(), "scripts", kWho))
        player->playSuccess();
    if (auto* panel = findComponentOn<Panel_supervisor>(runtime(), "scripts", kWho)) {
        panel->addMessage(mood, phrase);
        const auto* readback = gameObject().getComponent<ReadbackPractice>();
        if (readback && readback->missedHoldShort())
            panel->addMessage(
                Panel_supervisor::SupervisorMood::neutral,
                "Always read back a hold short instruction: it is what keeps you off the runway.");
    }
    engine::log().info("make the textfield_instruction fade out");
    fadeInstruction(false);
    invoke("postChallengeDelay", kPostChallengeDelay);
}

void GameManager::postChallengeDelay() {
    auto* panel = findComponentOn<Panel_supervisor>(runtime(), "scripts", kWho);
    if (gameLevel == 20) {
        if (panel)
            panel->addMessage(Panel_supervisor::SupervisorMood::pleasant,
                              "All " + airport + " challenges complete!");
        invoke("toAirportMenu", kPostChallengeDelay);
    } else if (gameLevel % 2 != 0) {
        loadNextLevel();
    } else {
        if (panel)
            panel->addMessage(Panel_supervisor::SupervisorMood::neutral, "Ready for the next assignment?");
        invoke("loadNextLevelAfterDelay", kPostChallengeDelay);
    }
}

// The interstitial starts the next challenge once it has faded out; without it the visit goes
// straight on, rather than stall after the assignment.
void GameManager::loadNextLevelAfterDelay() {
    engine::GameObject* interstitial = findSceneObject(runtime(), "Interstitial", kWho);
    UIAdController* panel = interstitial ? componentOf<UIAdController>(*interstitial, kWho) : nullptr;
    if (!panel) {
        loadNextLevel();
        return;
    }
    if (auto* pictures = componentOf<ImageManager>(*interstitial, kWho))
        pictures->ShowNextImage();
    panel->CenterAndFadeIn();
}

// Without the completion panel the visit still ends at the menu.
void GameManager::toAirportMenu() {
    if (auto* panel = findComponentOn<UIPanelController>(runtime(), "Game Complete", kWho))
        panel->CenterAndFadeIn();
    else
        loadMenu();
}

void GameManager::movementBegins() {
    if (auto* readback = gameObject().getComponent<ReadbackPractice>())
        readback->movementBegan();
    moveTo(joystick_instructions, {-10000, 0});
}

void GameManager::map_switch() {
    if (showingBigMap) {
        moveTo(map_large, map_large_hidden);
        moveTo(map, map_visible);
    } else {
        moveTo(map, map_hidden);
        moveTo(map_large, map_large_visible);
    }
    showingBigMap = !showingBigMap;
}

void GameManager::showQuitPopup() {
    engine::log().info("showQuit");
    moveTo(QuitPopup, {0, 0});
}

void GameManager::hideQuitPopup() {
    moveTo(QuitPopup, {-3000, 0});
}

void GameManager::loadMenu() {
    runtime().scenes().load("Menu");
}

void GameManager::RequestRating() {
    openRatingPage(runtime(), androidAppId, kWho);
}
