#include "platform/desktop/FontLocator.h"

#include <array>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

// Runs `fc-match -f %{file} PATTERN` without a shell and returns what it prints.
std::string askFontconfig(const std::string& pattern) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = "fc-match", format = "-f", file = "%{file}", name = pattern;
    std::array<char*, 5> argv = {program.data(), format.data(), file.data(), name.data(), nullptr};
    pid_t pid = 0;
    const int failure = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string out;
    if (failure == 0) {
        char buffer[512];
        ssize_t n;
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(pipeEnds[0]);
    return out;
}

} // namespace

std::filesystem::path findFont(bool bold) {
    std::error_code ec;
    const std::filesystem::path asked = askFontconfig(bold ? "DejaVuSans:bold" : "DejaVuSans");
    // fontconfig answers with some font whatever is asked; only DejaVu will do
    if (!asked.empty() && asked.filename().string().rfind("DejaVuSans", 0) == 0 &&
        std::filesystem::exists(asked, ec))
        return asked;
    const std::filesystem::path fallback = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return std::filesystem::exists(fallback, ec) ? fallback : std::filesystem::path{};
}

} // namespace engine
