#include "platform/gl/UiLayout.h"

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using engine::UiElement;
using engine::UiLayout;
using engine::Vec2;

// A canvas with a centred box, a box pinned to the top right corner and a rotated bar.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "sizeDelta": [1280, 720]}],
   "children": [
     {"name": "Centre", "components": [
        {"type": "RectTransform", "anchoredPosition": [100, 50], "sizeDelta": [200, 100]},
        {"type": "Image"}],
      "children": [
        {"name": "Inner", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [10, 10], "sizeDelta": [20, 20]}]}]},
     {"name": "Corner", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-10, -10], "sizeDelta": [100, 40]}]},
     {"name": "Bar", "rotation": [0, 0, 90], "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [100, 20]}]},
     {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}
   ]}
]})";

const UiElement& element(const UiLayout& layout, const std::string& name) {
    for (const auto& e : layout.elements)
        if (e.object && e.object->name() == name)
            return e;
    throw std::runtime_error("no element " + name);
}

Vec2 centreOf(const UiLayout& layout, const std::string& name) {
    return element(layout, name).toWindow({0, 0});
}

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST(UiLayout, ReferenceCanvasScalesUniformlyAndCentred) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(kScene));
    struct Case {
        Vec2 window;
        float scale;
        Vec2 centre, cornerTopRight;
    };
    const std::vector<Case> cases = {
        {{1280, 720}, 1, {740, 410}, {1270, 710}},
        {{2560, 1440}, 2, {1480, 820}, {2540, 1420}},
        {{1920, 720},
         1,
         {1060, 410},
         {1910, 710}}, // wider: the middle stays the middle, corners stay corners
        {{640, 720}, 0.5f, {370, 385}, {635, 715}}, // narrower: everything fits, more room above and below
    };
    for (const auto& c : cases) {
        const UiLayout layout = UiLayout::compute(t.runtime->scene(), c.window);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        expectNear(centreOf(layout, "Centre"), c.centre, "centre");
        const UiElement& corner = element(layout, "Corner");
        expectNear(corner.toWindow(corner.size * 0.5f), c.cornerTopRight, "corner");
    }
}

TEST(UiLayout, ChildrenSitInTheirParentAndRotationTurnsAboutThePivot) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(kScene));
    const UiLayout layout = UiLayout::compute(t.runtime->scene(), {1280, 720});
    // Centre spans x 640..840, y 360..460; Inner is 20 px square at (10, 10) from its bottom left
    expectNear(centreOf(layout, "Inner"), {660, 380}, "inner");
    const UiElement& bar = element(layout, "Bar");
    // 90 degrees counter-clockwise: the bar's right end points up
    expectNear(bar.toWindow({50, 0}), {640, 210}, "bar end");
    EXPECT_TRUE(bar.contains({640, 200}));
    EXPECT_FALSE(bar.contains({680, 160}));
    EXPECT_THROW(element(layout, "Hidden"), std::runtime_error) << "inactive objects are not laid out";
}

TEST(UiLayout, GroupAlphaMultipliesDownTheTree) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}],
         "children": [{"name": "Sub", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}],
           "children": [{"name": "Leaf", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}]})"));
    const UiLayout layout = UiLayout::compute(t.runtime->scene(), {1280, 720});
    EXPECT_FLOAT_EQ(element(layout, "Leaf").alpha, 0.25f);
}

TEST(UiLayout, CanvasesMadeOrDestroyedDuringPlayShowFromTheNextLayout) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(kScene));
    auto laidOut = [&](const std::string& name) {
        const UiLayout layout = UiLayout::compute(t.runtime->scene(), {1280, 720});
        return std::count_if(layout.elements.begin(), layout.elements.end(),
                             [&](const UiElement& e) { return e.object && e.object->name() == name; });
    };
    ASSERT_EQ(laidOut("Centre"), 1);
    engine::GameObject& popup = t.runtime->createObject("Popup");
    popup.addComponent<engine::Canvas>();
    EXPECT_EQ(laidOut("Popup"), 1);
    // a canvas made inside another is drawn once, as part of it
    t.runtime->createObject("Inset", t.find("Centre")).addComponent<engine::Canvas>();
    EXPECT_EQ(laidOut("Inset"), 1);

    t.runtime->destroy(*t.find("Canvas"));
    EXPECT_EQ(laidOut("Centre"), 0) << "destroyed during this frame";
    t.step();
    EXPECT_EQ(laidOut("Centre"), 0);
    EXPECT_EQ(laidOut("Popup"), 1);
}

// A HUD's corner button and label, a button parked far off the screen, and a small caption.
constexpr const char* kHud = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "sizeDelta": [1280, 720]}],
   "children": [
     {"name": "Menu", "components": [
        {"type": "RectTransform", "anchoredPosition": [580, 320], "sizeDelta": [110, 44]}, {"type": "Button"}],
      "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [110, 44]},
                                         {"type": "Text", "text": "Menu", "fontSize": 22}]}]},
     {"name": "Parked", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 3000], "sizeDelta": [200, 40]}, {"type": "Button"}]},
     {"name": "Caption", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [160, 28]},
        {"type": "Text", "text": "Missions", "fontSize": 20}]}
   ]}
]})";

TEST(UiLayout, SmallScreensKeepButtonsAndTextsAtTheirPhysicalMinimum) {
    TestRuntime t;
    ASSERT_TRUE(t.loadJson(kHud));
    struct Case {
        const char* what;
        Vec2 window;
        float pixelsPerPoint;
        Vec2 menuPoints;     // the button's size on the screen, in points
        float captionPoints; // the caption's text size
    };
    const Case cases[] = {
        {"the reference window: as laid out", {1280, 720}, 1, {110, 44}, 20},
        {"a larger window: as laid out, larger", {1920, 1080}, 1, {165, 66}, 30},
        {"a small window: the button grows to 44 points tall", {640, 360}, 1, {55, 44}, 12},
        {"a phone on its side at 2 pixels a point: the same in points", {1280, 720}, 2, {55, 44}, 12},
        {"a very small window: 44 points both ways", {320, 180}, 1, {44, 44}, 12},
    };
    for (const Case& c : cases) {
        const UiLayout layout = UiLayout::compute(t.runtime->scene(), c.window, c.pixelsPerPoint);
        const UiElement& menu = element(layout, "Menu");
        const Vec2 low = menu.toWindow(-menu.size * 0.5f), high = menu.toWindow(menu.size * 0.5f);
        expectNear((high - low) / c.pixelsPerPoint, c.menuPoints, c.what);
        EXPECT_TRUE(low.x >= -1e-3 && low.y >= -1e-3 && high.x <= c.window.x + 1e-3 &&
                    high.y <= c.window.y + 1e-3)
            << c.what << ": the grown button stays on the screen";
        // the label rides with its button
        expectNear(element(layout, "Label").toWindow({0, 0}), menu.toWindow({0, 0}), c.what);
        const UiElement& caption = element(layout, "Caption");
        EXPECT_NEAR(20 * caption.pixelScale() * caption.textScale / c.pixelsPerPoint, c.captionPoints, 1e-3)
            << c.what;
        // a button parked off the screen stays off it
        const UiElement& parked = element(layout, "Parked");
        EXPECT_GT(parked.toWindow(-parked.size * 0.5f).y, c.window.y) << c.what;
    }
}

} // namespace
