#include "app/Autopilot.h"
#include "app/Commands.h"
#include "app/DebriefFile.h"
#include "app/DesktopLogbook.h"
#include "app/GameStart.h"
#include "app/LayoutAutopilot.h"
#include "app/RecordedAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"

#include <chrono>
#include <iostream>

namespace {

// The visit itself: 0 when it was clean and wrote no error line, 1 otherwise, 2 for bad content.
int fly(const Options& options, engine::HeadlessPlatform& platform) {
    const std::string& code = options.autopilot;
    engine::Runtime runtime(platform, {options.contentDir, options.assetDir});
    std::string error;
    auto autopilot = startLayoutAutopilot(runtime, options.contentDir, code, std::cout, error);
    if (!autopilot) {
        std::cerr << "holdshort: " << error << "\n";
        return 2;
    }
    if (runtime.scenes().load(code))
        return 2;
    engine::LogCapture run; // error lines during the visit make the exit code 1
    Autopilot& pilot = *autopilot;
    const auto started = std::chrono::steady_clock::now();
    constexpr double kFrame = 1.0 / 60.0;
    while (!pilot.finished()) {
        pilot.beforeFrame();
        runtime.step(kFrame);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!pilot.result().failure.empty())
        std::cout << "autopilot " << code << " stopped: " << pilot.result().failure << "\n";
    const size_t errors = run.errorCount();
    engine::log().info("autopilot " + code + ": " + std::to_string(wall) + " s of wall time");
    std::cout << pilot.summary() << std::endl;
    if (errors > 0)
        std::cout << "autopilot " << code << ": " << errors << " error lines in the log\n";
    const int result = pilot.result().clean() && errors == 0 ? 0 : 1;
    if (!writeRecordedAudio(options, platform.recorder(), runtime.clock().time()))
        return result ? result : 2;
    return result;
}

} // namespace

int runAutopilot(const Options& options) {
    LogFileSink logFile;
    DebriefFile debrief;
    if (!startGame(options, logFile, &debrief, nullptr, desktopLogbook(options)))
        return 2;
    engine::HeadlessPlatform platform;
    return finishGame(fly(options, platform), options, logFile, &debrief);
}
