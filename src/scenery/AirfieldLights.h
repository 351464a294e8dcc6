// The airfield's light fittings around the camera: glide-path lamps, runway end lights, in-pavement
// lights with a running light, approach masts and taxiway masts. Each fitting is a clone of one of
// 71 templates below this object, made when the camera comes within the family's range (full model
// near, "_lod" model farther out) and rebuilt only when what it shows changes. The scene sets what
// the fittings show; the controller expects its object at the world origin, unrotated and unscaled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace scenery {

// Keeps a set of clones in step with the camera and the scene's settings. Each frame starts from
// the camera position, turns a runway's or the taxiways' setting into a small integer state per
// fitting, and compares it with the state remembered for that fitting, so that clones are replaced
// only on a difference. Clone, remembered state and layout data sit in parallel vectors and
// tables, where one index means the same fitting throughout. Templates are reached through
// pointers to members held in static tables, so a state or type code can select a model by lookup.
// The in-pavement lights and cage masts get their layout by generation at start-up, the other
// families from fixed tables.
class AirfieldLights : public engine::Component {
public:
    // The numbers match the private gleitwinkel_feuer_status_* values one for one, so a mode cast
    // to int can be compared with them. Change both together.
    enum class GlideAngleMode {
        OFF = 0,
        MUCH_TOO_HIGH = 1,
        TOO_HIGH = 2,
        OK = 3,
        TO_LOW = 4,
        MUCH_TOO_LOW = 5
    };
    enum class RunwayEndfireMode { LANDING = 0, START = 1 };
    enum class UnderfloorFireMode { OFF = 0, ON = 1, MOTION_LIGHT = 2 };
    // Same numbering as ATR_SIGNALFARBE_*, and the same order as the coloured template arrays,
    // where the value serves as the index: GREEN is 1 and picks the second entry.
    enum class ATR_COLOR { BLUE = 0, GREEN = 1, RED = 2 };

    // These counts are exact rather than upper limits for the table-driven families, because the
    // span sizes below repeat them: 24 lamps need 48 position floats, 114 end lights 228, and 51
    // masts 102. A changed count needs its tables and spans changed too.
    static constexpr int MAX_ANFLUG_GLEITWINKEL_FEUER = 24;
    static constexpr int MAX_STARTBAHN_ENDFEUER = 114;
    static constexpr int MAX_UNTERFLUR_FEUER = 384;
    static constexpr int MAX_ATR_MAST_KAEFIG = 128;
    static constexpr int MAX_ATR_MAST = 51;
    static constexpr int MAX_TAXIWAY_ATR_MAST = 874;

    // Runway indices as stored in the layout tables and passed to the *Setting methods. The order
    // is 06, 24, 14L, 14R, 32L, 32R, while most groups of settings below are declared with the 32
    // runways before the 14 ones, so an index must not be taken from declaration order.
    static constexpr int ROLLFELD_06 = 0;
    static constexpr int ROLLFELD_24 = 1;
    static constexpr int ROLLFELD_14L = 2;
    static constexpr int ROLLFELD_14R = 3;
    static constexpr int ROLLFELD_32L = 4;
    static constexpr int ROLLFELD_32R = 5;

    // approach masts: height 3, 6 or 9 m; 3 or 5 lamps; odd codes carry a signal lamp
    static constexpr int ATR_MAST_TYP_3M_3ER = 0;
    // Codes come in pairs, plain then signal, so code / 2 gives one of six mast shapes and code %
    // 2 tells whether a colour matters. For example 7 / 2 = 3, the 6 m mast with 5 lamps, and 7 %
    // 2 = 1, with signal lamp.
    static constexpr int ATR_MAST_TYP_3M_3ER_SIGNAL = 1;
    static constexpr int ATR_MAST_TYP_3M_5ER = 2;
    static constexpr int ATR_MAST_TYP_3M_5ER_SIGNAL = 3;
    static constexpr int ATR_MAST_TYP_6M_3ER = 4;
    static constexpr int ATR_MAST_TYP_6M_3ER_SIGNAL = 5;
    static constexpr int ATR_MAST_TYP_6M_5ER = 6;
    static constexpr int ATR_MAST_TYP_6M_5ER_SIGNAL = 7;
    static constexpr int ATR_MAST_TYP_9M_3ER = 8;
    static constexpr int ATR_MAST_TYP_9M_3ER_SIGNAL = 9;
    static constexpr int ATR_MAST_TYP_9M_5ER = 10;
    static constexpr int ATR_MAST_TYP_9M_5ER_SIGNAL = 11;

    static constexpr int ATR_SIGNALFARBE_BLAU = 0;
    static constexpr int ATR_SIGNALFARBE_GRUEN = 1;
    static constexpr int ATR_SIGNALFARBE_ROT = 2;

    // Place of a lamp within its runway's group. Six runways with four places each make up the 24
    // glide-path lamps.
    static constexpr int GLEITWINKEL_FEUER_ANORDNUNG_A = 0;
    static constexpr int GLEITWINKEL_FEUER_ANORDNUNG_B = 1;
    static constexpr int GLEITWINKEL_FEUER_ANORDNUNG_C = 2;
    static constexpr int GLEITWINKEL_FEUER_ANORDNUNG_D = 3;

    // Lamp colours, numbered apart from the mast colours: red is 0 here but 2 in
    // ATR_SIGNALFARBE_ROT, so the two sets must not be mixed.
    static constexpr int FARBE_ROT = 0;
    static constexpr int FARBE_WEISS = 1;

    // taxiway masts: hoch, mittel, niedrig (high, medium, low); einfach single, doppelt double
    static constexpr float TAXIWAY_ATR_HOCH_EINFACH = 0;
    // Floats because the type shares one float table with position and rotation. Small whole
    // numbers are exact in float, so converting to int for a lookup loses nothing. Each height
    // takes five codes in the same order: 8 = 5 * 1 + 3 is medium height, signal with single.
    static constexpr float TAXIWAY_ATR_HOCH_DOPPELT = 1;
    static constexpr float TAXIWAY_ATR_HOCH_SIGNAL = 2;
    static constexpr float TAXIWAY_ATR_HOCH_SIGNAL_EINFACH = 3;
    static constexpr float TAXIWAY_ATR_HOCH_SIGNAL_DOPPELT = 4;
    static constexpr float TAXIWAY_ATR_MITTEL_EINFACH = 5;
    static constexpr float TAXIWAY_ATR_MITTEL_DOPPELT = 6;
    static constexpr float TAXIWAY_ATR_MITTEL_SIGNAL = 7;
    static constexpr float TAXIWAY_ATR_MITTEL_SIGNAL_EINFACH = 8;
    static constexpr float TAXIWAY_ATR_MITTEL_SIGNAL_DOPPELT = 9;
    static constexpr float TAXIWAY_ATR_NIEDRIG_EINFACH = 10;
    static constexpr float TAXIWAY_ATR_NIEDRIG_DOPPELT = 11;
    static constexpr float TAXIWAY_ATR_NIEDRIG_SIGNAL = 12;
    static constexpr float TAXIWAY_ATR_NIEDRIG_SIGNAL_EINFACH = 13;
    static constexpr float TAXIWAY_ATR_NIEDRIG_SIGNAL_DOPPELT = 14;

    AirfieldLights();

    void awake() override;
    void start() override;
    void update() override;

    // --- settings ---
    // Read by the flare props only.
    bool airfieldLightsOn = false;

    GlideAngleMode glideAngleFireRunway06 = GlideAngleMode::OFF;
    GlideAngleMode glideAngleFireRunway24 = GlideAngleMode::OFF;
    GlideAngleMode glideAngleFireRunway32l = GlideAngleMode::OFF;
    GlideAngleMode glideAngleFireRunway32r = GlideAngleMode::OFF;
    GlideAngleMode glideAngleFireRunway14l = GlideAngleMode::OFF;
    GlideAngleMode glideAngleFireRunway14r = GlideAngleMode::OFF;

private:
    int32_t gleitwinkel_feuer_status_off = 0;
    int32_t gleitwinkel_feuer_status_much_to_high = 1;
    int32_t gleitwinkel_feuer_status_to_high = 2;
    int32_t gleitwinkel_feuer_status_ok = 3;
    int32_t gleitwinkel_feuer_status_to_low = 4;
    int32_t gleitwinkel_feuer_status_much_to_low = 5;

public:
    RunwayEndfireMode runwayEndfireRunway06 = RunwayEndfireMode::LANDING;
    RunwayEndfireMode runwayEndfireRunway24 = RunwayEndfireMode::LANDING;
    RunwayEndfireMode runwayEndfireRunway32l = RunwayEndfireMode::LANDING;
    RunwayEndfireMode runwayEndfireRunway32r = RunwayEndfireMode::LANDING;
    RunwayEndfireMode runwayEndfireRunway14l = RunwayEndfireMode::LANDING;
    RunwayEndfireMode runwayEndfireRunway14r = RunwayEndfireMode::LANDING;

    UnderfloorFireMode underfloorFireRunway06 = UnderfloorFireMode::OFF;
    UnderfloorFireMode underfloorFireRunway24 = UnderfloorFireMode::OFF;
    UnderfloorFireMode underfloorFireRunway32l = UnderfloorFireMode::OFF;
    UnderfloorFireMode underfloorFireRunway32r = UnderfloorFireMode::OFF;
    UnderfloorFireMode underfloorFireRunway14l = UnderfloorFireMode::OFF;
    UnderfloorFireMode underfloorFireRunway14r = UnderfloorFireMode::OFF;

private:
    int32_t unterflurfeuer_status_off = 0;
    int32_t unterflurfeuer_status_on = 1;
    // running-light id lit now, 0..15, and the clock that advances it
    int32_t unterflurfeuer_lauflicht_active = 0;
    float unterflurFeuerDelay = 0;

public:
    ATR_COLOR RunywayAtrColorRunway06 = ATR_COLOR::BLUE;
    ATR_COLOR RunywayAtrColorRunway24 = ATR_COLOR::BLUE;
    ATR_COLOR RunywayAtrColorRunway14l = ATR_COLOR::BLUE;
    ATR_COLOR RunywayAtrColorRunway14r = ATR_COLOR::BLUE;
    ATR_COLOR RunywayAtrColorRunway32l = ATR_COLOR::BLUE;
    ATR_COLOR RunywayAtrColorRunway32r = ATR_COLOR::BLUE;
    ATR_COLOR taxiwayAtrColor = ATR_COLOR::BLUE;

    // What start-up generated, and the running-light clock (for tests and tools).
    struct GeneratedLamp {
        float x, z, yaw;
        int farbe, lauflichtId, rollfeld;
    };
    // Returns a copy of the values for lamp j, so callers can't alter the layout through it. The
    // values mean something only once start-up has generated them; j counts from 0 to
    // MAX_UNTERFLUR_FEUER - 1.
    GeneratedLamp unterflurfeuer(int j) const;
    struct GeneratedMast {
        float x, z, yaw;
    };
    GeneratedMast kaefigMast(int j) const;
    int lauflichtActive() const { return unterflurfeuer_lauflicht_active; }

private:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TemplateField = ObjectRef AirfieldLights::*;
    // Ties a template member to the path of its object. A pointer to member names the field
    // without an instance, which lets one static table serve every AirfieldLights object.
    struct TemplatePath {
        TemplateField field;
        const char* path;
    };
    // The 71 rows are 3 glide-path, 4 end light, 6 in-pavement, 1 cage, 24 approach mast and 33
    // taxiway mast templates. A new template needs a member, a row and a larger size. Too few rows
    // would still compile, leaving null entries at the end.
    static const std::array<TemplatePath, 71> kTemplatePaths;
    static const std::array<TemplateField, 6> kApproachMastPlain;
    // First index is the mast shape, second the colour 0..2. With the six plain masts this
    // accounts for 6 + 6 * 3 = 24 templates.
    static const std::array<std::array<TemplateField, 3>, 6> kApproachMastSignal;
    // One row per TAXIWAY_ATR_* code, in code order. Six kinds are plain and nine have three
    // colours, giving 6 + 9 * 3 = 33 templates.
    struct TaxiwayMastKind {
        TemplateField plain;                   // used when the kind has no signal lamp
        std::array<TemplateField, 3> coloured; // blue, green, red otherwise
    };
    static const std::array<TaxiwayMastKind, 15> kTaxiwayMastKinds;

    // squares of horizontal distances in scene units
    float GLEITWINKEL_LOD_DIST_MAX = 62500;
    // Squared so that no root is needed per fitting and frame: 10000 stands for 100 units, 40000
    // for 200. To set a new range, enter its square. The near limit has to stay below the far
    // limit, or the far model has no band left to appear in.
    float STARTBAHN_ENDFEUER_OBJ_DIST_MAX = 10000;
    float STARTBAHN_ENDFEUER_LOD_DIST_MAX = 40000;
    float UNTERFLURFEUER_OBJ_DIST_MAX = 10000;
    float UNTERFLURFEUER_LOD_DIST_MAX = 160000;
    float ANFLUGFEUERSYSTEM_MAST_ATR_KAEFIG_LOD_DIST_MAX = 250000;
    float MAST_ATR_LOD_DIST_MAX = 90000;
    // About 274 units, since 75000 isn't a round square.
    float TAXIWAY_ATR_DIST_MAX = 75000;

    // --- templates: the own object, then 71 objects below it ---
    ObjectRef folder_befeuerungen;
    ObjectRef anflug_gleitwinkel_feuer_aus, anflug_gleitwinkel_feuer_an_rot,
        anflug_gleitwinkel_feuer_an_weiss;
    ObjectRef startbahn_endfeuer_gruen, startbahn_endfeuer_gruen_lod, startbahn_endfeuer_rot,
        startbahn_endfeuer_rot_lod;
    ObjectRef unterflurfeuer_aus, unterflurfeuer_aus_lod, unterflurfeuer_rot_an, unterflurfeuer_rot_an_lod,
        unterflurfeuer_weiss_an, unterflurfeuer_weiss_an_lod;
    ObjectRef anflugfeuersystem_atr_mast_kaefig;
    ObjectRef anflugfeuersystem_atr_mast_3m_3er, anflugfeuersystem_atr_mast_3m_3er_signal_blau,
        anflugfeuersystem_atr_mast_3m_3er_signal_gruen, anflugfeuersystem_atr_mast_3m_3er_signal_rot;
    ObjectRef anflugfeuersystem_atr_mast_3m_5er, anflugfeuersystem_atr_mast_3m_5er_signal_blau,
        anflugfeuersystem_atr_mast_3m_5er_signal_gruen, anflugfeuersystem_atr_mast_3m_5er_signal_rot;
    ObjectRef anflugfeuersystem_atr_mast_6m_3er, anflugfeuersystem_atr_mast_6m_3er_signal_blau,
        anflugfeuersystem_atr_mast_6m_3er_signal_gruen, anflugfeuersystem_atr_mast_6m_3er_signal_rot;
    ObjectRef anflugfeuersystem_atr_mast_6m_5er, anflugfeuersystem_atr_mast_6m_5er_signal_blau,
        anflugfeuersystem_atr_mast_6m_5er_signal_gruen, anflugfeuersystem_atr_mast_6m_5er_signal_rot;
    ObjectRef anflugfeuersystem_atr_mast_9m_3er, anflugfeuersystem_atr_mast_9m_3er_signal_blau,
        anflugfeuersystem_atr_mast_9m_3er_signal_gruen, anflugfeuersystem_atr_mast_9m_3er_signal_rot;
    ObjectRef anflugfeuersystem_atr_mast_9m_5er, anflugfeuersystem_atr_mast_9m_5er_signal_blau,
        anflugfeuersystem_atr_mast_9m_5er_signal_gruen, anflugfeuersystem_atr_mast_9m_5er_signal_rot;
    ObjectRef taxiway_atr_hoch_einfach, taxiway_atr_hoch_doppelt;
    ObjectRef taxiway_atr_hoch_signal_blau, taxiway_atr_hoch_signal_gruen, taxiway_atr_hoch_signal_rot;
    ObjectRef taxiway_atr_hoch_signal_einfach_blau, taxiway_atr_hoch_signal_einfach_gruen,
        taxiway_atr_hoch_signal_einfach_rot;
    ObjectRef taxiway_atr_hoch_signal_doppelt_blau, taxiway_atr_hoch_signal_doppelt_gruen,
        taxiway_atr_hoch_signal_doppelt_rot;
    ObjectRef taxiway_atr_mittel_einfach, taxiway_atr_mittel_doppelt;
    ObjectRef taxiway_atr_mittel_signal_blau, taxiway_atr_mittel_signal_gruen, taxiway_atr_mittel_signal_rot;
    ObjectRef taxiway_atr_mittel_signal_einfach_blau, taxiway_atr_mittel_signal_einfach_gruen,
        taxiway_atr_mittel_signal_einfach_rot;
    ObjectRef taxiway_atr_mittel_signal_doppelt_blau, taxiway_atr_mittel_signal_doppelt_gruen,
        taxiway_atr_mittel_signal_doppelt_rot;
    ObjectRef taxiway_atr_niedrig_einfach, taxiway_atr_niedrig_doppelt;
    ObjectRef taxiway_atr_niedrig_signal_blau, taxiway_atr_niedrig_signal_gruen,
        taxiway_atr_niedrig_signal_rot;
    ObjectRef taxiway_atr_niedrig_signal_einfach_blau, taxiway_atr_niedrig_signal_einfach_gruen,
        taxiway_atr_niedrig_signal_einfach_rot;
    ObjectRef taxiway_atr_niedrig_signal_doppelt_blau, taxiway_atr_niedrig_signal_doppelt_gruen,
        taxiway_atr_niedrig_signal_doppelt_rot;

    // --- per fitting; status -1 means no clone ---
    std::vector<ObjectRef> gleitwinkelfeuer_obj;
    // Must change together with the clone in the same slot. A state left behind after a clone is
    // removed would look like an unchanged fitting, and no new clone would be made.
    std::vector<int> gleitwinkelfeuer_last_frame_status; // indication shown

    std::vector<ObjectRef> startbahn_endfeuer_obj;
    std::vector<int> startbahn_endfeuer_last_frame_status; // mode shown
    // Kept beside the mode because either one can call for another model: crossing 100 units
    // changes the model even when the mode stays the same.
    std::vector<int> startbahn_endfeuer_last_lod_level;    // 1 near model, 0 far model

    std::vector<ObjectRef> unterflurfeuer_obj;
    std::vector<float> unterflurfeuer_xpos, unterflurfeuer_zpos, unterflurfeuer_yrot;
    std::vector<int> unterflurfeuer_farbe;
    std::vector<int> unterflurfeuer_lauflicht_id;
    std::vector<int> unterflurfeuer_rollfeld;
    // The code covers both light state and model distance, three states times two models, so this
    // family needs no separate level vector.
    std::vector<int> unterflurfeuer_last_frame_status; // display code 0..5

    std::vector<ObjectRef> anflugfeuersystem_atr_mast_kaefig_obj;
    std::vector<float> anflugfeuersystem_atr_mast_kaefig_xpos, anflugfeuersystem_atr_mast_kaefig_zpos,
        anflugfeuersystem_atr_mast_kaefig_yrot;
    // A flag is enough here, as there is one cage template and no colour or far model to remember.
    std::vector<bool> anflugfeuersystem_atr_mast_kaefig_status; // clone exists

    std::vector<ObjectRef> anflugfeuersystem_atr_mast_obj;
    std::vector<int> anflugfeuersystem_atr_mast_status; // colour shown

    std::vector<ObjectRef> taxiway_atr_mast_obj;
    std::vector<int> taxiway_atr_mast_status; // colour shown

    // --- camera ---
    ObjectRef mainCamera;
    // Shared by all distance tests of a frame, so readCamera has to run before the update steps.
    // Height is left out.
    float camXPos = 0;
    float camZPos = 0;

    // --- layout tables ---
    std::span<const float, 48> anflug_gleitwinkelfeuer_position;
    std::span<const float, 24> anflug_gleitwinkelfeuer_rotation;
    // Two ints per lamp, 24 * 2 = 48: runway index and place A to D.
    std::span<const int, 48> anflug_gleitwinkelfeuer_rollfeld_anordnung;
    std::span<const float, 228> startbahn_endfeuer_position;
    std::span<const int, 114> startbahn_endfeuer_rollfeld;
    std::span<const float, 102> startbahn_atr_mast_position;
    std::span<const float, 51> startbahn_atr_mast_rotation;
    std::span<const int, 51> startbahn_atr_mast_typ;
    std::span<const int, 51> startbahn_atr_mast_rollfeld;
    // Four floats per mast, 874 * 4 = 3496, so the row of mast j starts at 4 * j.
    std::span<const float, 3496> taxiway_atr_mast_position_rotation_typ;

    // the frame's steps, in order
    void readCamera();
    void updateGlidePathLamps();
    void updateEndLights();
    // Comes before the in-pavement step so that all lamps of a frame are judged against the same
    // running-light id.
    void advanceRunningLight();
    void updateInPavementLights();
    void updateCageMasts();
    void updateApproachMasts();
    void updateTaxiwayMasts();

    void generateInPavementLayout();
    void generateCageMastLayout();

    // settings by runway index (-1 for an index outside 0..5)
    int glideAngleSetting(int runway) const;
    int endfireSetting(int runway) const;
    int underfloorSetting(int runway) const;
    int atrColorSetting(int runway) const;

    // Needs the place as well as the indication, because lamps of one runway can show red and
    // white at the same time.
    const ObjectRef& glidePathTemplate(int indication, int position) const;
    const ObjectRef& inPavementTemplate(int code) const;
    const ObjectRef& approachMastTemplate(int typ, int colour) const;
    const ObjectRef& taxiwayMastTemplate(int typ, int colour) const;
    // Combines the runway's setting, the lamp's own colour and running-light id, and the chosen
    // model into the code that inPavementTemplate turns into a template.
    int inPavementCode(int j, bool near) const;

    // With the camera at (100, 50) and a fitting at (160, 130), dx = 60 and dz = 80 give 3600 +
    // 6400 = 10000.
    float distanceSquared(float x, float z) const {
        const float dx = x - camXPos, dz = z - camZPos;
        return dx * dx + dz * dz;
    }
    // The limit itself is out of range: 10000 against a limit of 10000 fails, so such an end light
    // falls to the far model. A NaN distance fails both comparisons and counts as out of range.
    static bool inRange(float d2, float limit) { return d2 >= 0 && d2 < limit; }

    // Clones `source` below the own object at (x, 0, z) turned by `yaw` degrees; empty if no source.
    ObjectRef place(const ObjectRef& source, float x, float z, float yaw);
    // Takes the slot by non-const reference, since the stored reference has to change and not just
    // a copy of it.
    void remove(ObjectRef& clone);
};

} // namespace scenery
