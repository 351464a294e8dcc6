// What keeping a challenge in the logbook costs, beside its floor:
//  - in the frame: the logbook taking the entry and handing it to the SQLite store's thread,
//    beside copying the entry (the least any hand-over costs);
//  - on the store's thread: one challenge written in its own transaction to a WAL database on
//    disk, from the hand-over until it is kept.
#include "engine/core/Logbook.h"
#include "platform/desktop/SqliteLogbook.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A challenge as a visit records it: a path of a point every 10 units over 1.2 km, a dozen zones.
engine::LogbookEntry typicalEntry() {
    engine::LogbookEntry e;
    e.finishedAt = e.visitStart = "2027-01-04T16:05:09+01:00";
    e.airport = "CYBW";
    e.level = 7;
    e.clearance = "Runway 26, taxi via Alpha, Alpha 2, Charlie, hold short runway 17";
    e.verdict = "happy";
    e.taxiErrors = 1;
    e.seconds = 64.1;
    e.view = "cockpit";
    e.timeOfDay = "night";
    for (int i = 0; i < 120; ++i)
        e.path.emplace_back(33760.0f + i * 10.0f, 2127.0f);
    for (int i = 0; i < 12; ++i)
        e.events.push_back(
            {i == 5 ? "taxiError" : "route", "alpha " + std::to_string(i), {33760.0f + i * 100, 2127}});
    e.cleared.assign(6, {engine::Vec2(33748, 2109), engine::Vec2(33960, 2109)});
    return e;
}

struct ScratchFile {
    fs::path path = fs::temp_directory_path() / ("holdshort-bench-logbook-" + std::to_string(getpid()));
    ScratchFile() { fs::remove_all(path); }
    ~ScratchFile() { fs::remove_all(path); }
};

void BM_EntryCopy_Floor(benchmark::State& state) {
    const engine::LogbookEntry entry = typicalEntry();
    for (auto _ : state) {
        engine::LogbookEntry copy = entry;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_EntryCopy_Floor);

void BM_LogbookAdd_InTheFrame(benchmark::State& state) {
    ScratchFile dir;
    engine::Logbook book;
    book.open(std::make_unique<engine::SqliteLogbook>(dir.path / "logbook.sqlite"));
    const engine::LogbookEntry entry = typicalEntry();
    int handed = 0;
    for (auto _ : state) {
        book.add(entry);
        if (++handed % 64 == 0) { // let the thread catch up outside the measured part
            state.PauseTiming();
            book.close();
            fs::remove_all(dir.path);
            book.open(std::make_unique<engine::SqliteLogbook>(dir.path / "logbook.sqlite"));
            state.ResumeTiming();
        }
    }
    book.close();
}
BENCHMARK(BM_LogbookAdd_InTheFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_LogbookWrite_OnTheThread(benchmark::State& state) {
    ScratchFile dir;
    engine::SqliteLogbook store(dir.path / "logbook.sqlite");
    std::string problem;
    store.readAll(problem);
    const engine::LogbookEntry entry = typicalEntry();
    for (auto _ : state) {
        store.append(entry);
        store.flush();
    }
    if (const std::string lost = store.takeProblem(); !lost.empty())
        state.SkipWithError(lost.c_str());
}
BENCHMARK(BM_LogbookWrite_OnTheThread)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
