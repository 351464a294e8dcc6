// A lamp's flare: a glow that shows near the camera at full strength, fades out linearly in
// squared distance, and can strobe. Flares that belong to the airfield lighting show only while
// the lighting controller says the lights are on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace scenery {

class AirfieldLights;

class Flare_01 : public engine::Component {
public:
    bool cam_orientation = false;       // turn across the camera's view every frame
    bool belong_to_scene_light = false; // show only while AirfieldLights.airfieldLightsOn
    bool stroboskob_fx = false;         // strobe instead of a steady glow
    float flare_intensity = 1;          // overall alpha factor
    float fade_distance = 50;           // full strength up to here (scene units)
    float max_distance = 100;           // hidden beyond

    void start() override;
    void update() override;

private:
    float strobeIntensity();
    void hide();

    float distance_intensity = 0;
    float flare_xrot = 0, flare_zrot = 0;
    engine::Color flare_color{1, 1, 1, 1};
    float last_frame_flare_color = 0; // last alpha written to the material
    bool flare_color_written = false; // whether any alpha has been written yet
    float strobo_interval = 0;        // charge needed for a flash
    float strobo_count = 0;           // the charge, or the flash's remaining brightness
    bool strobo_mode = false;         // a flash is fading
    float max_dist_quad = 0, fade_dist_quad = 0;
    bool last_frame_flare_enabled = false;
    engine::Ref<AirfieldLights> befeuerungen;
    engine::Ref<engine::MeshRenderer> renderer;
};

} // namespace scenery
