/*
 * Copies engine log lines to a file; the sink's callback captures this object, so the destructor
 * must remove it before the stream goes.
 */
#include "app/LogFileSink.h"

#include "engine/core/Log.h"

LogFileSink::~LogFileSink() {
    if (sink_)
        engine::log().removeSink(sink_);
}

bool LogFileSink::open(const std::filesystem::path& file) {
    if (file.empty())
        return true;
    out_.open(file);
    if (!out_)
        return false;
    sink_ = engine::log().addSink([this](const engine::LogLine& line) {
        out_ << (line.level == engine::LogLevel::Error ? "error: " : "") << line.text << "\n";
        // Flushed line by line, so that a failed write shows in intact_ at once.
        out_.flush();
        intact_ = intact_ && out_.good();
    });
    return true;
}
