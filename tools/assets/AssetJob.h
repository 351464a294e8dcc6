// One file that holdshort-assets makes, and what decides whether it is up to date.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace assets {

struct AssetJob {
    // Path of the output file relative to the asset root, with extension ("au_kelvor/alpha.wav").
    std::string output;
    // Everything the output depends on (text, voice settings, synthesis parameters, generator version).
    // The job is remade only when this key differs from the one stored beside the output.
    std::string key;
    // Writes the file at the given absolute path; throws std::runtime_error on failure.
    std::function<void(const std::filesystem::path&)> make;
};

struct ToolOptions {
    std::filesystem::path contentDir; // the repository's content/ folder
    std::filesystem::path outputDir;  // the asset root to write into
};

// Each family of assets contributes its jobs; the runner does them in parallel. The voice packs
// may not write into `takenFolders` (the other families' folders), nor into the sounds' own.
std::vector<AssetJob> audioJobs(const ToolOptions& options, const std::set<std::string>& takenFolders);
std::vector<AssetJob> pictureJobs(const ToolOptions& options);
std::vector<AssetJob> readbackJobs(const ToolOptions& options);
// The folders below the asset root that the jobs write into ("maps" of "maps/CYBW-small.png").
std::set<std::string> topFolders(const std::vector<AssetJob>& jobs);

} // namespace assets
