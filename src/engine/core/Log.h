// The engine log: information and error lines, in order, to every attached sink.
// Standard error is a sink by default; tests attach a LogCapture to read what the game wrote.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);
    void setStderr(bool on) { toStderr_ = on; }

private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
    bool toStderr_ = true;
};

// The process-wide log that the runtime and every component write to.
Log& log();

// Collects the lines written while it lives.
class LogCapture {
public:
    explicit LogCapture(Log& log = engine::log());
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    size_t errorCount() const;
    void clear() { lines_.clear(); }

private:
    Log& log_;
    int id_;
    std::vector<LogLine> lines_;
};

} // namespace engine
