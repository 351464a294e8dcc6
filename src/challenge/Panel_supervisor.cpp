/*
 * Shows and hides the speech panel by moving the panel and its faces between fixed positions;
 * nothing is switched on or off. A message brings the panel in, swaps the face, writes the text
 * and schedules the removal that parks both again. The face on show is remembered between calls,
 * because the removal and the next message must know which one to park.
 */
#include "challenge/Panel_supervisor.h"

#include "challenge/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>

namespace {

constexpr const char* kWho = "Panel_supervisor";
// Anchored positions: the panel parks upwards (y 288 to 3000), a face sideways (x -287 to -10000).
const engine::Vec2 kPanelShown{-507, 288};
const engine::Vec2 kPanelParked{-751, 3000};
const engine::Vec2 kFaceShown{-287, -13};
const engine::Vec2 kFaceParked{-10000, -13};

void moveTo(engine::GameObject& object, engine::Vec2 position) {
    if (auto* rect = componentOf<engine::RectTransform>(object, kWho))
        rect->anchoredPosition = position;
}

// Face pictures count from 1, so Rinna (2) gives 3; a value outside the enum gives 0, a number the
// start-up check does not cover.
int supervisorNumber(GameManager::Supervisor_Choice choice) {
    const int value = static_cast<int>(choice);
    return value >= 0 && value <= 6 ? value + 1 : 0;
}

} // namespace

void Panel_supervisor::start() {
    findComponentOn<engine::Text>(runtime(), "body_text", kWho);
    engine::GameObject* panel = findSceneObject(runtime(), "Panel_supervisor", kWho);
    if (!panel || !componentOf<engine::RectTransform>(*panel, kWho))
        return;
    // Checks 9 moods times 7 characters, 63 paths; both bounds must grow with the enums and the
    // word table.
    for (int mood = 0; mood < 9; ++mood)
        for (int number = 1; number <= 7; ++number) {
            const std::string path =
                "faces/" + moodWord(static_cast<SupervisorMood>(mood)) + std::to_string(number);
            if (!panel->child(path))
                engine::reportMissing(kWho, "\"Panel_supervisor\" has no face \"" + path + "\"");
        }
}

std::string Panel_supervisor::moodWord(SupervisorMood mood) {
    // The mood's value is the index here, so the order must follow the numbering of
    // SupervisorMood.
    static const std::array<const char*, 9> words{"angry",   "furious", "happy",     "neutral",  "pleasant",
                                                  "pleased", "shocked", "terrified", "veryhappy"};
    const int value = static_cast<int>(mood);
    return value >= 0 && value < 9 ? words[static_cast<size_t>(value)] : "";
}

// Mood value 8 with Rinna gives "faces/veryhappy3".
std::string Panel_supervisor::facePath(SupervisorMood mood) {
    return "faces/" + moodWord(mood) + std::to_string(supervisorNumber(GameManager::supervisor));
}

void Panel_supervisor::addMessage(SupervisorMood mood, const std::string& message) {
    if (engine::GameObject* panel = findSceneObject(runtime(), "Panel_supervisor", kWho))
        moveTo(*panel, kPanelShown);
    // Panel, face and label are each looked up on their own, so a missing label still leaves the
    // face showing.
    showFace(mood, message);
    if (auto* body = findComponentOn<engine::Text>(runtime(), "body_text", kWho))
        body->text = message;
    invoke("removeMessage", 3.0f);
}

void Panel_supervisor::showFace(SupervisorMood mood, const std::string& /*message*/) {
    engine::GameObject* panel = findSceneObject(runtime(), "Panel_supervisor", kWho);
    if (!panel)
        return;
    const std::string path = facePath(mood);
    engine::GameObject* face = panel->child(path);
    // A face left at its shown position would reappear over the next one: park it first.
    if (faceToShow_transform && (!face || &faceToShow_transform->gameObject() != face))
        hideUsedFace();
    if (!face) {
        engine::reportMissing(kWho, "\"Panel_supervisor\" has no face \"" + path + "\"");
        // The old face is parked by now; forgetting it keeps the coming removal from moving it
        // again.
        faceToShow_transform = nullptr;
        return;
    }
    faceToShow_transform = &face->transform();
    moveTo(*face, kFaceShown);
}

void Panel_supervisor::removeMessage() {
    if (engine::GameObject* panel = findSceneObject(runtime(), "Panel_supervisor", kWho))
        moveTo(*panel, kPanelParked);
    hideUsedFace();
}

// The reference is kept after parking, so a second call just writes the same position.
void Panel_supervisor::hideUsedFace() {
    if (faceToShow_transform)
        moveTo(faceToShow_transform->gameObject(), kFaceParked);
}
