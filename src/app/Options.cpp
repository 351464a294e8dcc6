#include "app/Options.h"

#include "app/Paths.h"
#include "app/WholeNumberOption.h"
#include "engine/core/NumberText.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <limits>

namespace {

// The recording audio device of the headless platform is what writes --audio-wav and
// --audio-timeline, and the headless runs of the game are what write --debrief: a job without
// them refuses these options rather than ignore them.
std::optional<std::string> unsupportedCombination(const Options& options) {
    const bool audioOut = !options.audioWav.empty() || !options.audioTimeline.empty();
    if (audioOut && options.checkContent)
        return "--audio-wav and --audio-timeline record a run; --check-content runs nothing";
    if (audioOut && !options.headless && !options.transmit)
        return "--audio-wav and --audio-timeline record headless runs only (add --headless)";
    if (!options.debrief.empty() && (!options.headless || options.checkContent || options.transmit))
        return "--debrief records the challenges of a headless run (--headless, with or without --autopilot)";
    if (!options.screenshot.empty() && !options.windowCapture.empty())
        return "--screenshot and --window-capture each take the run's one picture: choose one";
    if (!options.logbook.empty() && (options.checkContent || options.transmit))
        return "--logbook keeps the challenges of a game; --check-content and --transmit play none";
    const bool otherJob = options.headless || options.checkContent || options.transmit ||
                          !options.autopilot.empty() || !options.screenshot.empty() ||
                          !options.windowCapture.empty() || options.benchFrames > 0 ||
                          !options.benchLoad.empty();
    if (!options.logbookExport.empty() && otherJob)
        return "--logbook-export is a job of its own (with --logbook at most)";
    if (!options.readbackWav.empty() && (options.checkContent || options.transmit))
        return "--readback-wav reads back the clearances of a game; --check-content and --transmit play none";
    if (options.transmit && options.transmit->find_first_not_of(" \t\n") == std::string::npos)
        return "--transmit needs at least one radio word";
    return std::nullopt;
}

// What main() runs for these options.
enum class Job { CheckContent, Transmit, Autopilot, Headless, Window };

Job jobOf(const Options& options) {
    if (options.checkContent)
        return Job::CheckContent;
    if (options.transmit)
        return Job::Transmit;
    if (!options.autopilot.empty() && options.headless)
        return Job::Autopilot;
    return options.headless ? Job::Headless : Job::Window;
}

const char* describe(Job job) {
    switch (job) {
    case Job::CheckContent:
        return "--check-content";
    case Job::Transmit:
        return "--transmit";
    case Job::Autopilot:
        return "the headless autopilot";
    case Job::Headless:
        return "a headless run";
    case Job::Window:
        return "the window game";
    }
    return "";
}

// The options that only some jobs use, and those jobs; the others refuse them rather than ignore
// them. --log, --content and --assets serve every job; the recording options are checked above.
struct JobOption {
    const char* name;
    std::initializer_list<Job> jobs;
};

const JobOption kJobOptions[] = {
    {"--headless", {Job::Transmit, Job::Autopilot, Job::Headless}}, // --transmit runs headless anyway
    {"--scene", {Job::Headless, Job::Window}},
    {"--seconds", {Job::Headless}},
    {"--seed", {Job::Transmit, Job::Autopilot, Job::Headless, Job::Window}},
    {"--voice", {Job::Transmit}},
    {"--autopilot", {Job::Autopilot, Job::Window}},
    {"--time-of-day", {Job::Autopilot, Job::Headless, Job::Window}},
    {"--fullscreen", {Job::Window}},
    {"--mute", {Job::Window}},
    {"--screenshot", {Job::Window}},
    {"--window-capture", {Job::Window}},
    {"--view", {Job::Window}},
    {"--bench-frames", {Job::Window}},
    {"--bench-load", {Job::Window}},
};

std::optional<std::string> ignoredOption(const CLI::App& app, const Options& options) {
    const Job job = jobOf(options);
    for (const JobOption& option : kJobOptions)
        if (app.count(option.name) > 0 &&
            std::find(option.jobs.begin(), option.jobs.end(), job) == option.jobs.end())
            return std::string(option.name) + " does nothing in " + describe(job);
    if (app.count("--frames") > 0 && !takesAPicture(options))
        return "--frames counts the frames before --screenshot or --window-capture";
    return std::nullopt;
}

// An empty value would read as the option not given.
const CLI::Validator kNotEmpty(
    [](const std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); },
    "", "not empty");

// A plain decimal number from `low` to `high` ("0x10", "nan" and "" are not).
CLI::Validator decimal(double low, double high, std::string what) {
    return CLI::Validator(
        [low, high, what](const std::string& text) {
            const auto value = engine::decimalNumber(text);
            return value && *value >= low && *value <= high ? std::string() : "not " + what;
        },
        "");
}

} // namespace

bool takesAPicture(const Options& options) {
    return !options.screenshot.empty() || !options.windowCapture.empty();
}

bool playedByAPlayer(const Options& options) {
    return !options.headless && !options.checkContent && !options.transmit && options.autopilot.empty() &&
           !takesAPicture(options) && options.benchFrames == 0 && options.benchLoad.empty();
}

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App app{
        "Holdshort: taxi an aircraft along the controller's clearance, from the hold-short line to the "
        "finish."};
    app.add_flag("--headless", options.headless,
                 "Run without window or sound device, at 60 frames per second "
                 "of game time, as fast as the machine allows");
    app.add_option("--scene", options.scene,
                   "Scene to start with, by catalogue name (default: the first scene)")
        ->check(kNotEmpty);
    app.add_option("--seconds", options.seconds, "Game time to run headless, in seconds")
        ->check(decimal(0, 1.0e6, "a time from 0 to 1000000 s"));
    app.add_option("--seed", options.seed, "Seed of the random generator, for a run that repeats exactly")
        ->check(wholeNumberOption(0, std::numeric_limits<int64_t>::max()));
    app.add_option("--log", options.logFile, "Also write the engine log to this file")->check(kNotEmpty);
    app.add_option("--debrief", options.debrief,
                   "Write each finished challenge (path, zones, errors, verdict) as a JSON line to this file")
        ->check(kNotEmpty);
    app.add_option("--logbook", options.logbook,
                   "Keep this run's challenges in this logbook database (any job that plays; the game "
                   "a player plays keeps them in the player's own)")
        ->check(kNotEmpty);
    app.add_option("--logbook-export", options.logbookExport,
                   "Write the logbook (the player's, or the one --logbook names) as CSV, one row a "
                   "challenge, to this file and exit")
        ->check(kNotEmpty);
    app.add_option("--audio-timeline", options.audioTimeline,
                   "Write what sound started when (one JSON object a line) to this file")
        ->check(kNotEmpty);
    app.add_option("--content", options.contentDir, "Folder of scenes, prefabs, layouts and speech")
        ->check(CLI::ExistingDirectory);
    app.add_option("--assets", options.assetDir, "Folder of generated voices, sounds and pictures")
        ->check(CLI::ExistingDirectory);
    app.add_option("--transmit", options.transmit,
                   "Radio words to send through the radio sequencer, separated by blanks (up to 22)");
    app.add_option("--voice", options.voice, "Voice pack 1 to 6 for --transmit")
        ->check(wholeNumberOption(1, 6));
    app.add_option("--audio-wav", options.audioWav, "Write the mix of everything played to this WAV file")
        ->check(kNotEmpty);
    app.add_option("--readback-wav", options.readbackWav,
                   "Readback practice on: this WAV is the microphone after every clearance (a folder: its "
                   "AIRPORT-LEVEL.wav, CYBW-01.wav, for each challenge)")
        ->check(CLI::ExistingPath);
    app.add_option("--autopilot", options.autopilot,
                   "Play all twenty challenges of an airport by itself (CYBW, CYXX, CYPK, CYYJ)")
        ->check(CLI::IsMember({"CYBW", "CYXX", "CYPK", "CYYJ"}));
    app.add_option("--time-of-day", options.timeOfDay,
                   "Time of day of an airport visit (day, dusk, night), instead of the settings' own; "
                   "--screenshot and --bench-frames show it too")
        ->check(CLI::IsMember({"day", "dusk", "night"}));
    app.add_flag("--check-content", options.checkContent,
                 "Check every scene, airport layout, zone and route of the content, then exit");
    app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
    app.add_flag("--mute", options.mute, "Play no sound");
    app.add_option("--screenshot", options.screenshot,
                   "Render --frames frames, write a 1280 x 720 PNG and exit")
        ->check(kNotEmpty);
    app.add_option("--window-capture", options.windowCapture,
                   "Render --frames frames in the window, write the window's own last frame (its back "
                   "buffer, as drawn for the player) as a PNG and exit")
        ->check(kNotEmpty);
    app.add_option("--frames", options.frames, "Frames to render before --screenshot or --window-capture")
        ->check(wholeNumberOption(1, 1000000));
    app.add_option("--view", options.view,
                   "Draw every frame from this camera pose: X,Y,Z,HEADING,PITCH (world units, degrees; "
                   "the game goes on as it would)")
        ->expected(5)
        ->delimiter(',')
        ->check(decimal(-1.0e6, 1.0e6, "a number from -1000000 to 1000000"));
    app.add_option("--bench-frames", options.benchFrames,
                   "Run this many frames in the window, print frame time median and 99th percentile and exit")
        ->check(wholeNumberOption(1, 1000000));
    app.add_option("--bench-load", options.benchLoad,
                   "Choose this airport in the menu, time every frame until it has run a second, print the "
                   "longest frame and exit")
        ->check(CLI::IsMember({"CYBW", "CYXX", "CYPK", "CYYJ"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    if (auto problem = unsupportedCombination(options); problem || (problem = ignoredOption(app, options))) {
        std::cerr << "holdshort: " << *problem << "\n";
        return 2;
    }
    if (options.contentDir.empty())
        options.contentDir = defaultContentDir();
    if (options.assetDir.empty())
        options.assetDir = defaultAssetDir();
    return std::nullopt;
}
