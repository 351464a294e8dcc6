#include "app/Paths.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path installedData(const char* leaf) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const fs::path candidate = exe.parent_path().parent_path() / "share" / "holdshort" / leaf;
    return fs::is_directory(candidate, ec) ? candidate : fs::path{};
}

} // namespace

fs::path defaultContentDir() {
    const fs::path installed = installedData("content");
    return installed.empty() ? fs::path(HOLDSHORT_CONTENT_DIR) : installed;
}

fs::path defaultAssetDir() {
    const fs::path installed = installedData("assets");
    return installed.empty() ? fs::path(HOLDSHORT_ASSET_DIR) : installed;
}
