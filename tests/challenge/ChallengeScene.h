// The small airport scene of the challenge tests, written as JSON by one function: "scripts" with
// the sound player, voice packs, route checker, flow controller, supervisor and clock; the shared
// airport HUD prefab; the driven camera rig with its fly-in, collider and kinematic body; the
// aircraft model, the centre of the airport and a few zones.
#pragma once

#include "engine/core/Math.h"
#include "support/TestRuntime.h"

#include <functional>
#include <string>
#include <vector>

struct ZoneSpec {
    std::string object;  // scene object name, as the registry looks it up ("alpha 3")
    std::string display; // display name for the messages ("Alpha 3")
    std::string type;    // "Taxiway", "Runway", "Finish" or "FinishWithNoStop"
    engine::Vec3 centre;
    engine::Vec3 size{40, 6, 40};
};

struct ChallengeSceneSpec {
    std::string airport = "CYBW";
    std::vector<ZoneSpec> zones;
    engine::Vec3 centre{34000, 0, 2400}; // the permitted area's centre
    float maxDistance = 1600;
    float moveSpeed = 20;
    float rotationSpeed = 30;
    float approachSpeed = 120; // a fly-in of a few seconds
    float orbitSpeed = 20;
    bool voicePacks = true;
    bool completeRegistry = true; // the airport's other zones, parked far below the ground
    bool keepSettings = false;    // keep a settings.json the test wrote instead of the repository's
};

// The zones along the first two challenges of CYBW, west of the level 1 start: start inside
// "alpha 3"; driving straight on crosses "alpha 5" (a taxi error in level 1), "runway 35-17" (an
// incursion in level 1), "alpha 4", "finish 1", "alpha 6" and "finish 2".
std::vector<ZoneSpec> cybwLineZones();

std::string challengeSceneJson(const ChallengeSceneSpec& setup);

// Puts the HUD prefab, the settings of the app and a small "Menu" scene into the runtime's
// content folder, then loads the scene built from `setup` as "Airport".
bool loadChallengeScene(TestRuntime& t, const ChallengeSceneSpec& setup);

class CameraControl;
class DetectionManager;
class GameManager;
class OrbitApproachAndDelete;
class TimerScript;
namespace engine {
class RectTransform;
}

// A loaded challenge scene with the handles the scenario tests use.
class Visit {
public:
    explicit Visit(const ChallengeSceneSpec& setup = lineSpec());
    // CYBW with the zones of cybwLineZones.
    static ChallengeSceneSpec lineSpec();

    GameManager& game() const;
    DetectionManager& route() const;
    CameraControl& driving() const;
    OrbitApproachAndDelete& orbit() const;
    TimerScript& timer() const;
    engine::Transform& rig() const;
    engine::RectTransform& rect(const std::string& path) const; // below "HUD"
    std::string text(const std::string& path) const;            // text of a label below "HUD"
    double now() const;

    // Steps frames until `done` holds (true) or `seconds` of game time have passed (false).
    bool runUntil(const std::function<bool()>& done, float seconds);
    // Lets the fly-in reach the aircraft; false if it does not within 20 s.
    bool flyIn();
    // Holds the keyboard's "Vertical" and "Horizontal" axes at these values from the next frame on.
    void keys(float vertical, float horizontal = 0);
    // Drives forward with the keyboard until the viewpoint is west of world x = `x`.
    bool driveWestTo(float x, float seconds = 30);

    TestRuntime t;
};
