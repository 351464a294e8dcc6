// Small components that write what happens to them into a journal, for the engine tests.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

struct Journal {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    static void add(std::string s) { lines().push_back(std::move(s)); }
    static void clear() { lines().clear(); }
};

enum class Mood { Calm, Busy, Lost };

// Writes its hooks as "<label>.<hook>"; carries one field of every kind the scene files set.
class Probe : public engine::Component {
public:
    std::string label;
    float speed = 0;
    int count = 0;
    bool flag = false;
    Mood mood = Mood::Calm;
    engine::Vec2 spot{0, 0};
    engine::Vec3 place{0, 0, 0};
    engine::Color tint{1, 1, 1, 1};
    std::vector<int> numbers;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::Text> label_text;
    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::GameObject>> items;

    void awake() override { Journal::add(label + ".awake"); }
    void start() override { Journal::add(label + ".start"); }
    void update() override {
        if (logUpdates)
            Journal::add(label + ".update");
    }
    void lateUpdate() override {
        if (logUpdates)
            Journal::add(label + ".lateUpdate");
    }
    void fixedUpdate() override {
        if (logUpdates)
            Journal::add(label + ".fixedUpdate");
    }
    void onTriggerEnter(engine::Collider& other) override {
        Journal::add(label + ".enter " + other.gameObject().name());
    }
    void onTriggerExit(engine::Collider& other) override {
        Journal::add(label + ".exit " + other.gameObject().name());
    }
    void onDestroy() override { Journal::add(label + ".destroy"); }

    void ping() { Journal::add(label + ".ping"); }
    void say(const std::string& what) { Journal::add(label + ".say " + what); }

    bool logUpdates = false;
};

// A second type with another execution order.
class EarlyProbe : public Probe {};

inline void registerProbes() {
    auto& r = engine::Registry::global();
    if (r.find("Probe"))
        return;
    auto fields = [](auto builder) {
        builder.field("label", &Probe::label)
            .field("speed", &Probe::speed)
            .field("count", &Probe::count)
            .field("flag", &Probe::flag)
            .enumField("mood", &Probe::mood, {"Calm", "Busy", "Lost"})
            .field("spot", &Probe::spot)
            .field("place", &Probe::place)
            .field("tint", &Probe::tint)
            .field("numbers", &Probe::numbers)
            .field("other", &Probe::other)
            .field("label_text", &Probe::label_text)
            .field("target", &Probe::target)
            .field("items", &Probe::items)
            .field("logUpdates", &Probe::logUpdates)
            .operation("ping", &Probe::ping)
            .operation("say", &Probe::say);
    };
    fields(r.add<Probe>("Probe"));
    fields(r.add<EarlyProbe>("EarlyProbe").order(-10));
}
