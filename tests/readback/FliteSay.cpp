// Speaks a readback into a WAV with one of flite's voices that the game's radio does not use
// (slt, kal16), at a mean pitch and pace of the caller's: the readback table's flite speakers.
// holdshort_flite_say VOICE PITCH_HZ STRETCH OUT.wav TEXT
#include <cstdio>
#include <cstdlib>
#include <flite/flite.h>
#include <string>

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
cst_voice* register_cmu_us_kal16(const char* voxdir);
}

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: holdshort_flite_say slt|kal16 PITCH_HZ STRETCH OUT.wav TEXT\n");
        return 2;
    }
    flite_init();
    const std::string name = argv[1];
    cst_voice* voice = name == "slt"     ? register_cmu_us_slt(nullptr)
                       : name == "kal16" ? register_cmu_us_kal16(nullptr)
                                         : nullptr;
    const double pitch = std::atof(argv[2]);
    const double stretch = std::atof(argv[3]);
    if (!voice || pitch <= 0 || stretch <= 0) {
        std::fprintf(stderr, "holdshort_flite_say: no voice %s at %s Hz, stretch %s\n", argv[1], argv[2],
                     argv[3]);
        return 2;
    }
    feat_set_float(voice->features, "int_f0_target_mean", float(pitch));
    feat_set_float(voice->features, "duration_stretch", float(stretch));
    if (flite_text_to_speech(argv[5], voice, argv[4]) <= 0) {
        std::fprintf(stderr, "holdshort_flite_say: nothing spoken into %s\n", argv[4]);
        return 1;
    }
    return 0;
}
