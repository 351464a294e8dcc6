/*
 * Turns a resource path into a shared object: the cache is asked first, then the path is checked,
 * the file searched for and decoded. Only successes are cached, so a path that failed is tried and
 * logged again on the next request. The cache key is the path as given, without root or extension.
 */
#include "engine/core/Resources.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace fs = std::filesystem;

bool Resources::validPath(std::string_view path, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.empty())
        return refuse("empty path");
    if (path.front() == '/')
        return refuse("absolute path");
    // The list leaves out the backslash and the colon, so Windows separators and drive letters are
    // refused too.
    if (path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./-") !=
        std::string_view::npos)
        return refuse("characters outside [A-Za-z0-9_./-]");
    size_t start = 0;
    // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b" passes.
    // When no slash is left, end becomes the path's size and the next start lies past it, which
    // ends the loop.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return refuse("climbs out with \"..\"");
        start = end + 1;
    }
    return true;
}

fs::path Resources::findFile(const std::string& path, std::initializer_list<const char*> extensions) const {
    for (const char* ext : extensions) {
        // The extension is appended, not substituted, and the first match wins: with both kinds on
        // disk, the .wav is taken before the .ogg.
        fs::path candidate = root_ / (path + ext);
        // With an error code, a file that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

namespace {

template <class T, class Decode>
std::shared_ptr<const T> loadCached(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                                    const std::string& path, const fs::path& file, Decode decode) {
    if (file.empty()) {
        log().error("Resource '" + path + "' not found");
        return nullptr;
    }
    std::string problem;
    // The decoder reports failure by returning null, with its reason in problem.
    std::shared_ptr<const T> loaded = decode(file, path, problem);
    if (!loaded) {
        log().error("Resource '" + path + "' could not be decoded: " + problem);
        return nullptr;
    }
    cache[path] = loaded;
    return loaded;
}

bool checkPath(const std::string& path) {
    std::string why;
    if (Resources::validPath(path, &why))
        return true;
    log().error("Resource path '" + path + "' refused: " + why);
    return false;
}

} // namespace

template <>
std::shared_ptr<const AudioClip> Resources::load<AudioClip>(const std::string& path) {
    // A hit needs no path check, because only paths that passed it are ever stored.
    if (auto it = audio_.find(path); it != audio_.end())
        return it->second;
    if (!checkPath(path))
        return nullptr;
    return loadCached(audio_, path, findFile(path, {".wav", ".ogg"}), decodeAudioFile);
}

template <>
std::shared_ptr<const Texture> Resources::load<Texture>(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end())
        return it->second;
    if (!checkPath(path))
        return nullptr;
    return loadCached(textures_, path, findFile(path, {".png"}), openImageFile);
}

} // namespace engine
