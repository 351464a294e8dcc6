// A fresh folder under the system's temporary folder, removed with the object, for tests that
// write files.
#pragma once

#include <filesystem>
#include <string>

class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Writes `text` to the file `name` in the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

    const std::filesystem::path path;
};
