#include "support/ContentCopy.h"

#include "support/TestRuntime.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

ContentCopy::ContentCopy() {
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("holdshort-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::copy(repositoryContentDir(), dir, fs::copy_options::recursive);
}

ContentCopy::~ContentCopy() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

std::string ContentCopy::read(const std::string& file) const {
    std::ifstream in(dir / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ContentCopy::write(const std::string& file, const std::string& text) const {
    std::ofstream(dir / file, std::ios::binary) << text;
}

void ContentCopy::replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = read(file);
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << file << " has no " << from;
        return;
    }
    write(file, text.replace(at, from.size(), to));
}
