#include "app/Commands.h"
#include "app/DebriefFile.h"
#include "app/DesktopLogbook.h"
#include "app/GameStart.h"
#include "app/LogFileSink.h"
#include "app/RecordedAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

} // namespace

int runHeadless(const Options& options) {
    LogFileSink logFile;
    DebriefFile debrief;
    if (!startGame(options, logFile, &debrief, nullptr, desktopLogbook(options)))
        return 2;
    engine::LogCapture run; // error lines while running make the exit code 1

    int code = 0;
    {
        engine::HeadlessPlatform platform;
        platform.recorder().keepTimeline(!options.audioTimeline.empty() || !options.audioWav.empty());
        engine::Runtime runtime(platform, {options.contentDir, options.assetDir});
        const std::string scene = options.scene.empty() ? runtime.scenes().firstScene() : options.scene;
        if (auto error = runtime.scenes().load(scene)) {
            code = 2;
        } else {
            run.clear(); // what follows is the run itself
            const auto frames = static_cast<long>(std::llround(options.seconds / kFrame));
            for (long i = 0; i < frames; ++i)
                runtime.step(kFrame);
            code = run.errorCount() > 0 ? 1 : 0;
            engine::log().info("holdshort: ran '" + scene + "' for " + std::to_string(frames) + " frames (" +
                               std::to_string(options.seconds) + " s of game time)");
        }
        if (!writeRecordedAudio(options, platform.recorder(), runtime.clock().time()))
            code = code ? code : 2;
    }
    return finishGame(code, options, logFile, &debrief);
}
