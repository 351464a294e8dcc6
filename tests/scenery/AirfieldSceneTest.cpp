// The night "Airfield" scene from the content tree, and its switch between camera and car.
#include "LightsFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"

#include <map>

namespace {

using engine::GameObject;

// The family a clone of the controller belongs to, by its template's name.
std::string familyOf(const std::string& name) {
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (name == "aus" || starts("an_"))
        return "glide path";
    if (starts("endfeuer_"))
        return "end light";
    if (starts("unterflurfeuer_"))
        return "in-pavement";
    if (name == "anflugfeuersystem_atr_mast_kaefig")
        return "cage mast";
    if (starts("anflugfeuersystem_mast_atr_") || starts("mast_mesh_"))
        return "approach mast";
    if (starts("taxiway_atr_") || starts("mast_"))
        return "taxiway mast";
    return "?";
}

TEST(AirfieldScene, RunsWithoutErrorsAndStartsWithEveryFamilyInView) {
    TestRuntime t(repositoryContentDir());
    ASSERT_TRUE(t.load("Airfield"));
    t.advance(5.0f);
    EXPECT_EQ(t.log.errorCount(), 0u) << logText(t.log);

    std::map<std::string, int> families;
    for (auto& child : t.find("AirfieldLights")->children())
        if (LightsFixture::isClone(*child))
            ++families[familyOf(child->name())];
    for (const char* family :
         {"glide path", "end light", "in-pavement", "cage mast", "approach mast", "taxiway mast"})
        EXPECT_GT(families[family], 0) << family;
    EXPECT_EQ(families.count("?"), 0u);
}

TEST(AirfieldScene, TabHandsTheKeyboardToTheFollowMeCarAndTheCameraFollowsIt) {
    TestRuntime t(repositoryContentDir());
    ASSERT_TRUE(t.load("Airfield"));
    engine::Input& input = t.runtime->input();
    auto tab = [&] {
        input.setKey(engine::Key::Tab, true);
        t.step();
        input.setKey(engine::Key::Tab, false);
    };
    GameObject* car = t.find("FollowMe");
    GameObject* camera = t.find("MainCamera");
    const engine::Vec3 parked = car->transform().position();
    const engine::Vec3 heading = car->transform().forward();

    input.setAxis("Vertical", 1);
    t.advance(1.0f);
    EXPECT_LT(glm::distance(car->transform().position(), parked), 0.01f) << "the axes fly the camera first";
    tab();
    t.advance(3.0f);
    const engine::Vec3 moved = car->transform().position() - parked;
    EXPECT_GT(glm::dot(moved, heading), 10) << "the car drives ahead";
    const engine::Vec3 behind = car->transform().position() - camera->transform().position();
    EXPECT_NEAR(glm::length(engine::Vec2(behind.x, behind.z)), 14, 0.5f) << "the camera rides behind the car";
    EXPECT_GT(glm::dot(camera->transform().forward(), heading), 0.8f);

    tab();
    const engine::Vec3 cameraBefore = camera->transform().position();
    const engine::Vec3 carBefore = car->transform().position();
    t.advance(2.0f);
    EXPECT_GT(glm::distance(camera->transform().position(), cameraBefore), 20) << "the camera flies again";
    EXPECT_LT(glm::distance(car->transform().position(), carBefore), 15) << "the parked car brakes to a stop";
    EXPECT_EQ(t.log.errorCount(), 0u) << logText(t.log);
}

} // namespace
