/*
 * Runs a DrawList over a small scene in a test runtime and checks which renderers it lists, in
 * what order, and how far animation moves them. The tests change the scene, call update with a
 * time, and only then read entries and lifts, since those show the scene as of the last update.
 * Objects are added, moved to another parent and destroyed between updates to show that the list
 * follows.
 */
#include "platform/gl/DrawList.h"

#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

using engine::DrawList;
using engine::GameObject;

// A door that opens (its panel rides on it), a second door inside the first, a lamp and a wire.
constexpr const char* kScene = R"({"objects": [
  {"name": "Door", "components": [{"type": "MeshRenderer"}, {"type": "Animator"}], "children": [
    {"name": "Panel", "components": [{"type": "MeshRenderer"}]},
    {"name": "Hatch", "components": [{"type": "MeshRenderer"}, {"type": "Animator"}]}]},
  {"name": "Lamp", "components": [{"type": "MeshRenderer"}]},
  {"name": "Wire", "components": [{"type": "LineRenderer"}]}
]})";

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.loadJson(kScene)); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : list.entries())
            out.push_back(e.object->name() + (e.line ? " (line)" : ""));
        return out;
    }
    // The reference points into the list, so fetch it anew after each update. A missing name
    // throws, which fails the test at once instead of reading a wrong entry.
    const DrawList::Entry& entry(const std::string& name) const {
        for (const auto& e : list.entries())
            if (e.object->name() == name)
                return e;
        throw std::runtime_error("no entry " + name);
    }
    // The height an entry is lifted by its animation this frame (0 when nothing moves it).
    float lift(const std::string& name) const {
        // Column 3 of the matrix holds the translation, and its y is the height. No matrix at all
        // means that nothing moves the entry.
        const engine::Mat4* m = list.animation(entry(name));
        return m ? (*m)[3].y : 0.0f;
    }
    // The change is dated to time 0, so that the updates at time 10 see the animation well under
    // way.
    void open(const std::string& name) {
        auto* animator = t.component<engine::Animator>(name);
        animator->state = "open";
        animator->stateChangedAt = 0;
    }

    // The list comes after the runtime so that it is destroyed first, while the objects its
    // entries point to still exist.
    TestRuntime t;
    DrawList list;
};

TEST_F(DrawListTest, RenderersInHierarchyOrder) {
    list.update(t.runtime->scene(), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Door", "Panel", "Hatch", "Lamp", "Wire (line)"}));
}

TEST_F(DrawListTest, AnOpenedDoorCarriesWhatIsOnItAndInnerAnimationsAddUp) {
    open("Door");
    list.update(t.runtime->scene(), 10);
    EXPECT_GT(lift("Door"), 0);
    EXPECT_FLOAT_EQ(lift("Panel"), lift("Door"));
    EXPECT_FLOAT_EQ(lift("Hatch"), lift("Door")) << "the hatch is closed: it only rides along";
    EXPECT_EQ(lift("Lamp"), 0);

    // Both are open now, so the hatch's own movement comes on top of the door's.
    open("Hatch");
    list.update(t.runtime->scene(), 10);
    EXPECT_GT(lift("Hatch"), lift("Door"));

    // The door's state stays "open"; only the component is off. The hatch keeps the lift from its
    // own animator.
    t.component<engine::Animator>("Door")->setEnabled(false);
    list.update(t.runtime->scene(), 10);
    EXPECT_EQ(lift("Panel"), 0) << "a switched-off animator moves nothing";
    EXPECT_GT(lift("Hatch"), 0);
}

TEST_F(DrawListTest, FollowsObjectsMadeMovedAndDestroyed) {
    list.update(t.runtime->scene(), 0);
    t.find("Lamp")->addComponent<engine::Animator>();
    open("Lamp");
    list.update(t.runtime->scene(), 10);
    EXPECT_GT(lift("Lamp"), 0) << "an animator added later";

    // As the door's last child, the new object is listed after the hatch and before the lamp.
    GameObject& extra = t.runtime->createObject("Extra", t.find("Door"));
    extra.addComponent<engine::MeshRenderer>();
    open("Door");
    list.update(t.runtime->scene(), 10);
    EXPECT_EQ(names(), (std::vector<std::string>{"Door", "Panel", "Hatch", "Extra", "Lamp", "Wire (line)"}));
    EXPECT_FLOAT_EQ(lift("Extra"), lift("Door")) << "a new child rides with its door";

    // The object is handed straight from one parent to the other. The door is still open, so a
    // lift of 0 shows that the list no longer counts it as a child of the door.
    t.find("Wire")->adoptChild(t.find("Door")->releaseChild(extra));
    list.update(t.runtime->scene(), 10);
    EXPECT_EQ(lift("Extra"), 0) << "moved off the door";

    // The door takes its panel and hatch with it. Extra survives because it now hangs under the
    // wire, and for the same reason it is listed after it.
    t.runtime->destroy(*t.find("Door"));
    t.step();
    list.update(t.runtime->scene(), 10);
    EXPECT_EQ(names(), (std::vector<std::string>{"Lamp", "Wire (line)", "Extra"}));
}

} // namespace
