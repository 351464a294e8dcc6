// The --debrief file: each finished challenge of the run, one JSON object a line, as the game's
// debrief recorder hands it over. Nothing is written without the option.
#pragma once

#include <filesystem>
#include <fstream>

class DebriefFile {
public:
    DebriefFile() = default;
    DebriefFile(const DebriefFile&) = delete;
    DebriefFile& operator=(const DebriefFile&) = delete;
    ~DebriefFile();

    // Opens `path` (nothing for an empty path); false, with the message on standard error, when it
    // cannot be written.
    bool open(const std::filesystem::path& path);
    // Whether every line so far reached the file (true without a file).
    bool intact() const { return intact_; }

private:
    std::ofstream out_;
    bool intact_ = true;
};
