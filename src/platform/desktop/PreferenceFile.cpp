#include "platform/desktop/PreferenceFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kNoHome = "no folder for the preferences: neither XDG_CONFIG_HOME nor HOME is set";

std::string lastError() {
    return std::strerror(errno);
}

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Up to `most` + 1 bytes of the open file, so that a file that grew past `most` shows it.
std::optional<std::string> readAtMost(int fd, size_t most) {
    std::string text(most + 1, '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    return text;
}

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
    // without blocking: a FIFO in the file's place would otherwise hold the start until written to
    Descriptor file{::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt; // the first run: nothing chosen yet (a write says what is in the way)
        problem = "cannot open the file: " + lastError();
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        problem = "cannot read the file: " + lastError();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = "not a plain file";
        return std::nullopt;
    }
    if (info.st_size > static_cast<off_t>(kLargest)) {
        problem = "the file is larger than " + std::to_string(kLargest) + " bytes";
        return std::nullopt;
    }
    std::optional<std::string> text = readAtMost(file.fd, kLargest);
    if (!text)
        problem = "cannot read the file: " + lastError();
    else if (text->size() > kLargest) {
        problem = "the file is larger than " + std::to_string(kLargest) + " bytes";
        return std::nullopt;
    }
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
    // A name of its own in the same folder, made by mkstemp with O_EXCL: never a file or link that
    // is already there, and never the same as another game's writing at the same time.
    std::string fresh = (path_.parent_path() / ("." + path_.filename().string() + ".XXXXXX")).string();
    Descriptor file{::mkstemp(fresh.data())};
    if (file.fd < 0) {
        problem = "cannot make a file in " + path_.parent_path().string() + ": " + lastError();
        return false;
    }
    const bool written = writeAll(file.fd, text) && ::fsync(file.fd) == 0;
    const std::string writeError = lastError();
    const bool closed = ::close(file.fd) == 0;
    file.fd = -1;
    if (!written || !closed) {
        ::unlink(fresh.c_str());
        problem = "cannot write " + fresh + ": " + writeError;
        return false;
    }
    if (::rename(fresh.c_str(), path_.c_str()) != 0) {
        problem = "cannot replace the file: " + lastError();
        ::unlink(fresh.c_str());
        return false;
    }
    // the new name itself reaches the disk with the folder
    Descriptor folder{::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0)
        ::fsync(folder.fd);
    return true;
}

} // namespace engine
