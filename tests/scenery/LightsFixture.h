// A scene holding the airfield's real light controller (its prefab from the content tree) and a
// camera to move about, with lookups of what the controller has placed where.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "scenery/AirfieldLights.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

inline std::string readContentFile(const std::string& relative) {
    std::ifstream in(repositoryContentDir() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string logText(const engine::LogCapture& log) {
    std::string text;
    for (const engine::LogLine& line : log.lines())
        text += (line.level == engine::LogLevel::Error ? "error: " : "") + line.text + "\n";
    return text;
}

class LightsFixture : public ::testing::Test {
public:
    using L = scenery::AirfieldLights;

    // `settings`: the controller's fields as a JSON object.
    void load(const std::string& settings, engine::Vec3 cameraAt) {
        t.writePrefab("airfield-lights", readContentFile("prefabs/airfield-lights.json"));
        const std::string scene = R"({"objects": [
            {"name": "MainCamera", "position": [)" +
                                  std::to_string(cameraAt.x) + "," + std::to_string(cameraAt.y) + "," +
                                  std::to_string(cameraAt.z) + R"(], "components": [{"type": "Camera"}]},
            {"prefab": "airfield-lights", "name": "AirfieldLights",
             "set": {".": {"AirfieldLights": )" +
                                  settings + "}}}]}";
        ASSERT_TRUE(t.loadJson(scene));
        controller = t.find("AirfieldLights");
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(t.log.errorCount(), 0u) << logText(t.log);
    }

    L& lights() const { return *controller->getComponent<L>(); }

    // Puts the camera at (x, y, z) and runs one frame.
    void cameraTo(float x, float y, float z) {
        t.find("MainCamera")->transform().setPosition({x, y, z});
        t.step();
    }

    // Clones stand below the controller, active, with active parts; templates are inactive.
    static bool isClone(const engine::GameObject& o) {
        return o.activeSelf() && !o.children().empty() && o.children().front()->activeSelf();
    }

    engine::GameObject* cloneAt(float x, float z) const {
        for (auto& child : controller->children()) {
            const engine::Vec3 p = child->transform().localPosition();
            if (isClone(*child) && std::abs(p.x - x) < 1e-3f && std::abs(p.z - z) < 1e-3f)
                return child.get();
        }
        return nullptr;
    }
    // Name of the clone at (x, z), or "" where there is none.
    std::string shownAt(float x, float z) const {
        engine::GameObject* o = cloneAt(x, z);
        return o ? o->name() : "";
    }
    int cloneCount() const {
        int n = 0;
        for (auto& child : controller->children())
            n += isClone(*child) ? 1 : 0;
        return n;
    }

    // A camera position (x, z) at which the controller's squared distance to the fitting at (x, z), in
    // its own float arithmetic, is exactly `limit`; none if no float lands there.
    static std::optional<engine::Vec2> cameraAtExactly(float x, float z, float limit) {
        for (float across : {0.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
            const float cz = z + across;
            const float dz = z - cz;
            float c = x + std::sqrt(limit - dz * dz);
            for (int i = 0; i < 400; ++i)
                c = std::nextafter(c, -INFINITY);
            for (int i = 0; i < 800; ++i, c = std::nextafter(c, INFINITY)) {
                const float dx = x - c;
                if (dx * dx + dz * dz == limit)
                    return engine::Vec2(c, cz);
            }
        }
        return std::nullopt;
    }

    TestRuntime t;
    engine::GameObject* controller = nullptr;
};
