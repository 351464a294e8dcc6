// The software rasteriser draws each frame on worker threads, one a core, and the frame is done
// when the last of them is. Woken together, two of them may be put on the core that woke them
// while another core stays idle for milliseconds; on two cores about one frame in six then took
// almost twice as long. Each worker is kept on a core of its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct NamedThread {
    long id;
    std::string name;
};

// The rasteriser's workers are named "llvmpipe-<n>"; the n-th keeps the n-th of `cores`. Pairs
// of thread id and core; none when there are fewer than two workers or more workers than cores.
std::vector<std::pair<long, int>> workerCores(const std::vector<NamedThread>& threads,
                                              const std::vector<int>& cores);

// Places this process's rasteriser workers on the cores it may run on, one each; how many it
// placed (0 on a GPU, which has no such workers, and where threads cannot be placed).
int keepRasteriserWorkersApart();

} // namespace engine
