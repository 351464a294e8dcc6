// The software rasteriser's workers, each kept on a core of its own.
#include "platform/desktop/RasteriserWorkers.h"

#include <atomic>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::NamedThread;
using Placement = std::vector<std::pair<long, int>>;

// workerCores is given plain lists here, so the placing rule is checked without real threads. A
// Placement pairs a thread id with a core, in the order of the workers' numbers.
TEST(RasteriserWorkers, EachWorkerInTurnKeepsTheCoreOfItsNumber) {
    // Worker 1 is listed before worker 0, and other threads stand between them, so neither list
    // order nor position can pass for the worker's number.
    const std::vector<NamedThread> game = {{10, "holdshort"},
                                           {12, "llvmpipe-1"},
                                           {11, "llvmpipe-0"},
                                           {13, "holdsho:disk$0"},
                                           {14, "llvmpipe-2"}};
    struct Case {
        const char* what;
        std::vector<NamedThread> threads;
        std::vector<int> cores;
        Placement placed;
    };
    // A worker's number is an index into the core list, not a core id: with cores 4, 9, 12 and 13,
    // worker 2 gets core 12. Fewer than two workers, or more workers than cores, place nothing.
    const std::vector<Case> cases = {
        {"numbered as the cores", game, {0, 1, 2}, {{11, 0}, {12, 1}, {14, 2}}},
        {"cores not from 0", game, {4, 9, 12, 13}, {{11, 4}, {12, 9}, {14, 12}}},
        {"more workers than cores", game, {0, 1}, {}},
        {"one worker", {{10, "holdshort"}, {11, "llvmpipe-0"}}, {0, 1}, {}},
        {"no workers (a GPU)", {{10, "holdshort"}, {11, "holdsho:disk$0"}}, {0, 1}, {}},
        {"names that only look like workers",
         {{11, "llvmpipe-"}, {12, "llvmpipe-x"}, {13, "llvmpipe-1b"}, {14, "llvmpipe-0"}, {15, "llvmpipe-1"}},
         {0, 1},
         {{14, 0}, {15, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::workerCores(c.threads, c.cores), c.placed) << c.what;
}

// Threads of this process named as workers are placed, and nothing else is.
TEST(RasteriserWorkers, ThisProcessWorkersArePlacedOnItsCores) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed))
            cores.push_back(c);
    if (cores.size() < 2)
        GTEST_SKIP() << "needs two cores";

    // The workers must be alive and named while they are placed and looked at, so they count
    // themselves in and then spin until done.
    std::atomic<bool> done = false;
    std::atomic<int> named = 0;
    long ids[2] = {0, 0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 2; ++i)
        workers.emplace_back([&, i] {
            // The kernel's thread id, which sched_getaffinity takes. It is stored before the count
            // goes up, so the test reads it only once it is set.
            ids[i] = syscall(SYS_gettid);
            pthread_setname_np(pthread_self(), ("llvmpipe-" + std::to_string(i)).c_str());
            ++named;
            while (!done)
                std::this_thread::yield();
        });
    while (named < 2)
        std::this_thread::yield();

    EXPECT_EQ(engine::keepRasteriserWorkersApart(), 2);
    for (int i = 0; i < 2; ++i) {
        cpu_set_t set;
        ASSERT_EQ(sched_getaffinity(static_cast<pid_t>(ids[i]), sizeof set, &set), 0);
        EXPECT_EQ(CPU_COUNT(&set), 1);
        // If the process may use cores 2 and 5, worker 0 must be on 2 and worker 1 on 5.
        EXPECT_TRUE(CPU_ISSET(cores[static_cast<size_t>(i)], &set)) << "worker " << i;
    }
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    EXPECT_TRUE(CPU_EQUAL(&mine, &allowed)) << "the calling thread keeps all its cores";
    // Without this the workers would spin on and the joins would not return.
    done = true;
    for (auto& w : workers)
        w.join();
}

} // namespace
