#include "platform/desktop/PreferenceFile.h"

#include "engine/core/Files.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kNoHome = "no folder for the preferences: neither XDG_CONFIG_HOME nor HOME is set";

} // namespace

std::filesystem::path PreferenceFile::userPath() {
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        return {};
    return config / "holdshort" / "preferences.json";
}

std::optional<std::string> PreferenceFile::read(std::string& problem) {
    if (path_.empty()) {
        problem = kNoHome;
        return std::nullopt;
    }
    std::error_code error;
    if (!std::filesystem::exists(path_, error) && !error)
        return std::nullopt; // the first run: nothing chosen yet
    std::optional<std::string> text = readFile(path_);
    if (!text)
        problem = "cannot read the file";
    return text;
}

bool PreferenceFile::write(const std::string& text, std::string& problem) {
    if (path_.empty()) {
        problem = kNoHome;
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) {
        problem = "cannot make the folder " + path_.parent_path().string() + ": " + error.message();
        return false;
    }
    std::filesystem::path fresh = path_;
    fresh += ".new";
    if (!writeFile(fresh, text)) {
        std::filesystem::remove(fresh, error);
        problem = "cannot write " + fresh.string();
        return false;
    }
    std::filesystem::rename(fresh, path_, error);
    if (error) {
        problem = "cannot replace the file: " + error.message();
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

} // namespace engine
