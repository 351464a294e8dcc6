#include "app/Commands.h"
#include "app/GameComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cmath>
#include <fstream>
#include <iostream>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

} // namespace

int runHeadless(const Options& options) {
    registerGameComponents(engine::Registry::global());
    if (options.seed)
        engine::random().seed(*options.seed);

    std::ofstream logFile;
    int fileSink = 0;
    if (!options.logFile.empty()) {
        logFile.open(options.logFile);
        if (!logFile) {
            std::cerr << "holdshort: cannot write the log file " << options.logFile << "\n";
            return 2;
        }
        fileSink = engine::log().addSink([&](const engine::LogLine& line) {
            logFile << (line.level == engine::LogLevel::Error ? "error: " : "") << line.text << "\n";
        });
    }
    size_t errors = 0;
    const int counter = engine::log().addSink(
        [&](const engine::LogLine& line) { errors += line.level == engine::LogLevel::Error ? 1 : 0; });

    int code = 0;
    {
        engine::HeadlessPlatform platform;
        engine::Runtime runtime(platform, {options.contentDir, options.assetDir});
        const std::string scene = options.scene.empty() ? runtime.scenes().firstScene() : options.scene;
        if (auto error = runtime.scenes().load(scene)) {
            code = 2;
        } else {
            errors = 0; // what follows is the run itself
            const auto frames = static_cast<long>(std::llround(options.seconds / kFrame));
            for (long i = 0; i < frames; ++i)
                runtime.step(kFrame);
            code = errors > 0 ? 1 : 0;
            engine::log().info("holdshort: ran '" + scene + "' for " + std::to_string(frames) + " frames (" +
                               std::to_string(options.seconds) + " s of game time)");
        }
        if (!options.audioTimeline.empty()) {
            std::ofstream out(options.audioTimeline);
            out << platform.recorder().timelineJson();
            if (!out) {
                std::cerr << "holdshort: cannot write the audio timeline " << options.audioTimeline << "\n";
                code = code ? code : 2;
            }
        }
    }
    engine::log().removeSink(counter);
    if (fileSink)
        engine::log().removeSink(fileSink);
    return code;
}
