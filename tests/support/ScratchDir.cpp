#include "support/ScratchDir.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
fs::path freshPath(const std::string& tag) {
    static std::atomic<int> counter{0};
    return fs::temp_directory_path() /
           ("holdshort-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
}
} // namespace

ScratchDir::ScratchDir(const std::string& tag) : path(freshPath(tag)) {
    fs::remove_all(path);
    fs::create_directories(path);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

fs::path ScratchDir::write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
}
