#include "scenery/Flare_01.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scenery/AirfieldLights.h"

namespace scenery {

namespace {
constexpr float kChargePerSecond = 1.5f; // strobe charge gathered per second while dark
constexpr float kFadePerSecond = 20;     // brightness a flash loses per second
constexpr float kFlashBrightness = 2;
constexpr const char* kTint = "_TintColor";
} // namespace

void Flare_01::start() {
    renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::log().error("Flare_01 on '" + gameObject().name() +
                            "' needs a MeshRenderer on the same object");
        return;
    }
    renderer->setEnabled(false);
    last_frame_flare_enabled = false;
    flare_color = renderer->material().color(kTint);
    last_frame_flare_color = 0;
    max_dist_quad = max_distance * max_distance;
    fade_dist_quad = fade_distance * fade_distance;
    const engine::Vec3 euler = transform().eulerAngles();
    flare_xrot = euler.x;
    flare_zrot = euler.z;
    strobo_mode = false;
    strobo_count = 0;
    strobo_interval = 1.5f + 0.8f * engine::random().value();
    if (engine::GameObject* lights = runtime().scene().find("AirfieldLights"))
        befeuerungen = lights->getComponent<AirfieldLights>();
    if (belong_to_scene_light && !befeuerungen)
        engine::log().error(
            "Flare_01 on '" + gameObject().name() +
            "' belongs to the airfield lighting, but there is no AirfieldLights object with its "
            "controller; it shows regardless");
}

void Flare_01::update() {
    if (!renderer)
        return;
    if (belong_to_scene_light && befeuerungen && !befeuerungen->airfieldLightsOn)
        return hide();
    engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera)
        return hide();
    const engine::Vec3 toCamera = camera->transform().position() - transform().position();
    const float d2 = glm::dot(toCamera, toCamera);
    if (d2 > max_dist_quad)
        return hide();

    if (!last_frame_flare_enabled)
        renderer->setEnabled(true);
    last_frame_flare_enabled = true;
    distance_intensity =
        d2 <= fade_dist_quad ? 1 : 1 - (d2 - fade_dist_quad) / (max_dist_quad - fade_dist_quad);
    if (cam_orientation)
        transform().setEulerAngles({flare_xrot, camera->transform().eulerAngles().y + 90, flare_zrot});
    const float intensity = stroboskob_fx ? strobeIntensity() : distance_intensity;
    const float alpha = flare_intensity * intensity;
    // The material shows the alpha the scene gave it until the first write, so the first frame shown
    // writes whatever it is: a strobe that starts dark is dark, not lit until its first flash.
    if (alpha != last_frame_flare_color || !flare_color_written) {
        renderer->material().setColor(kTint, {flare_color.r, flare_color.g, flare_color.b, alpha});
        last_frame_flare_color = alpha;
        flare_color_written = true;
    }
}

// Dark while the charge gathers; a flash frame at full brightness; then the flash fades out within
// 0.1 s, scaled by the distance fade.
float Flare_01::strobeIntensity() {
    const float dt = runtime().clock().delta();
    if (strobo_mode) {
        strobo_count -= dt * kFadePerSecond;
        if (strobo_count <= 0) {
            strobo_count = 0;
            strobo_mode = false;
        }
        return distance_intensity * strobo_count;
    }
    strobo_count += dt * kChargePerSecond;
    if (strobo_count >= strobo_interval) {
        strobo_count = kFlashBrightness;
        strobo_mode = true;
        return 1;
    }
    return 0;
}

void Flare_01::hide() {
    if (last_frame_flare_enabled)
        renderer->setEnabled(false);
    last_frame_flare_enabled = false;
}

} // namespace scenery
