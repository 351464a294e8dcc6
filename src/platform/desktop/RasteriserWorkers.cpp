#include "platform/desktop/RasteriserWorkers.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

namespace {

constexpr std::string_view kWorkerPrefix = "llvmpipe-";

// The worker's number, or -1 for a thread that is not one.
int workerNumber(const std::string& name) {
    if (!name.starts_with(kWorkerPrefix))
        return -1;
    const char* first = name.data() + kWorkerPrefix.size();
    const char* last = name.data() + name.size();
    int n = -1;
    const auto [end, error] = std::from_chars(first, last, n);
    return error == std::errc() && end == last && first != last ? n : -1;
}

#ifdef __linux__
std::vector<NamedThread> threadsOfThisProcess() {
    std::vector<NamedThread> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name))
            threads.push_back({std::atol(task.path().filename().c_str()), name});
    }
    return threads;
}

std::vector<int> allowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set))
            cores.push_back(c);
    return cores;
}
#endif

} // namespace

std::vector<std::pair<long, int>> workerCores(const std::vector<NamedThread>& threads,
                                              const std::vector<int>& cores) {
    std::vector<std::pair<int, long>> workers; // number, thread id
    for (const NamedThread& t : threads)
        if (const int n = workerNumber(t.name); n >= 0)
            workers.emplace_back(n, t.id);
    std::vector<std::pair<long, int>> placed;
    if (workers.size() < 2 || workers.size() > cores.size())
        return placed;
    std::sort(workers.begin(), workers.end());
    for (size_t i = 0; i < workers.size(); ++i)
        placed.emplace_back(workers[i].second, cores[i]);
    return placed;
}

int keepRasteriserWorkersApart() {
    int placed = 0;
#ifdef __linux__
    for (const auto& [thread, core] : workerCores(threadsOfThisProcess(), allowedCores())) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(core, &set);
        placed += sched_setaffinity(static_cast<pid_t>(thread), sizeof set, &set) == 0;
    }
#endif
    return placed;
}

} // namespace engine
