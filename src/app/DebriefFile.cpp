/*
 * Sends the recorder's lines to a file through a static sink, which points at this object until
 * the destructor clears it.
 */
#include "app/DebriefFile.h"

#include "challenge/DebriefRecorder.h"

#include <iostream>

bool DebriefFile::open(const std::filesystem::path& path) {
    if (path.empty())
        return true;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        std::cerr << "holdshort: cannot write the debrief file " << path << "\n";
        return false;
    }
    DebriefRecorder::sink = [this](const std::string& line) {
        out_ << line << "\n" << std::flush;
        // Once false it stays false, whatever later writes do.
        intact_ = intact_ && out_.good();
    };
    return true;
}

DebriefFile::~DebriefFile() {
    if (out_.is_open())
        DebriefRecorder::sink = nullptr;
}
