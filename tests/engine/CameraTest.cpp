// Which camera is the main one, as the renderer and the scenery ask every frame.
#include "engine/render/Camera.h"

#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;

// The scene holds a tie at depth 5, with one of the two cameras nested, a shallower camera, and an
// inactive one that is deeper than all of them.
class MainCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.loadJson(R"({"objects": [
            {"name": "low", "components": [{"type": "Camera", "depth": 0}]},
            {"name": "rig", "children": [{"name": "high", "components": [{"type": "Camera", "depth": 5}]}]},
            {"name": "also high", "components": [{"type": "Camera", "depth": 5}]},
            {"name": "hidden", "active": false, "components": [{"type": "Camera", "depth": 9}]}]})"));
    }
    Camera* main() { return Camera::main(*t.runtime); }
    Camera* camera(const char* name) { return t.find(name)->getComponent<Camera>(); }
    TestRuntime t;
};

TEST_F(MainCameraTest, IsTheActiveEnabledCameraOfGreatestDepthFirstInSceneOrder) {
    // Depth 9 doesn't count while its object is inactive. The two cameras at depth 5 tie, and the
    // one earlier in the scene wins although it is a child.
    EXPECT_EQ(main(), camera("high"));
    camera("high")->setEnabled(false);
    EXPECT_EQ(main(), camera("also high"));
    t.find("also high")->setActive(false);
    EXPECT_EQ(main(), camera("low"));
    t.find("hidden")->setActive(true);
    EXPECT_EQ(main(), camera("hidden")) << "woken when activated";
    t.find("rig")->setActive(false);
    camera("high")->setEnabled(true);
    EXPECT_EQ(main(), camera("hidden"));
}

TEST_F(MainCameraTest, FollowsCamerasThatComeAndGo) {
    t.runtime->destroy(*t.find("rig"));
    EXPECT_EQ(main(), camera("also high")) << "destroyed this frame: no longer active";
    t.step();
    // The answer has to be the same before and after the object is really removed at the end of
    // the frame.
    EXPECT_EQ(main(), camera("also high"));
    engine::GameObject& clone = t.runtime->instantiate(*t.find("also high"));
    // The clone begins with the copied depth of 5 and is changed through the plain field, so an
    // order fixed when the camera was created would miss the 7.
    clone.getComponent<Camera>()->depth = 7;
    EXPECT_EQ(main(), clone.getComponent<Camera>());
    ASSERT_TRUE(t.loadJson(R"({"objects": [{"name": "other"}]})", "Other"));
    // A scene without cameras gives null, which callers of `main` have to expect.
    EXPECT_EQ(main(), nullptr) << "the old scene's cameras went with it";
}

TEST_F(MainCameraTest, IsAlwaysOneOfTheAskingRuntimesCameras) {
    TestRuntime other;
    ASSERT_TRUE(
        other.loadJson(R"({"objects": [{"name": "far", "components": [{"type": "Camera", "depth": 50}]}]})"));
    // Depth 50 would win if both runtimes' cameras were compared together.
    EXPECT_EQ(Camera::main(*t.runtime), camera("high"));
    EXPECT_EQ(Camera::main(*other.runtime), other.find("far")->getComponent<Camera>());
}

} // namespace
