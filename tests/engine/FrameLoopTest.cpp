#include "Probes.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbes();
        Journal::clear();
    }
    static std::vector<std::string> only(const std::string& suffix) {
        std::vector<std::string> out;
        for (auto& l : Journal::lines())
            if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(l);
        return out;
    }
    static size_t indexOf(const std::string& line) {
        auto& j = Journal::lines();
        return static_cast<size_t>(std::find(j.begin(), j.end(), line) - j.begin());
    }
    TestRuntime t;
};

// Counts its own steps and can run routines.
class Stepper : public Probe {
public:
    int updates = 0;
    int fixedSteps = 0;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedSteps; }

    Routine pulse() {
        Journal::add("pulse.1");
        co_await wait(0.5f);
        Journal::add("pulse.2");
        co_await nextFrame();
        Journal::add("pulse.3");
        co_await inner();
        Journal::add("pulse.4");
    }
    Routine inner() {
        Journal::add("inner.1");
        co_await wait(1.0f);
        Journal::add("inner.2");
    }
};

void registerStepper() {
    auto& r = Registry::global();
    if (!r.find("Stepper"))
        r.add<Stepper>("Stepper").field("label", &Stepper::label).operation("ping", &Stepper::ping);
}

} // namespace

TEST_F(FrameLoop, StartUpFollowsExecutionOrderThenSceneOrder) {
    ASSERT_TRUE(t.loadJson(R"({ "objects": [
        { "name": "a", "components": [ { "type": "Probe", "label": "a" } ] },
        { "name": "b", "components": [ { "type": "EarlyProbe", "label": "b" } ] },
        { "name": "c", "components": [ { "type": "Probe", "label": "c", "logUpdates": true } ] } ] })"));
    EXPECT_EQ(only(".awake"), (std::vector<std::string>{"b.awake", "a.awake", "c.awake"}));
    EXPECT_EQ(only(".start"), (std::vector<std::string>{"b.start", "a.start", "c.start"}));
    // every awake before any start, every start before the first frame step
    EXPECT_LT(indexOf("c.awake"), indexOf("b.start"));
    EXPECT_LT(indexOf("c.start"), indexOf("c.update"));
    EXPECT_LT(indexOf("c.update"), indexOf("c.lateUpdate"));
}

TEST_F(FrameLoop, FixedStepsEveryFiftiethOfASecond) {
    registerStepper();
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "s", "components": [ { "type": "Stepper" } ] } ] })"));
    auto* s = t.component<Stepper>("s");
    const int before = s->fixedSteps;
    t.advance(1.0f);
    EXPECT_EQ(s->fixedSteps - before, 50);
    EXPECT_EQ(s->updates, 61);
    // a long frame runs several fixed steps, at most a few
    t.step(0.1f);
    EXPECT_EQ(s->fixedSteps - before, 55);
}

// 2.16 million frames of 1/60 s, ten hours of an idle run: the clock says 36,000 s to the
// rounding of one multiplication (a sum of frame times was 2 ms off), the fixed steps are 1.8
// million, and frames of another length, a pause and a long frame neither lose nor gain time.
TEST_F(FrameLoop, ALongRunKeepsExactTime) {
    registerStepper();
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "s", "components": [ { "type": "Stepper" } ] } ] })"));
    auto* s = t.component<Stepper>("s");
    const Clock& clock = t.runtime->clock();
    const double start = clock.time();
    const int fixedBefore = s->fixedSteps;
    t.advance(36000);
    EXPECT_NEAR(clock.time() - start, 36000.0, 1e-9);
    EXPECT_EQ(s->fixedSteps - fixedBefore, 1800000);
    EXPECT_EQ(clock.frameCount(), 2160000u + 1) << "and the frame that applied the scene";

    const double before = clock.time();
    t.advance(1000, 1.0 / 30); // a slower machine
    t.runtime->setPaused(true);
    t.advance(10);
    t.runtime->setPaused(false);
    t.step(0.25);
    t.advance(1000);
    EXPECT_NEAR(clock.time() - before, 2000.25, 1e-9);
    EXPECT_LE(clock.fixedTime(), clock.time() + 1e-9);
    EXPECT_GT(clock.fixedTime(), clock.time() - Clock::kFixedStepSeconds) << "no fixed step lost on the way";
}

TEST_F(FrameLoop, TimedInvocationsRunByNameOrByMethodAndEndWithTheirObject) {
    ASSERT_TRUE(t.loadJson(R"({ "objects": [
        { "name": "a", "components": [ { "type": "Probe", "label": "a" } ] },
        { "name": "b", "components": [ { "type": "Probe", "label": "b" } ] } ] })"));
    auto* a = t.component<Probe>("a");
    auto* b = t.component<Probe>("b");
    const double called = t.runtime->clock().time();
    a->invoke("ping", 3.5f);
    b->invoke("ping", 1.0f);
    a->invoke("nothing", 1.0f);
    EXPECT_EQ(t.log.errorCount(), 1u);
    EXPECT_NE(t.log.lines().back().text.find("nothing"), std::string::npos);
    a->invoke(&Probe::ping, 2.0f);
    b->invoke(&Probe::ping, 0.5f);
    t.runtime->destroy(*t.find("b"));
    t.advance(1.9f);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "a.ping"), 0);
    t.advance(0.1f);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "a.ping"), 1) << "by method";
    t.advance(1.4f);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "a.ping"), 1);
    t.advance(0.1f);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "a.ping"), 2) << "by name";
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "b.ping"), 0);
    EXPECT_NEAR(t.runtime->clock().time() - called, 3.5, 1e-6);
}

TEST_F(FrameLoop, RoutinesWaitSecondsFramesAndNestedRoutines) {
    registerStepper();
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "s", "components": [ { "type": "Stepper" } ] } ] })"));
    auto* s = t.component<Stepper>("s");
    s->startRoutine(s->pulse());
    EXPECT_EQ(Journal::lines().back(), "pulse.1"); // the first step runs at once
    t.advance(0.45f);
    EXPECT_EQ(Journal::lines().back(), "pulse.1");
    int frames = 0;
    while (Journal::lines().back() == "pulse.1" && frames++ < 10)
        t.step();
    EXPECT_EQ(Journal::lines().back(), "pulse.2"); // 0.5 s after the start, to the frame
    EXPECT_NEAR(t.runtime->clock().time(), 0.5 + 1.0 / 60, 1.0 / 60 + 1e-6);
    t.step();
    EXPECT_EQ(Journal::lines().back(), "inner.1"); // pulse.3, then the nested routine's first step
    t.advance(0.9f);
    EXPECT_EQ(Journal::lines().back(), "inner.1");
    t.advance(0.2f);
    EXPECT_EQ(Journal::lines().back(), "pulse.4");

    // a routine ends with its component
    s->startRoutine(s->pulse());
    t.runtime->destroy(s->gameObject());
    t.advance(3);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "pulse.2"), 1);
}

TEST_F(FrameLoop, CloneCopiesChildrenFieldsAndRepointsInnerReferences) {
    ASSERT_TRUE(t.loadJson(R"({ "objects": [
        { "name": "outside" },
        { "name": "template", "active": false, "components": [
            { "type": "Probe", "label": "t", "count": 4, "other": "template/lamp", "items": ["outside", "template/lamp"] } ],
          "children": [ { "name": "lamp", "tag": "Lit", "position": [0, 2, 0],
                          "components": [ { "type": "Probe", "label": "lamp" } ] } ] } ] })"));
    GameObject* source = t.find("template");
    GameObject& parent = t.runtime->createObject("folder");
    GameObject& copy = t.runtime->instantiate(*source, &parent);
    copy.setActive(true);
    auto* probe = copy.getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 4);
    GameObject* lamp = copy.child("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->tag(), "Lit");
    EXPECT_NEAR(lamp->transform().localPosition().y, 2, 1e-6);
    EXPECT_EQ(probe->other.get(), lamp);
    EXPECT_EQ(probe->items[0].get(), t.find("outside"));
    EXPECT_EQ(probe->items[1].get(), lamp);
    EXPECT_NE(lamp, source->child("lamp"));
    t.step();
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "t.start"), 1);
}

TEST_F(FrameLoop, DestructionWaitsForTheEndOfTheFrame) {
    ASSERT_TRUE(
        t.loadJson(R"({ "objects": [ { "name": "a", "components": [ { "type": "Probe", "label": "a" } ],
        "children": [ { "name": "kid", "components": [ { "type": "Probe", "label": "kid" } ] } ] } ] })"));
    GameObject* a = t.find("a");
    Ref<GameObject> handle = a;
    t.runtime->destroy(*a);
    EXPECT_TRUE(handle); // still there during the frame
    EXPECT_TRUE(a->destroyed());
    t.step();
    EXPECT_FALSE(handle); // gone, and the handle says so
    EXPECT_EQ(only(".destroy"), (std::vector<std::string>{"a.destroy", "kid.destroy"}));
}

TEST_F(FrameLoop, InactiveObjectsStartWhenActivatedAndSkipSteps) {
    registerStepper();
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "s", "active": false,
        "components": [ { "type": "Stepper", "label": "s" } ] } ] })"));
    auto* s = t.find("s")->getComponent<Stepper>();
    t.advance(0.5f);
    EXPECT_TRUE(only(".awake").empty());
    EXPECT_EQ(s->updates, 0);
    t.find("s")->setActive(true);
    EXPECT_EQ(only(".awake"), std::vector<std::string>{"s.awake"});
    t.step();
    EXPECT_EQ(only(".start"), std::vector<std::string>{"s.start"});
    EXPECT_EQ(s->updates, 1);
    t.find("s")->setActive(false);
    t.advance(0.5f);
    EXPECT_EQ(s->updates, 1);
}

TEST_F(FrameLoop, ComponentsAddedDuringAFrameStepFromTheNextFrame) {
    registerStepper();
    ASSERT_TRUE(t.loadJson(R"({ "objects": [ { "name": "host" } ] })"));
    auto& added =
        static_cast<Stepper&>(t.find("host")->addComponent(Registry::global().find("Stepper")->make()));
    EXPECT_EQ(added.updates, 0);
    t.step();
    EXPECT_EQ(added.updates, 1);
}

TEST_F(FrameLoop, APauseHoldsTheClockAndEverythingTimedButNotTheFrames) {
    registerStepper();
    ASSERT_TRUE(t.loadJson(
        R"({ "objects": [ { "name": "s", "components": [ { "type": "Stepper", "label": "s" } ] } ] })"));
    auto* s = t.component<Stepper>("s");
    s->invoke("ping", 1.0f);
    s->startRoutine(s->pulse());
    t.advance(0.25f);
    const double pausedAt = t.runtime->clock().time();
    const int updates = s->updates, fixedSteps = s->fixedSteps;

    t.runtime->setPaused(true);
    t.advance(5);
    EXPECT_EQ(s->updates - updates, 300) << "frames go on";
    EXPECT_EQ(t.runtime->clock().delta(), 0.0f);
    EXPECT_EQ(t.runtime->clock().time(), pausedAt);
    EXPECT_EQ(s->fixedSteps, fixedSteps);
    EXPECT_EQ(Journal::lines().back(), "pulse.1") << "the routine's wait holds";
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "s.ping"), 0);

    t.runtime->setPaused(false); // what was due 0.75 s of game time later still is
    t.advance(0.7f);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "s.ping"), 0);
    t.advance(0.1f);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "s.ping"), 1);
    EXPECT_NE(std::find(Journal::lines().begin(), Journal::lines().end(), "pulse.2"), Journal::lines().end());

    // another scene does not inherit the pause
    t.runtime->setPaused(true);
    ASSERT_TRUE(t.loadJson(R"({ "objects": [] })", "Other"));
    EXPECT_FALSE(t.runtime->paused());
    EXPECT_GT(t.runtime->clock().delta(), 0.0f);
}
