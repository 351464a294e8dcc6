// Resources by path relative to the asset root ("au_kelvor/alpha", "faces/happy3"), loaded once
// and shared. A path that is absolute, climbs with "..", or has characters outside
// [A-Za-z0-9_./-] is refused with a log line; a missing or undecodable file gives no resource
// and a log line (for a picture, whose pixels are decoded on first use, a header that does not
// read). The file's extension is found by trying the kinds the type knows (.wav, .ogg;
// .png). Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;
class Texture;

class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    template <class T>
    std::shared_ptr<const T> load(const std::string& path);

    // Whether `path` may name a resource (see above); `why` says what is wrong.
    static bool validPath(std::string_view path, std::string* why = nullptr);
    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    size_t cachedCount() const { return audio_.size() + textures_.size(); }

private:
    std::filesystem::path findFile(const std::string& path,
                                   std::initializer_list<const char*> extensions) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> audio_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
};

template <>
std::shared_ptr<const AudioClip> Resources::load<AudioClip>(const std::string& path);
template <>
std::shared_ptr<const Texture> Resources::load<Texture>(const std::string& path);

} // namespace engine
