#include "app/Options.h"

#include "app/Paths.h"

#include <CLI/CLI.hpp>

#include <iostream>

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Holdshort: taxi an aircraft along the controller's clearance, from the hold-short line to the "
                 "finish."};
    app.add_flag("--headless", options.headless, "Run without window or sound device, at 60 frames per second "
                                                 "of game time, as fast as the machine allows");
    app.add_option("--scene", options.scene, "Scene to start with, by catalogue name (default: the first scene)");
    app.add_option("--seconds", options.seconds, "Game time to run headless, in seconds")
        ->check(CLI::Range(0.0, 1.0e6));
    app.add_option("--seed", options.seed, "Seed of the random generator, for a run that repeats exactly");
    app.add_option("--log", options.logFile, "Also write the engine log to this file");
    app.add_option("--audio-timeline", options.audioTimeline,
                   "Write what sound started when (one JSON object a line) to this file");
    app.add_option("--content", options.contentDir, "Folder of scenes, prefabs, layouts and speech")
        ->check(CLI::ExistingDirectory);
    app.add_option("--assets", options.assetDir, "Folder of generated voices, sounds and pictures")
        ->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    if (options.contentDir.empty())
        options.contentDir = defaultContentDir();
    if (options.assetDir.empty())
        options.assetDir = defaultAssetDir();
    return std::nullopt;
}
