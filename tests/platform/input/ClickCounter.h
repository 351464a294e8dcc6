// A component whose operation counts calls, for button bindings in the platform tests.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistration.h"

struct ClickCounter : engine::Component {
    int clicks = 0;
    void count() { ++clicks; }

    static void registerOnce() {
        auto& registry = engine::Registry::global();
        if (!registry.find("ClickCounter"))
            registry.add<ClickCounter>("ClickCounter").operation("count", &ClickCounter::count);
    }
};
