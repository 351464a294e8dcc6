// The player's preferences on the desktop: one small file in the user's configuration folder,
// $XDG_CONFIG_HOME/holdshort/preferences.json (~/.config/holdshort/preferences.json when
// XDG_CONFIG_HOME is unset or not an absolute path). A write goes to a new file of its own beside
// it first, reaches the disk and then replaces the old one, so that a failed write leaves the old
// preferences whole and a reader, even while other games write, sees the old or the new file
// whole. Only a plain file of at most kLargest bytes is read: a FIFO, a device or a huge file in
// its place is refused at once.
#pragma once

#include "engine/core/PreferenceStore.h"

#include <filesystem>

namespace engine {

class PreferenceFile : public PreferenceStore {
public:
    // The file in the user's configuration folder; an empty path when the environment names no
    // home to put it in (every read and write then says so).
    static std::filesystem::path userPath();

    static constexpr size_t kLargest = 64 * 1024; // far more than the few choices it keeps

    explicit PreferenceFile(std::filesystem::path path) : path_(std::move(path)) {}

    std::optional<std::string> read(std::string& problem) override;
    bool write(const std::string& text, std::string& problem) override;
    std::string name() const override { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace engine
