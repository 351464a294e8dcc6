#include "platform/web/PageLogbook.h"

#include "engine/core/LogbookFormat.h"

#include <cstdlib>
#include <emscripten.h>
#include <sstream>

namespace engine {

namespace {

// (the bodies below are JavaScript; each answer is a string made by malloc)
// clang-format off
// Every record read at the start, one JSON object a line.
EM_JS(char*, pageLogbookRecords, (), {
    const text = Module.page.logbook.records.join('\n');
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// What went wrong since the last call, and clears it; null when nothing did (asked every frame).
EM_JS(char*, pageLogbookProblem, (), {
    const text = Module.page.logbook.takeProblem();
    if (!text) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, pageLogbookAdd, (const char* json), { Module.page.logbook.add(UTF8ToString(json)); });
// clang-format on

std::string taken(char* text) {
    if (!text)
        return {};
    std::string result = text;
    std::free(text);
    return result;
}

} // namespace

std::vector<LogbookEntry> PageLogbook::readAll(std::string& problem) {
    problem = taken(pageLogbookProblem()); // a database that could not be read, said by the page
    std::vector<LogbookEntry> entries;
    std::istringstream lines(taken(pageLogbookRecords()));
    int unreadable = 0;
    for (std::string line; std::getline(lines, line);) {
        std::string why;
        if (auto entry = entryFromJson(line, why))
            entries.push_back(std::move(*entry));
        else
            ++unreadable;
    }
    if (unreadable > 0)
        problem += (problem.empty() ? "" : "; ") + std::to_string(unreadable) + " records are not challenges";
    return entries;
}

void PageLogbook::append(const LogbookEntry& entry) {
    pageLogbookAdd(entryToJson(entry).c_str());
}

std::string PageLogbook::takeProblem() {
    return taken(pageLogbookProblem());
}

} // namespace engine
