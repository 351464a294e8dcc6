// The flow controller on "scripts": runs one airport visit of twenty challenges. It draws the
// voice and the supervisor, sets up each challenge from its script, moves the map markers,
// scores the finish, and serves the airport scene's buttons.
#pragma once

#include "challenge/Panel_supervisor.h"
#include "routes/ChallengeFlow.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class CameraControl;
class DetectionManager;
class Sounds;
struct ChallengeScript;

// The airport, the level, the motion pause, the finish-zone flag, the error scores and their labels
// are declared in ChallengeFlow, the part the route checker and the driving see.
class GameManager : public ChallengeFlow {
public:
    enum class Supervisor_Choice {
        Kesbo = 0,
        Alvane = 1,
        Rinna = 2,
        Bodrel = 3,
        Feswick = 4,
        Osselt = 5,
        Pruma = 6
    };
    // The character of the visit, for the whole process; drawn at every airport scene's start-up.
    static inline Supervisor_Choice supervisor = Supervisor_Choice::Rinna;

    engine::Ref<Sounds> sounds;
    engine::Ref<DetectionManager> detectionManager;
    int voice = 1; // voice pack 1..6
    engine::Ref<engine::GameObject> explosion1, explosion2, explosion;
    engine::Ref<engine::Text> textfield_instruction;
    engine::Ref<engine::Text> textfield_feedback_negative, textfield_feedback_positive;
    engine::Ref<engine::RectTransform> map_target, map_target_large, map, map_large;
    engine::Vec2 map_visible{0, 0}, map_hidden{0, 0}, map_large_visible{0, 0}, map_large_hidden{0, 0};
    bool showingBigMap = false;
    engine::Ref<CameraControl> wasd_movement;
    engine::Ref<engine::Transform> camera_transform; // the driven viewpoint
    engine::Ref<engine::Transform> zoomTargetPlane;  // the aircraft model of a start challenge
    int score_missions = 0;
    engine::Ref<engine::Text> text_gameComplete, text_missions;
    engine::Ref<engine::RectTransform> QuitPopup;
    engine::Ref<engine::RectTransform> joystick_instructions;
    bool joystick_instructions_hidden = false;
    Panel_supervisor::SupervisorMood mood =
        Panel_supervisor::SupervisorMood::veryhappy; // of the last verdict

    void awake() override;
    void start() override;
    void update() override;

    void loadNextLevel() override;
    void stoppedAtFinish() override;
    void postChallengeDelay();
    void loadNextLevelAfterDelay();
    void toAirportMenu();
    void movementBegins() override;
    void map_switch();
    void showQuitPopup();
    void hideQuitPopup();
    void loadMenu();
    void RequestRating();

    // The map marker positions for a viewpoint at world (x, z); false for an unknown airport.
    static bool markerPositions(const std::string& airport, float x, float z, engine::Vec2& small,
                                engine::Vec2& large);

private:
    // Where the map markers go and how they turn for the viewpoint at a version of its pose.
    struct MarkerPlace {
        const engine::Transform* viewpoint = nullptr;
        uint64_t version = 0;
        std::string airport;
        bool known = false; // the airport has maps
        engine::Vec2 small{0, 0}, large{0, 0};
        engine::Quat turn{1, 0, 0, 0};
    };
    // Worked out again only when the viewpoint moved or the airport changed.
    const MarkerPlace& markerPlace(const engine::Transform& viewpoint);
    void drawVoiceAndSupervisor();
    void applyScript(const ChallengeScript& script);
    void placeStartPose(const ChallengeScript& script);
    void fadeInstruction(bool in);

    std::string iOSAppId;
    std::string androidAppId;
    MarkerPlace markers_;
};
