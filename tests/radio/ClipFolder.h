// A temporary asset folder of silent clips with lengths chosen by the test, for the cases
// where exact timing matters; and the small radio scene the tests load on top of it.
#pragma once

#include "radio/Sounds.h"

#include <filesystem>
#include <initializer_list>
#include <string>

class ClipFolder {
public:
    ClipFolder();
    ~ClipFolder();
    ClipFolder(const ClipFolder&) = delete;
    ClipFolder& operator=(const ClipFolder&) = delete;

    // Writes the clip `path` ("au_kelvor/cross", no extension), `seconds` long.
    void write(const std::string& path, float seconds);
    // Writes every clip that voice pack `number` loads, each `seconds` long.
    void writePack(int number, float seconds);
    // Writes the clips the radio scene gives Sounds: a 1 s gap clip and 0.3 s effects.
    void writeSounds();
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

struct RadioSceneOptions {
    int audioSources = 3;
    bool voiceFiles = true;
    std::string packs = R"({"type": "Voice1"})"; // components of "voiceFiles"
    std::string soundsFields;                    // extra fields of Sounds, e.g. R"("volume": 0.5)"
};

// "scripts" with its audio sources, Sounds (gap clip and effects from "sounds/") and "voiceFiles".
std::string radioScene(const RadioSceneOptions& options = {});

// Radio words in speaking order; the other slots stay empty.
Sounds::RadioWords radioWords(std::initializer_list<std::string> words);
