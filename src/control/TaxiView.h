// The two taxiing views, on the driven rig: the cockpit view (the pilot's eye, with the nose and
// wing tips of the cockpit frame at the lower edge of the picture) and the chase view (the view
// camera behind and above, the carried aircraft model in sight). The HUD button and the C key
// switch them; the choice is kept in the app settings (and the player's preferences). During a fly-in the
// view camera rides at the rig's origin with both models hidden, as the fly-in is specified; once it arrives
// the camera eases into the chosen view.
#pragma once

#include "engine/core/CachedComponent.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class CameraAimAndZoom;
class OrbitApproachAndDelete;

class TaxiView : public engine::Component {
public:
    engine::Ref<engine::Transform> viewCamera; // the rendering camera, a child of the rig
    engine::Ref<engine::GameObject> cockpitFrame;
    engine::Ref<engine::GameObject> chaseModel;
    engine::Vec3 cockpitOffset{0, 0, 0};    // view camera's place in the cockpit, rig units
    engine::Vec3 chaseOffset{0, 5.5f, -24}; // behind and above the aircraft
    float chasePitch = 12;                  // degrees downwards in the chase view
    float easeSeconds = 0.8f;               // time to move between views
    engine::Ref<engine::Text> buttonLabel;  // names the view the button switches to

    void start() override;
    void update() override;
    // The HUD button (and the C key).
    void switchView();
    bool chase() const { return chase_; }

private:
    bool flyingIn() const;
    void place(bool immediately);
    void showModels();

    bool chase_ = false;
    bool wasFlyingIn_ = false;
    float easeLeft_ = 0; // seconds of the move between views still to go
    engine::Vec3 easeFrom_{0, 0, 0};
    mutable engine::CachedComponent<OrbitApproachAndDelete> orbit_; // on this object
};
