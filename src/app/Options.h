// The command line of `holdshort`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::string scene;   // empty: the catalogue's first scene
    double seconds = 10; // game time of a headless run
    std::optional<uint64_t> seed;
    std::filesystem::path logFile;
    std::filesystem::path audioTimeline;
    std::filesystem::path debrief; // one JSON object a finished challenge
    std::filesystem::path logbook; // the logbook database of this run (empty: the player's, or none)
    std::filesystem::path logbookExport; // write the logbook as CSV here and exit
    std::filesystem::path contentDir;
    std::filesystem::path assetDir;

    // radio listening
    std::optional<std::string> transmit; // radio words separated by blanks
    int voice = 1;
    std::filesystem::path audioWav;
    // readback practice on, a WAV as the microphone after every clearance: a file, or a folder of
    // AIRPORT-LEVEL.wav ("CYBW-01.wav")
    std::filesystem::path readbackWav;

    // airports
    std::string autopilot; // airport code
    std::string timeOfDay; // "day", "dusk" or "night"; empty: the settings' own
    bool checkContent = false;

    // window
    bool fullscreen = false;
    bool mute = false;
    std::filesystem::path screenshot;
    std::filesystem::path windowCapture; // the window's own back buffer after --frames frames
    int frames = 120;
    std::vector<float> view; // x, y, z, heading, pitch of the camera for every frame drawn; empty: the game's
    int benchFrames = 0;
    std::string benchLoad; // airport code chosen in the menu, its load timed frame by frame
};

// Whether one of the picture jobs runs: --screenshot or --window-capture.
bool takesAPicture(const Options& options);

// Whether a player plays this run (the window or the page without --screenshot, --autopilot or a
// benchmark): only such a run reads and keeps the player's preferences.
bool playedByAPlayer(const Options& options);

// Parses argv; returns an exit code when the program should stop now (help, bad usage), else nothing.
// Options that the chosen job cannot honour are bad usage.
std::optional<int> parseOptions(int argc, char** argv, Options& options);
