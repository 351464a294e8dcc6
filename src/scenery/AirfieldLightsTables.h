// Layout of the airfield's light fittings: constant data written by tools/airfield/generate.py from
// its description of the airfield (runways 06-24, 14L-32R, 14R-32L and their taxiways).
// Positions are (x, z) in the lighting controller's frame, yaws in degrees about the vertical axis;
// runway indices and type codes are those of AirfieldLights.
#pragma once

#include <array>

namespace scenery::tables {

// Glide-path lamps j = 0..23: (x, z) at 2j, 2j+1; yaw; (runway index, lamp position A=0..D=3).
extern const std::array<float, 48> anflug_gleitwinkelfeuer_position;
extern const std::array<float, 24> anflug_gleitwinkelfeuer_rotation;
extern const std::array<int, 48> anflug_gleitwinkelfeuer_rollfeld_anordnung;

// End lights i = 0..113: (x, z) and runway index.
extern const std::array<float, 228> startbahn_endfeuer_position;
extern const std::array<int, 114> startbahn_endfeuer_rollfeld;

// Approach signal masts j = 0..50: (x, z), yaw, type code, runway index.
extern const std::array<float, 102> startbahn_atr_mast_position;
extern const std::array<float, 51> startbahn_atr_mast_rotation;
extern const std::array<int, 51> startbahn_atr_mast_typ;
extern const std::array<int, 51> startbahn_atr_mast_rollfeld;

// Taxiway masts k = 0..873: (x, z, yaw, type code as a float) at 4k..4k+3.
extern const std::array<float, 3496> taxiway_atr_mast_position_rotation_typ;

// The in-pavement rows of one runway direction, by runway index: where the centre row and the two
// side rows start, the step from one lamp to the next (the same for all three rows) and the yaw.
struct InPavementRow {
    float centreX, centreZ;
    float side1X, side1Z;
    float side2X, side2Z;
    float stepX, stepZ;
    float yaw;
};
extern const std::array<InPavementRow, 6> unterflurfeuer_rows;

// One straight row of cage masts: indices first..first+count-1 at start + n * step.
struct CageMastRow {
    int first, count;
    float startX, startZ;
    float stepX, stepZ;
    float yaw;
};
extern const std::array<CageMastRow, 6> kaefig_rows;

} // namespace scenery::tables
