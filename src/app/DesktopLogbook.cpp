#include "app/DesktopLogbook.h"

#ifdef HOLDSHORT_HAVE_DESKTOP
#include "platform/desktop/SqliteLogbook.h"
#endif

std::unique_ptr<engine::LogbookStore> desktopLogbook(const Options& options) {
#ifdef HOLDSHORT_HAVE_DESKTOP
    if (!options.logbook.empty())
        return std::make_unique<engine::SqliteLogbook>(options.logbook);
    if (playedByAPlayer(options) || !options.logbookExport.empty())
        return std::make_unique<engine::SqliteLogbook>(engine::SqliteLogbook::userPath());
#else
    (void)options;
#endif
    return nullptr;
}
