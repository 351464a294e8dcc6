#include "app/Autopilot.h"
#include "app/Commands.h"
#include "app/DebriefFile.h"
#include "app/GameComponents.h"
#include "app/GameStart.h"
#include "app/LayoutAutopilot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"

#include <chrono>
#include <iostream>

int runAutopilot(const Options& options) {
    LogFileSink logFile;
    if (!startGame(options, logFile))
        return 2;
    DebriefFile debrief;
    if (!debrief.open(options.debrief))
        return 2;
    const std::string& code = options.autopilot;
    engine::HeadlessPlatform platform;
    engine::Runtime runtime(platform, {options.contentDir, options.assetDir});
    std::string error;
    auto autopilot = startLayoutAutopilot(runtime, options.contentDir, code, std::cout, error);
    if (!autopilot) {
        std::cerr << "holdshort: " << error << "\n";
        return 2;
    }
    if (runtime.scenes().load(code))
        return 2;
    Autopilot& pilot = *autopilot;
    const auto started = std::chrono::steady_clock::now();
    constexpr float kFrame = 1.0f / 60.0f;
    while (!pilot.finished()) {
        pilot.beforeFrame();
        runtime.step(kFrame);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!pilot.result().failure.empty())
        std::cout << "autopilot " << code << " stopped: " << pilot.result().failure << "\n";
    engine::log().info("autopilot " + code + ": " + std::to_string(wall) + " s of wall time");
    std::cout << pilot.summary() << std::endl;
    return pilot.result().clean() ? 0 : 1;
}
