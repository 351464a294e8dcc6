// `--log FILE`: a copy of the engine log in a file, for as long as this object lives.
#pragma once

#include <filesystem>
#include <fstream>

class LogFileSink {
public:
    LogFileSink() = default;
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;
    ~LogFileSink();

    // An empty path does nothing; false when the file cannot be written.
    bool open(const std::filesystem::path& file);
    // Whether every line so far reached the file (true without a file).
    bool intact() const { return intact_; }

private:
    std::ofstream out_;
    int sink_ = 0;
    bool intact_ = true;
};
