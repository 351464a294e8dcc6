#include "challenge/LogbookVisits.h"

#include <cstdlib>
#include <map>

std::string LogbookVisit::startWords(bool withYear) const {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // 2027-01-04T16:05:09+01:00
    if (start.size() < 16)
        return start;
    const int month = std::atoi(start.substr(5, 2).c_str());
    if (month < 1 || month > 12)
        return start;
    return start.substr(8, 2) + " " + kMonths[month - 1] + " " + (withYear ? start.substr(0, 4) + " " : "") +
           start.substr(11, 5);
}

std::vector<LogbookVisit> visitsAt(const std::vector<engine::LogbookEntry>& entries,
                                   const std::string& airport) {
    std::vector<LogbookVisit> visits;
    std::map<std::string, size_t> byStart;
    for (const engine::LogbookEntry& e : entries) {
        if (e.airport != airport)
            continue;
        auto [at, fresh] = byStart.try_emplace(e.visitStart, visits.size());
        if (fresh)
            visits.push_back({e.visitStart, {}, 0, 0, 0, std::nullopt});
        visits[at->second].entries.push_back(&e);
    }
    for (LogbookVisit& visit : visits) {
        double accuracy = 0;
        int withReadback = 0;
        for (const engine::LogbookEntry* e : visit.entries) {
            visit.clean += e->clean();
            visit.taxiErrors += e->taxiErrors;
            visit.incursions += e->incursions;
            if (const auto a = e->readbackAccuracy()) {
                accuracy += *a;
                ++withReadback;
            }
        }
        if (withReadback > 0)
            visit.readbackAccuracy = accuracy / withReadback;
    }
    return visits;
}
