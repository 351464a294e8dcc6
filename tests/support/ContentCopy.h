// A private copy of the repository's content tree, for tests that break it on purpose. The copy
// is removed with the object.
//
//   ContentCopy content;
//   content.replace("scenes/catalogue.json", "\"CYBW.json\"", "\"/dev/zero\"");
//   runCommand(binary + " --check-content --content " + content.dir.string());
#pragma once

#include <filesystem>
#include <string>

class ContentCopy {
public:
    ContentCopy();
    ~ContentCopy();
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    // The text of a file, by path inside the content tree ("airports/CYBW.json").
    std::string read(const std::string& file) const;
    void write(const std::string& file, const std::string& text) const;
    // Replaces the first `from` in the file with `to`; fails the test when there is none.
    void replace(const std::string& file, const std::string& from, const std::string& to) const;

    std::filesystem::path dir;
};
