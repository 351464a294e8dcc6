// Work handed to a thread where the platform has threads. Where it has none (the web build
// without threads) the work is deferred: it runs on the main thread when its result is first
// asked for, which a caller that polls with isReady() does in a frame of its own.
#pragma once

#include <chrono>
#include <future>
#include <utility>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

template <class Work>
auto startInBackground(Work work) {
    return std::async(kHaveThreads ? std::launch::async : std::launch::deferred, std::move(work));
}

// Whether get() returns without waiting for a thread: the work is done, or is deferred to get().
template <class T>
bool isReady(const std::future<T>& work) {
    return work.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

} // namespace engine
