/*
 * Passes each log line to stderr, if enabled, and then to the registered sinks in the order they
 * were added. LogCapture is such a sink: it stores lines from construction to destruction so that
 * they can be counted afterwards.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
    const LogLine line{level, std::string(text)};
    if (toStderr_)
        std::cerr << (level == LogLevel::Error ? "error: " : "") << line.text << '\n';
    // a sink may detach itself while we call it, so walk a copy of the ids
    for (size_t i = 0; i < sinks_.size(); ++i)
        sinks_[i].sink(line);
}

int Log::addSink(Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    return nextId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

Log& log() {
    static Log instance;
    return instance;
}

LogCapture::LogCapture(Log& log) : log_(log) {
    // The sink holds `this`, so the capture must stay at one address, and the log must outlive it
    // for the destructor's removeSink.
    id_ = log_.addSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    log_.removeSink(id_);
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

size_t LogCapture::count(std::string_view text) const {
    // Compares the entire line, so a mere part of a message does not count.
    return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

size_t LogCapture::errorCount() const {
    return std::count_if(lines_.begin(), lines_.end(),
                         [](const LogLine& l) { return l.level == LogLevel::Error; });
}

} // namespace engine
