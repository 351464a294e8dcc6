#include "engine/core/Logbook.h"

#include "engine/core/Log.h"

#include <set>

namespace engine {

void Logbook::open(std::unique_ptr<LogbookStore> store) {
    close();
    entries_.clear();
    notice_.clear();
    store_ = std::move(store);
    if (!store_)
        return;
    std::string problem;
    entries_ = store_->readAll(problem);
    if (!problem.empty())
        say(problem);
}

void Logbook::close() {
    if (!store_)
        return;
    store_->flush();
    reportProblems();
    store_.reset();
}

void Logbook::add(LogbookEntry entry) {
    if (!store_)
        return;
    store_->append(entry);
    entries_.push_back(std::move(entry));
}

void Logbook::reportProblems() {
    if (!store_)
        return;
    if (std::string problem = store_->takeProblem(); !problem.empty())
        say(problem);
}

void Logbook::say(const std::string& problem) {
    log().error("Logbook " + store_->name() + ": " + problem);
    notice_ = problem;
}

int Logbook::cleanChallenges(const std::string& airport) const {
    std::set<int> clean;
    for (const LogbookEntry& e : entries_)
        if (e.airport == airport && e.clean())
            clean.insert(e.level);
    return static_cast<int>(clean.size());
}

Logbook& logbook() {
    static Logbook book;
    return book;
}

} // namespace engine
