// The player's logbook in the page: the browser's IndexedDB for this site, one record a challenge
// (the entry as JSON), each added in a transaction of its own. The page reads the whole logbook
// before the game starts (IndexedDB answers only later), and adds records without waiting for
// them, so no frame waits for the browser's storage. A database that cannot be opened or read is
// left as it is under its name and a new one begun under a name with the date (the page says
// which); a browser that refuses storage or a full quota loses the new entry only, said once.
#pragma once

#include "engine/core/LogbookStore.h"

namespace engine {

class PageLogbook : public LogbookStore {
public:
    std::vector<LogbookEntry> readAll(std::string& problem) override;
    void append(const LogbookEntry& entry) override;
    std::string takeProblem() override;
    std::string name() const override { return "the page's IndexedDB"; }
};

} // namespace engine
