// --logbook-export FILE: the whole logbook as CSV, one row a challenge, for a spreadsheet.
#include "app/Commands.h"
#include "app/DesktopLogbook.h"
#include "app/GameStart.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Logbook.h"
#include "engine/core/LogbookFormat.h"

#include <iostream>

int runLogbookExport(const Options& options) {
    LogFileSink logFile;
    if (!startGame(options, logFile, nullptr, nullptr, desktopLogbook(options)))
        return 2;
    const engine::Logbook& book = engine::logbook();
    int code = 0;
    if (!engine::writeFile(options.logbookExport, engine::logbookCsv(book.entries()))) {
        std::cerr << "holdshort: cannot write " << options.logbookExport.string() << "\n";
        code = 2;
    } else {
        engine::log().info("holdshort: wrote " + std::to_string(book.entries().size()) + " challenges to " +
                           options.logbookExport.string());
    }
    return finishGame(code, options, logFile);
}
