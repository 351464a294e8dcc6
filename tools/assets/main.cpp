// holdshort-assets: makes the game's voices, sounds, music and pictures at build time.
// Every output is remade only when the key of its job changed, so a rebuild is quick.
#include "AssetJob.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path stampPath(const fs::path& output) {
    return output.string() + ".key";
}

bool upToDate(const fs::path& output, const std::string& key) {
    if (!fs::exists(output))
        return false;
    std::ifstream in(stampPath(output), std::ios::binary);
    std::stringstream stored;
    stored << in.rdbuf();
    return in && stored.str() == key;
}

void writeStamp(const fs::path& output, const std::string& key) {
    std::ofstream out(stampPath(output), std::ios::binary | std::ios::trunc);
    out << key;
}

struct Progress {
    std::mutex mutex;
    size_t done = 0;
    size_t made = 0;
    size_t total = 0;
    bool tty = false;

    void step(bool wasMade) {
        std::lock_guard lock(mutex);
        ++done;
        made += wasMade ? 1 : 0;
        if (tty || done == total || done % 200 == 0)
            std::cerr << (tty ? "\r" : "") << "holdshort-assets: " << done << "/" << total << " (" << made
                      << " made)" << (tty && done != total ? "" : "\n") << std::flush;
    }
};

int run(const std::vector<assets::AssetJob>& jobs, const fs::path& outputDir, unsigned threads) {
    Progress progress;
    progress.total = jobs.size();
    progress.tty = isatty(2);
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex errorMutex;

    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const auto& job = jobs[i];
            const fs::path output = outputDir / job.output;
            bool made = false;
            try {
                if (!upToDate(output, job.key)) {
                    fs::create_directories(output.parent_path());
                    const fs::path partial = output.string() + ".part";
                    job.make(partial);
                    fs::rename(partial, output);
                    writeStamp(output, job.key);
                    made = true;
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(errorMutex);
                std::cerr << "\nholdshort-assets: " << job.output << ": " << e.what() << "\n";
                ++failures;
            }
            progress.step(made);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes the voices, sounds, music and pictures of Holdshort."};
    assets::ToolOptions options;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--content", options.contentDir, "The repository's content folder")->required();
    app.add_option("--output", options.outputDir, "The asset root to write into")->required();
    app.add_option("-j,--jobs", threads, "Parallel jobs (default: all cores)")->check(CLI::Range(1u, 256u));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2; // help is no failure; anything else is bad usage
    }

    std::vector<assets::AssetJob> jobs;
    try {
        // the voices' folders are checked against the folders of every other job
        auto pictures = assets::pictureJobs(options);
        auto readbacks = assets::readbackJobs(options);
        std::set<std::string> taken = assets::topFolders(pictures);
        taken.merge(assets::topFolders(readbacks));
        jobs = assets::audioJobs(options, taken);
        for (auto* more : {&pictures, &readbacks})
            jobs.insert(jobs.end(), std::make_move_iterator(more->begin()),
                        std::make_move_iterator(more->end()));
    } catch (const std::exception& e) {
        std::cerr << "holdshort-assets: " << e.what() << "\n";
        return 2;
    }
    return run(jobs, options.outputDir, threads);
}
