// The player's preferences in the page: the browser's localStorage for this site, under
// "holdshort.preferences" (beside the page's own sound switch). A browser that refuses storage
// (private windows, storage turned off, a full quota) says so, and the game plays on with its
// defaults.
#pragma once

#include "engine/core/PreferenceStore.h"

namespace engine {

class PagePreferences : public PreferenceStore {
public:
    std::optional<std::string> read(std::string& problem) override;
    bool write(const std::string& text, std::string& problem) override;
    std::string name() const override { return "the page's localStorage (holdshort.preferences)"; }
};

} // namespace engine
