#include "challenge/LogbookKeeper.h"

#include "challenge/ChallengeScripts.h"
#include "challenge/DebriefRecorder.h"
#include "challenge/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Logbook.h"
#include "engine/core/LogbookFormat.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/core/SceneManager.h"
#include "ui/AppSettings.h"
#include "ui/TimerScript.h"

namespace {

constexpr const char* kWho = "LogbookKeeper";

} // namespace

void LogbookKeeper::start() {
    if (!engine::logbook().keeping())
        return;
    game = componentOf<GameManager>(gameObject(), kWho);
    recorder = componentOf<DebriefRecorder>(gameObject(), kWho);
    timer = componentOf<TimerScript>(gameObject(), kWho);
    visitStart_ = engine::logbookTimeNow();
}

void LogbookKeeper::lateUpdate() {
    engine::Logbook& book = engine::logbook();
    book.reportProblems();
    if (!recorder || !game)
        return;
    const int finished = recorder->lastFinished().level;
    if (finished == 0 || finished == kept_)
        return;
    kept_ = finished;
    engine::LogbookEntry entry = entryFor(finished);
    const auto& last = recorder->lastFinished();
    entry.verdict = DebriefRecorder::moodName(last.mood);
    entry.taxiErrors = last.taxiErrors;
    entry.incursions = last.incursions;
    entry.path = last.path;
    entry.cleared = last.cleared;
    for (const DebriefRecorder::Event& e : last.events)
        entry.events.push_back({e.kind, e.zone, e.at});
    if (!last.readback.empty())
        entry.readback = last.readback;
    book.add(std::move(entry));
    engine::log().info("Logbook: challenge " + std::to_string(finished) + " at " + game->airport +
                       " handed to the logbook");
}

// Leaving the airport in the middle of a challenge: what was flown of it is kept as abandoned.
void LogbookKeeper::onDestroy() {
    if (!recorder || !game || game->gameLevel == kept_ || game->motionPaused || recorder->path().empty())
        return;
    engine::LogbookEntry entry = entryFor(game->gameLevel);
    entry.verdict = "abandoned";
    entry.taxiErrors = game->score_taxiErrors_temp;
    entry.incursions = game->score_incursions_temp;
    entry.path = recorder->path();
    for (const DebriefRecorder::Event& e : recorder->events())
        entry.events.push_back({e.kind, e.zone, e.at});
    kept_ = game->gameLevel;
    engine::logbook().add(std::move(entry));
    engine::log().info("Logbook: challenge " + std::to_string(kept_) + " at " + game->airport +
                       " handed to the logbook as abandoned");
}

engine::LogbookEntry LogbookKeeper::entryFor(int level) const {
    const AppSettings& settings = appSettings(runtime().scenes().contentDir());
    engine::LogbookEntry entry;
    entry.finishedAt = engine::logbookTimeNow();
    entry.visitStart = visitStart_;
    entry.airport = game->airport;
    entry.level = level;
    if (const ChallengeScript* script = challengeScript(game->airport, level))
        entry.clearance = std::string(script->text);
    entry.seconds = timer ? timer->elapsed() : 0;
    entry.view = std::string(nameOf(settings.cameraView));
    entry.timeOfDay = std::string(engine::nameOf(settings.timeOfDay));
    return entry;
}
