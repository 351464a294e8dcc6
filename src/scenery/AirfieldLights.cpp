// One pass per frame over all 1,575 fittings, in a fixed order (camera, glide-path lamps, end
// lights, running-light clock, in-pavement lights, cage masts, approach masts, taxiway masts).
// Distances are squared and horizontal; a fitting's status remembers what its clone shows, so a
// still camera with unchanged settings costs only the distance tests and the status compares.
#include "scenery/AirfieldLights.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "scenery/AirfieldLightsTables.h"

#include <string>

namespace scenery {

namespace {
using engine::GameObject;

// A sweep over the 16 ids takes at least 16 / 12 = 1.33 s, and longer when frames do not fall on
// the step.
constexpr float kRunningLightStepsPerSecond = 12;
// A centre row holds each id twice and a side row once, so the running light shows 2 + 1 + 1 = 4
// lamps at a time in each direction.
constexpr int kRunningLightIds = 16;
constexpr int kCentreRowLamps = 32;
constexpr int kSideRowLamps = 16;
// The lamp arrays hold the six centre rows first, 6 * 32 = 192 lamps, so the first side rows begin
// here.
constexpr int kFirstSideRow = 192;
// 192 + 6 * 16 = 288. The second side rows end at index 383, so MAX_UNTERFLUR_FEUER must be at
// least 384.
constexpr int kSecondSideRow = 288;
// Counts directions, not strips: 06, 24, 14L, 14R, 32L and 32R each have their own rows and
// settings.
constexpr int kRunways = 6;
// The status of a fitting without a clone. It must stay apart from every setting and display code,
// or a fitting coming into range would look unchanged and not be built.
constexpr int kNoClone = -1;
// A float because it is compared with the type code as stored in the mast table. It must equal the
// size of kTaxiwayMastKinds.
constexpr float kTaxiwayMastKindCount = 15;

// in-pavement display codes
constexpr int kUnlitNear = 0, kUnlitFar = 1, kRedNear = 2, kWhiteNear = 3, kRedFar = 4, kWhiteFar = 5;

// blue, green, red: the variant of a signal lamp; any colour value past green shows red
int signalVariant(int colour) {
    // The result indexes the colour entries of kApproachMastSignal and kTaxiwayMastKinds, which
    // are therefore written blue, green, red.
    return colour == static_cast<int>(AirfieldLights::ATR_COLOR::BLUE)    ? 0
           : colour == static_cast<int>(AirfieldLights::ATR_COLOR::GREEN) ? 1
                                                                          : 2;
}

// Settings of different enum types are kept in plain int status arrays next to kNoClone, so they
// are turned into their numbers first.
template <class E>
int value(E e) {
    return static_cast<int>(e);
}
} // namespace

// Ties each template member to its place below this object; awake walks the list. The path has to
// be written out, since it does not always follow the member's name:
// anflugfeuersystem_atr_mast_3m_3er stands at "anflugfeuersystem_mast_atr_3m_3er". The size must
// match the entries, because a surplus slot would hold a null member pointer that awake would use.
const std::array<AirfieldLights::TemplatePath, 71> AirfieldLights::kTemplatePaths = {{
    {&AirfieldLights::anflug_gleitwinkel_feuer_aus, "anflug_gleitwinkel_feuer/aus"},
    {&AirfieldLights::anflug_gleitwinkel_feuer_an_rot, "anflug_gleitwinkel_feuer/an_rot"},
    {&AirfieldLights::anflug_gleitwinkel_feuer_an_weiss, "anflug_gleitwinkel_feuer/an_weiss"},
    {&AirfieldLights::startbahn_endfeuer_gruen, "startbahn_endfeuer/endfeuer_gruen"},
    {&AirfieldLights::startbahn_endfeuer_gruen_lod, "startbahn_endfeuer/endfeuer_gruen_lod"},
    {&AirfieldLights::startbahn_endfeuer_rot, "startbahn_endfeuer/endfeuer_rot"},
    {&AirfieldLights::startbahn_endfeuer_rot_lod, "startbahn_endfeuer/endfeuer_rot_lod"},
    {&AirfieldLights::unterflurfeuer_aus, "unterflurfeuer/unterflurfeuer_aus"},
    {&AirfieldLights::unterflurfeuer_aus_lod, "unterflurfeuer/unterflurfeuer_aus_lod"},
    {&AirfieldLights::unterflurfeuer_rot_an, "unterflurfeuer/unterflurfeuer_rot"},
    {&AirfieldLights::unterflurfeuer_rot_an_lod, "unterflurfeuer/unterflurfeuer_rot_lod"},
    {&AirfieldLights::unterflurfeuer_weiss_an, "unterflurfeuer/unterflurfeuer_weiss"},
    {&AirfieldLights::unterflurfeuer_weiss_an_lod, "unterflurfeuer/unterflurfeuer_weiss_lod"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_kaefig, "anflugfeuersystem_atr_mast_kaefig"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_3er, "anflugfeuersystem_mast_atr_3m_3er"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_3er_signal_blau,
     "anflugfeuersystem_mast_atr_3m_3er_signalleuchte/mast_mesh_blau"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_3er_signal_gruen,
     "anflugfeuersystem_mast_atr_3m_3er_signalleuchte/mast_mesh_gruen"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_3er_signal_rot,
     "anflugfeuersystem_mast_atr_3m_3er_signalleuchte/mast_mesh_rot"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_5er, "anflugfeuersystem_mast_atr_3m_5er"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_5er_signal_blau,
     "anflugfeuersystem_mast_atr_3m_5er_signalleuchte/mast_mesh_blau"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_5er_signal_gruen,
     "anflugfeuersystem_mast_atr_3m_5er_signalleuchte/mast_mesh_gruen"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_5er_signal_rot,
     "anflugfeuersystem_mast_atr_3m_5er_signalleuchte/mast_mesh_rot"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_3er, "anflugfeuersystem_mast_atr_6m_3er"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_3er_signal_blau,
     "anflugfeuersystem_mast_atr_6m_3er_signalleuchte/mast_mesh_blau"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_3er_signal_gruen,
     "anflugfeuersystem_mast_atr_6m_3er_signalleuchte/mast_mesh_gruen"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_3er_signal_rot,
     "anflugfeuersystem_mast_atr_6m_3er_signalleuchte/mast_mesh_rot"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_5er, "anflugfeuersystem_mast_atr_6m_5er"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_5er_signal_blau,
     "anflugfeuersystem_mast_atr_6m_5er_signalleuchte/mast_mesh_blau"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_5er_signal_gruen,
     "anflugfeuersystem_mast_atr_6m_5er_signalleuchte/mast_mesh_gruen"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_5er_signal_rot,
     "anflugfeuersystem_mast_atr_6m_5er_signalleuchte/mast_mesh_rot"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_3er, "anflugfeuersystem_mast_atr_9m_3er"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_3er_signal_blau,
     "anflugfeuersystem_mast_atr_9m_3er_signalleuchte/mast_mesh_blau"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_3er_signal_gruen,
     "anflugfeuersystem_mast_atr_9m_3er_signalleuchte/mast_mesh_gruen"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_3er_signal_rot,
     "anflugfeuersystem_mast_atr_9m_3er_signalleuchte/mast_mesh_rot"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_5er, "anflugfeuersystem_mast_atr_9m_5er"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_5er_signal_blau,
     "anflugfeuersystem_mast_atr_9m_5er_signalleuchte/mast_mesh_blau"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_5er_signal_gruen,
     "anflugfeuersystem_mast_atr_9m_5er_signalleuchte/mast_mesh_gruen"},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_5er_signal_rot,
     "anflugfeuersystem_mast_atr_9m_5er_signalleuchte/mast_mesh_rot"},
    {&AirfieldLights::taxiway_atr_hoch_einfach, "taxiway_atr_hoch_einfach"},
    {&AirfieldLights::taxiway_atr_hoch_doppelt, "taxiway_atr_hoch_doppelt"},
    {&AirfieldLights::taxiway_atr_hoch_signal_blau, "taxiway_atr_hoch_signal/mast_blau"},
    {&AirfieldLights::taxiway_atr_hoch_signal_gruen, "taxiway_atr_hoch_signal/mast_gruen"},
    {&AirfieldLights::taxiway_atr_hoch_signal_rot, "taxiway_atr_hoch_signal/mast_rot"},
    {&AirfieldLights::taxiway_atr_hoch_signal_einfach_blau, "taxiway_atr_hoch_signal_einfach/mast_blau"},
    {&AirfieldLights::taxiway_atr_hoch_signal_einfach_gruen, "taxiway_atr_hoch_signal_einfach/mast_gruen"},
    {&AirfieldLights::taxiway_atr_hoch_signal_einfach_rot, "taxiway_atr_hoch_signal_einfach/mast_rot"},
    {&AirfieldLights::taxiway_atr_hoch_signal_doppelt_blau, "taxiway_atr_hoch_signal_doppelt/mast_blau"},
    {&AirfieldLights::taxiway_atr_hoch_signal_doppelt_gruen, "taxiway_atr_hoch_signal_doppelt/mast_gruen"},
    {&AirfieldLights::taxiway_atr_hoch_signal_doppelt_rot, "taxiway_atr_hoch_signal_doppelt/mast_rot"},
    {&AirfieldLights::taxiway_atr_mittel_einfach, "taxiway_atr_mittel_einfach"},
    {&AirfieldLights::taxiway_atr_mittel_doppelt, "taxiway_atr_mittel_doppelt"},
    {&AirfieldLights::taxiway_atr_mittel_signal_blau, "taxiway_atr_mittel_signal/mast_blau"},
    {&AirfieldLights::taxiway_atr_mittel_signal_gruen, "taxiway_atr_mittel_signal/mast_gruen"},
    {&AirfieldLights::taxiway_atr_mittel_signal_rot, "taxiway_atr_mittel_signal/mast_rot"},
    {&AirfieldLights::taxiway_atr_mittel_signal_einfach_blau, "taxiway_atr_mittel_signal_einfach/mast_blau"},
    {&AirfieldLights::taxiway_atr_mittel_signal_einfach_gruen,
     "taxiway_atr_mittel_signal_einfach/mast_gruen"},
    {&AirfieldLights::taxiway_atr_mittel_signal_einfach_rot, "taxiway_atr_mittel_signal_einfach/mast_rot"},
    {&AirfieldLights::taxiway_atr_mittel_signal_doppelt_blau, "taxiway_atr_mittel_signal_doppelt/mast_blau"},
    {&AirfieldLights::taxiway_atr_mittel_signal_doppelt_gruen,
     "taxiway_atr_mittel_signal_doppelt/mast_gruen"},
    {&AirfieldLights::taxiway_atr_mittel_signal_doppelt_rot, "taxiway_atr_mittel_signal_doppelt/mast_rot"},
    {&AirfieldLights::taxiway_atr_niedrig_einfach, "taxiway_atr_niedrig_einfach"},
    {&AirfieldLights::taxiway_atr_niedrig_doppelt, "taxiway_atr_niedrig_doppelt"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_blau, "taxiway_atr_niedrig_signal/mast_blau"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_gruen, "taxiway_atr_niedrig_signal/mast_gruen"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_rot, "taxiway_atr_niedrig_signal/mast_rot"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_einfach_blau,
     "taxiway_atr_niedrig_signal_einfach/mast_blau"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_einfach_gruen,
     "taxiway_atr_niedrig_signal_einfach/mast_gruen"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_einfach_rot, "taxiway_atr_niedrig_signal_einfach/mast_rot"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_doppelt_blau,
     "taxiway_atr_niedrig_signal_doppelt/mast_blau"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_doppelt_gruen,
     "taxiway_atr_niedrig_signal_doppelt/mast_gruen"},
    {&AirfieldLights::taxiway_atr_niedrig_signal_doppelt_rot, "taxiway_atr_niedrig_signal_doppelt/mast_rot"},
}};

// Indexed by half the mast type code: code 4 gives entry 2, the 6 m mast with three lamps. The
// order must match kApproachMastSignal, which uses the same first index.
const std::array<AirfieldLights::TemplateField, 6> AirfieldLights::kApproachMastPlain = {
    &AirfieldLights::anflugfeuersystem_atr_mast_3m_3er, &AirfieldLights::anflugfeuersystem_atr_mast_3m_5er,
    &AirfieldLights::anflugfeuersystem_atr_mast_6m_3er, &AirfieldLights::anflugfeuersystem_atr_mast_6m_5er,
    &AirfieldLights::anflugfeuersystem_atr_mast_9m_3er, &AirfieldLights::anflugfeuersystem_atr_mast_9m_5er,
};

// The first index is half the type code, the second the result of signalVariant. Type 7 in green
// reads entry 3, variant 1: the green 6 m mast with five lamps.
const std::array<std::array<AirfieldLights::TemplateField, 3>, 6> AirfieldLights::kApproachMastSignal = {{
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_3er_signal_blau,
     &AirfieldLights::anflugfeuersystem_atr_mast_3m_3er_signal_gruen,
     &AirfieldLights::anflugfeuersystem_atr_mast_3m_3er_signal_rot},
    {&AirfieldLights::anflugfeuersystem_atr_mast_3m_5er_signal_blau,
     &AirfieldLights::anflugfeuersystem_atr_mast_3m_5er_signal_gruen,
     &AirfieldLights::anflugfeuersystem_atr_mast_3m_5er_signal_rot},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_3er_signal_blau,
     &AirfieldLights::anflugfeuersystem_atr_mast_6m_3er_signal_gruen,
     &AirfieldLights::anflugfeuersystem_atr_mast_6m_3er_signal_rot},
    {&AirfieldLights::anflugfeuersystem_atr_mast_6m_5er_signal_blau,
     &AirfieldLights::anflugfeuersystem_atr_mast_6m_5er_signal_gruen,
     &AirfieldLights::anflugfeuersystem_atr_mast_6m_5er_signal_rot},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_3er_signal_blau,
     &AirfieldLights::anflugfeuersystem_atr_mast_9m_3er_signal_gruen,
     &AirfieldLights::anflugfeuersystem_atr_mast_9m_3er_signal_rot},
    {&AirfieldLights::anflugfeuersystem_atr_mast_9m_5er_signal_blau,
     &AirfieldLights::anflugfeuersystem_atr_mast_9m_5er_signal_gruen,
     &AirfieldLights::anflugfeuersystem_atr_mast_9m_5er_signal_rot},
}};

// by taxiway mast type code 0..14
const std::array<AirfieldLights::TaxiwayMastKind, 15> AirfieldLights::kTaxiwayMastKinds = {{
    {&AirfieldLights::taxiway_atr_hoch_einfach, {}},
    {&AirfieldLights::taxiway_atr_hoch_doppelt, {}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_hoch_signal_blau, &AirfieldLights::taxiway_atr_hoch_signal_gruen,
      &AirfieldLights::taxiway_atr_hoch_signal_rot}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_hoch_signal_einfach_blau,
      &AirfieldLights::taxiway_atr_hoch_signal_einfach_gruen,
      &AirfieldLights::taxiway_atr_hoch_signal_einfach_rot}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_hoch_signal_doppelt_blau,
      &AirfieldLights::taxiway_atr_hoch_signal_doppelt_gruen,
      &AirfieldLights::taxiway_atr_hoch_signal_doppelt_rot}},
    {&AirfieldLights::taxiway_atr_mittel_einfach, {}},
    {&AirfieldLights::taxiway_atr_mittel_doppelt, {}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_mittel_signal_blau, &AirfieldLights::taxiway_atr_mittel_signal_gruen,
      &AirfieldLights::taxiway_atr_mittel_signal_rot}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_mittel_signal_einfach_blau,
      &AirfieldLights::taxiway_atr_mittel_signal_einfach_gruen,
      &AirfieldLights::taxiway_atr_mittel_signal_einfach_rot}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_mittel_signal_doppelt_blau,
      &AirfieldLights::taxiway_atr_mittel_signal_doppelt_gruen,
      &AirfieldLights::taxiway_atr_mittel_signal_doppelt_rot}},
    {&AirfieldLights::taxiway_atr_niedrig_einfach, {}},
    {&AirfieldLights::taxiway_atr_niedrig_doppelt, {}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_niedrig_signal_blau, &AirfieldLights::taxiway_atr_niedrig_signal_gruen,
      &AirfieldLights::taxiway_atr_niedrig_signal_rot}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_niedrig_signal_einfach_blau,
      &AirfieldLights::taxiway_atr_niedrig_signal_einfach_gruen,
      &AirfieldLights::taxiway_atr_niedrig_signal_einfach_rot}},
    {nullptr,
     {&AirfieldLights::taxiway_atr_niedrig_signal_doppelt_blau,
      &AirfieldLights::taxiway_atr_niedrig_signal_doppelt_gruen,
      &AirfieldLights::taxiway_atr_niedrig_signal_doppelt_rot}},
}};

// Fills the members that come from fixed tables. The in-pavement lamps and cage masts are not
// among them, as start computes their places from row descriptions.
AirfieldLights::AirfieldLights()
    : anflug_gleitwinkelfeuer_position(tables::anflug_gleitwinkelfeuer_position),
      anflug_gleitwinkelfeuer_rotation(tables::anflug_gleitwinkelfeuer_rotation),
      anflug_gleitwinkelfeuer_rollfeld_anordnung(tables::anflug_gleitwinkelfeuer_rollfeld_anordnung),
      startbahn_endfeuer_position(tables::startbahn_endfeuer_position),
      startbahn_endfeuer_rollfeld(tables::startbahn_endfeuer_rollfeld),
      startbahn_atr_mast_position(tables::startbahn_atr_mast_position),
      startbahn_atr_mast_rotation(tables::startbahn_atr_mast_rotation),
      startbahn_atr_mast_typ(tables::startbahn_atr_mast_typ),
      startbahn_atr_mast_rollfeld(tables::startbahn_atr_mast_rollfeld),
      taxiway_atr_mast_position_rotation_typ(tables::taxiway_atr_mast_position_rotation_typ) {}

// --- creation and start-up -----------------------------------------------------------------

void AirfieldLights::awake() {
    // Looked up once. Without a camera the frame loop still runs, because readCamera leaves the
    // coordinates as they are.
    mainCamera = runtime().scene().find("MainCamera");
    if (!mainCamera)
        engine::log().error("AirfieldLights: the scene has no object named 'MainCamera'; the fittings stay "
                            "as seen from the origin");
    // A template that is not found leaves its member null. place answers that with an empty
    // reference, so the message here is given once and not again for each fitting or frame.
    for (const TemplatePath& slot : kTemplatePaths) {
        this->*slot.field = gameObject().child(slot.path);
        if (!(this->*slot.field))
            engine::log().error("AirfieldLights: no template at '" + std::string(slot.path) + "' below '" +
                                gameObject().name() + "'; those fittings stay dark");
    }
    // Clones become children of this object, beside the templates.
    folder_befeuerungen = &gameObject();

    // Every array indexed by a fitting gets its full size here, so start and update can index
    // without checks; awake must come before both. New numbers are 0, which is a real display code
    // for in-pavement lamps, and that is why start still has to write kNoClone.
    gleitwinkelfeuer_obj.resize(MAX_ANFLUG_GLEITWINKEL_FEUER);
    gleitwinkelfeuer_last_frame_status.resize(MAX_ANFLUG_GLEITWINKEL_FEUER);
    startbahn_endfeuer_obj.resize(MAX_STARTBAHN_ENDFEUER);
    startbahn_endfeuer_last_frame_status.resize(MAX_STARTBAHN_ENDFEUER);
    // End lights remember two things, the setting and the model shown, where in-pavement lamps
    // fold both into one code.
    startbahn_endfeuer_last_lod_level.resize(MAX_STARTBAHN_ENDFEUER);
    unterflurfeuer_obj.resize(MAX_UNTERFLUR_FEUER);
    unterflurfeuer_xpos.resize(MAX_UNTERFLUR_FEUER);
    unterflurfeuer_zpos.resize(MAX_UNTERFLUR_FEUER);
    unterflurfeuer_yrot.resize(MAX_UNTERFLUR_FEUER);
    unterflurfeuer_farbe.resize(MAX_UNTERFLUR_FEUER);
    unterflurfeuer_lauflicht_id.resize(MAX_UNTERFLUR_FEUER);
    unterflurfeuer_rollfeld.resize(MAX_UNTERFLUR_FEUER);
    unterflurfeuer_last_frame_status.resize(MAX_UNTERFLUR_FEUER);
    anflugfeuersystem_atr_mast_kaefig_obj.resize(MAX_ATR_MAST_KAEFIG);
    anflugfeuersystem_atr_mast_kaefig_xpos.resize(MAX_ATR_MAST_KAEFIG);
    anflugfeuersystem_atr_mast_kaefig_zpos.resize(MAX_ATR_MAST_KAEFIG);
    anflugfeuersystem_atr_mast_kaefig_yrot.resize(MAX_ATR_MAST_KAEFIG);
    // A cage mast follows no setting, so it is enough to know whether its clone stands.
    anflugfeuersystem_atr_mast_kaefig_status.resize(MAX_ATR_MAST_KAEFIG);
    anflugfeuersystem_atr_mast_obj.resize(MAX_ATR_MAST);
    anflugfeuersystem_atr_mast_status.resize(MAX_ATR_MAST);
    taxiway_atr_mast_obj.resize(MAX_TAXIWAY_ATR_MAST);
    taxiway_atr_mast_status.resize(MAX_TAXIWAY_ATR_MAST);
}

// Brings every fitting to the state "no clone" and then computes the generated positions, which
// the first update needs. The references are only dropped, not destroyed, so it counts on no
// clones standing yet.
void AirfieldLights::start() {
    auto clear = [](std::vector<ObjectRef>& clones) { std::fill(clones.begin(), clones.end(), ObjectRef{}); };
    auto none = [](std::vector<int>& status) { std::fill(status.begin(), status.end(), kNoClone); };
    clear(gleitwinkelfeuer_obj);
    clear(startbahn_endfeuer_obj);
    clear(unterflurfeuer_obj);
    clear(anflugfeuersystem_atr_mast_kaefig_obj);
    clear(anflugfeuersystem_atr_mast_obj);
    clear(taxiway_atr_mast_obj);
    // With kNoClone as status, the first frame that finds a fitting in range sees a difference
    // from its setting and builds it.
    none(gleitwinkelfeuer_last_frame_status);
    none(startbahn_endfeuer_last_frame_status);
    none(startbahn_endfeuer_last_lod_level);
    none(unterflurfeuer_last_frame_status);
    none(anflugfeuersystem_atr_mast_status);
    none(taxiway_atr_mast_status);
    std::fill(anflugfeuersystem_atr_mast_kaefig_status.begin(),
              anflugfeuersystem_atr_mast_kaefig_status.end(), false);
    // Fills the arrays sized in awake; both layouts stay fixed while update runs.
    generateInPavementLayout();
    generateCageMastLayout();
}

// Per direction: a centre row of 32 white lamps whose running-light ids count 0..15 twice, and two
// side rows of 16 red lamps with ids 0..15, all with the same step and the runway's yaw.
void AirfieldLights::generateInPavementLayout() {
    // Writes one lamp across the six parallel arrays, so that no array is left behind for an
    // index.
    auto setLamp = [this](int j, float x, float z, float yaw, int farbe, int id, int runway) {
        unterflurfeuer_xpos[j] = x;
        unterflurfeuer_zpos[j] = z;
        unterflurfeuer_yrot[j] = yaw;
        unterflurfeuer_farbe[j] = farbe;
        unterflurfeuer_lauflicht_id[j] = id;
        unterflurfeuer_rollfeld[j] = runway;
    };
    // r is stored as the lamp's runway and later picks its setting, so unterflurfeuer_rows must be
    // in runway index order: 06, 24, 14L, 14R, 32L, 32R.
    for (int r = 0; r < kRunways; ++r) {
        const tables::InPavementRow& row = tables::unterflurfeuer_rows[r];
        // For r = 2 and i = 20 the index is 32 * 2 + 20 = 84 and the running-light id 20 % 16 = 4,
        // the same id as lamp 68 of that row.
        for (int i = 0; i < kCentreRowLamps; ++i)
            setLamp(kCentreRowLamps * r + i, row.centreX + i * row.stepX, row.centreZ + i * row.stepZ,
                    row.yaw, FARBE_WEISS, i % kRunningLightIds, r);
        // For r = 2 and n = 5 the two side lamps are 192 + 32 + 5 = 229 and 288 + 32 + 5 = 325.
        // Both have id 5, so they light together with the lamps at 5 and 21 of the centre row.
        for (int n = 0; n < kSideRowLamps; ++n) {
            setLamp(kFirstSideRow + kSideRowLamps * r + n, row.side1X + n * row.stepX,
                    row.side1Z + n * row.stepZ, row.yaw, FARBE_ROT, n, r);
            // The same step and yaw as the first side row; only the starting point differs, which
            // keeps the rows parallel.
            setLamp(kSecondSideRow + kSideRowLamps * r + n, row.side2X + n * row.stepX,
                    row.side2Z + n * row.stepZ, row.yaw, FARBE_ROT, n, r);
        }
    }
}

// Each table row describes a straight line of masts and the block of indices it fills. The blocks
// must stay below MAX_ATR_MAST_KAEFIG and must not overlap, or a later row overwrites an earlier
// one. An index that no row covers would keep 0, 0 and get a mast there.
void AirfieldLights::generateCageMastLayout() {
    for (const tables::CageMastRow& row : tables::kaefig_rows)
        for (int n = 0; n < row.count; ++n) {
            // A row with first 10 and count 3 fills indices 10, 11 and 12, with the first mast
            // exactly at the start point.
            const int j = row.first + n;
            anflugfeuersystem_atr_mast_kaefig_xpos[j] = row.startX + n * row.stepX;
            anflugfeuersystem_atr_mast_kaefig_zpos[j] = row.startZ + n * row.stepZ;
            anflugfeuersystem_atr_mast_kaefig_yrot[j] = row.yaw;
        }
}

// Gathers one lamp from the parallel arrays. The index is not checked: it must be below
// MAX_UNTERFLUR_FEUER, and the values mean something only after start.
AirfieldLights::GeneratedLamp AirfieldLights::unterflurfeuer(int j) const {
    return {unterflurfeuer_xpos[j],  unterflurfeuer_zpos[j],         unterflurfeuer_yrot[j],
            unterflurfeuer_farbe[j], unterflurfeuer_lauflicht_id[j], unterflurfeuer_rollfeld[j]};
}

// The counterpart for cage masts, with the same demands on the index and on start having run.
AirfieldLights::GeneratedMast AirfieldLights::kaefigMast(int j) const {
    return {anflugfeuersystem_atr_mast_kaefig_xpos[j], anflugfeuersystem_atr_mast_kaefig_zpos[j],
            anflugfeuersystem_atr_mast_kaefig_yrot[j]};
}

// --- the frame -----------------------------------------------------------------------------

void AirfieldLights::update() {
    // Comes first because the distance tests of all the fittings below use the coordinates it
    // stores.
    readCamera();
    updateGlidePathLamps();
    updateEndLights();
    // Before the in-pavement lights, so that a step of the running light shows in the frame in
    // which it is made.
    advanceRunningLight();
    updateInPavementLights();
    updateCageMasts();
    updateApproachMasts();
    updateTaxiwayMasts();
}

// Drops the camera's height: a camera high above a fitting counts as close to it. With no camera
// the last coordinates stay in use.
void AirfieldLights::readCamera() {
    if (GameObject* camera = mainCamera.get()) {
        const engine::Vec3 p = camera->transform().position();
        camXPos = p.x;
        camZPos = p.z;
    }
}

// Sets the pattern the other passes follow. In range, an unchanged status means nothing to do and
// a changed one means the old clone goes and a new one is placed; out of range, a standing clone
// is removed. Positions are pairs of x and z, so lamp 3 reads entries 6 and 7.
void AirfieldLights::updateGlidePathLamps() {
    for (int j = 0; j < MAX_ANFLUG_GLEITWINKEL_FEUER; ++j) {
        const float x = anflug_gleitwinkelfeuer_position[2 * j],
                    z = anflug_gleitwinkelfeuer_position[2 * j + 1];
        int& status = gleitwinkelfeuer_last_frame_status[j];
        if (inRange(distanceSquared(x, z), GLEITWINKEL_LOD_DIST_MAX)) {
            // The arrangement table also holds pairs: first the runway, then the lamp's position
            // within its group.
            const int indication = glideAngleSetting(anflug_gleitwinkelfeuer_rollfeld_anordnung[2 * j]);
            // The status is the indication and not the lamp's colour, so a change rebuilds all
            // lamps of the direction in range, even one that stays red, such as D between OK and
            // TOO_HIGH.
            if (indication == status)
                continue;
            // May be called with nothing standing, as on the first frame in range; remove accepts
            // an empty reference.
            remove(gleitwinkelfeuer_obj[j]);
            gleitwinkelfeuer_obj[j] =
                place(glidePathTemplate(indication, anflug_gleitwinkelfeuer_rollfeld_anordnung[2 * j + 1]), x,
                      z, anflug_gleitwinkelfeuer_rotation[j]);
            status = indication;
        } else if (status != kNoClone) {
            remove(gleitwinkelfeuer_obj[j]);
            // Without this, a lamp coming back into range with the same indication would be taken
            // for unchanged and stay missing.
            status = kNoClone;
        }
    }
}

// Rebuilds an end light when either its runway's mode or the model for its distance changes. The
// near model serves within the inner limit, the lod model from there to the outer one.
void AirfieldLights::updateEndLights() {
    for (int i = 0; i < MAX_STARTBAHN_ENDFEUER; ++i) {
        const float x = startbahn_endfeuer_position[2 * i], z = startbahn_endfeuer_position[2 * i + 1];
        const float d2 = distanceSquared(x, z);
        int& status = startbahn_endfeuer_last_frame_status[i];
        int& lodLevel = startbahn_endfeuer_last_lod_level[i];
        if (inRange(d2, STARTBAHN_ENDFEUER_LOD_DIST_MAX)) {
            // The distance is squared and compared directly, so the limit must be a square too: 50
            // units would be written as 2500. A light exactly at the limit gets the lod model.
            const int near = d2 < STARTBAHN_ENDFEUER_OBJ_DIST_MAX ? 1 : 0;
            const int mode = endfireSetting(startbahn_endfeuer_rollfeld[i]);
            // Both must agree. Comparing the mode alone would keep the near model on show after
            // the camera has moved away.
            if (mode == status && near == lodLevel)
                continue;
            lodLevel = near;
            remove(startbahn_endfeuer_obj[i]);
            // Green for START alone; any other mode, and the fallback for an unknown runway, shows
            // red.
            const bool green = mode == value(RunwayEndfireMode::START);
            const ObjectRef& source = green ? (near ? startbahn_endfeuer_gruen : startbahn_endfeuer_gruen_lod)
                                            : (near ? startbahn_endfeuer_rot : startbahn_endfeuer_rot_lod);
            // There is no rotation table for end lights, so all stand with yaw 0.
            startbahn_endfeuer_obj[i] = place(source, x, z, 0);
            status = mode;
        } else if (status != kNoClone) {
            remove(startbahn_endfeuer_obj[i]);
            status = kNoClone;
            // Reset together with the status, so that the pair says "no clone" as a whole.
            lodLevel = kNoClone;
        }
    }
}

// The running light steps at the first frame at which 1/12 s has gathered; the rest is dropped.
// It runs whatever the settings.
void AirfieldLights::advanceRunningLight() {
    // Counts in steps, not seconds. At 50 frames a second each frame adds 0.24, so the fifth frame
    // reaches 1.2 and steps; the 0.2 left over is lost, which gives 10 steps a second instead of
    // 12.
    unterflurFeuerDelay += runtime().clock().delta() * kRunningLightStepsPerSecond;
    if (unterflurFeuerDelay >= 1) {
        // One step at most per frame: a frame of half a second is worth six steps but moves the
        // light by one. After id 15 it returns to 0.
        unterflurfeuer_lauflicht_active = (unterflurfeuer_lauflicht_active + 1) % kRunningLightIds;
        unterflurFeuerDelay = 0;
    }
}

// Works on one code that joins lit or unlit, colour and distance, so a single comparison catches
// any change. With the running light on, a step changes at most eight lamps per direction, four
// going out and four coming on, and the others are left standing.
void AirfieldLights::updateInPavementLights() {
    for (int j = 0; j < MAX_UNTERFLUR_FEUER; ++j) {
        const float x = unterflurfeuer_xpos[j], z = unterflurfeuer_zpos[j];
        const float d2 = distanceSquared(x, z);
        int& status = unterflurfeuer_last_frame_status[j];
        if (inRange(d2, UNTERFLURFEUER_LOD_DIST_MAX)) {
            // The inner limit is compared with a squared distance here too, so it must be a
            // square.
            const int code = inPavementCode(j, d2 < UNTERFLURFEUER_OBJ_DIST_MAX);
            if (code == status)
                continue;
            remove(unterflurfeuer_obj[j]);
            unterflurfeuer_obj[j] = place(inPavementTemplate(code), x, z, unterflurfeuer_yrot[j]);
            status = code;
        } else if (status != kNoClone) {
            remove(unterflurfeuer_obj[j]);
            // Forgets the code, so that the lamp is built anew when it comes back into range.
            status = kNoClone;
        }
    }
}

// Decides first whether the lamp is lit and only then its colour. A red lamp with id 4 beyond the
// near limit gives kRedFar while the active id is 4, and kUnlitFar once it moves to 5.
int AirfieldLights::inPavementCode(int j, bool near) const {
    // Compared as a number, so the values of the setting's enum must agree with the
    // unterflurfeuer_status constants. Any value that is neither off nor on runs the light.
    const int setting = underfloorSetting(unterflurfeuer_rollfeld[j]);
    bool lit;
    if (setting == unterflurfeuer_status_off)
        lit = false;
    else if (setting == unterflurfeuer_status_on)
        lit = true;
    else // the running light
        lit = unterflurfeuer_lauflicht_id[j] == unterflurfeuer_lauflicht_active;
    // An unlit lamp has no colour: red and white ones share the same dark models.
    if (!lit)
        return near ? kUnlitNear : kUnlitFar;
    // Any colour other than FARBE_ROT shows as white.
    const bool red = unterflurfeuer_farbe[j] == FARBE_ROT;
    return near ? (red ? kRedNear : kWhiteNear) : (red ? kRedFar : kWhiteFar);
}

// The simplest pass: one template, no setting and no second model, so a cage mast is only built on
// coming into range and removed on leaving it.
void AirfieldLights::updateCageMasts() {
    for (int j = 0; j < MAX_ATR_MAST_KAEFIG; ++j) {
        const float x = anflugfeuersystem_atr_mast_kaefig_xpos[j],
                    z = anflugfeuersystem_atr_mast_kaefig_zpos[j];
        const bool exists = anflugfeuersystem_atr_mast_kaefig_status[j];
        if (inRange(distanceSquared(x, z), ANFLUGFEUERSYSTEM_MAST_ATR_KAEFIG_LOD_DIST_MAX)) {
            if (exists)
                continue;
            // Set whether or not place succeeds, so a missing template does not lead to a new
            // attempt every frame.
            anflugfeuersystem_atr_mast_kaefig_status[j] = true;
            anflugfeuersystem_atr_mast_kaefig_obj[j] =
                place(anflugfeuersystem_atr_mast_kaefig, x, z, anflugfeuersystem_atr_mast_kaefig_yrot[j]);
        } else if (exists) {
            remove(anflugfeuersystem_atr_mast_kaefig_obj[j]);
            anflugfeuersystem_atr_mast_kaefig_status[j] = false;
        }
    }
}

// A plain mast is rebuilt, unchanged, whenever its direction's colour changes: the status is the colour.
void AirfieldLights::updateApproachMasts() {
    // The position table holds x and z pairs; type, rotation and runway have one entry per mast.
    for (int j = 0; j < MAX_ATR_MAST; ++j) {
        const float x = startbahn_atr_mast_position[2 * j], z = startbahn_atr_mast_position[2 * j + 1];
        int& status = anflugfeuersystem_atr_mast_status[j];
        if (inRange(distanceSquared(x, z), MAST_ATR_LOD_DIST_MAX)) {
            const int colour = atrColorSetting(startbahn_atr_mast_rollfeld[j]);
            if (colour == status)
                continue;
            // Only a standing mast has something to remove. A status of kNoClone means the mast is
            // new or has just come back into range.
            if (status != kNoClone)
                remove(anflugfeuersystem_atr_mast_obj[j]);
            status = colour;
            // The type alone chooses height and number of lamps; the colour matters only for the
            // signal variants.
            anflugfeuersystem_atr_mast_obj[j] = place(approachMastTemplate(startbahn_atr_mast_typ[j], colour),
                                                      x, z, startbahn_atr_mast_rotation[j]);
        } else if (status != kNoClone) {
            remove(anflugfeuersystem_atr_mast_obj[j]);
            status = kNoClone;
        }
    }
}

// One colour serves all taxiway masts, so it is read once before the loop. Changing it rebuilds
// every mast in range in the same frame, plain ones included.
void AirfieldLights::updateTaxiwayMasts() {
    const int colour = value(taxiwayAtrColor);
    for (int k = 0; k < MAX_TAXIWAY_ATR_MAST; ++k) {
        // Four floats per mast: x, z, yaw and type code. Mast 3 starts at float 12.
        const float* row = &taxiway_atr_mast_position_rotation_typ[4 * static_cast<size_t>(k)];
        int& status = taxiway_atr_mast_status[k];
        if (inRange(distanceSquared(row[0], row[1]), TAXIWAY_ATR_DIST_MAX)) {
            if (colour == status)
                continue;
            if (status != kNoClone)
                remove(taxiway_atr_mast_obj[k]);
            // the type code is stored as a float and read by truncation
            const int typ = row[3] >= 0 && row[3] < kTaxiwayMastKindCount ? static_cast<int>(row[3]) : 0;
            // Stores the colour only, as the type of a mast is read again from the table whenever
            // it is rebuilt.
            status = colour;
            taxiway_atr_mast_obj[k] = place(taxiwayMastTemplate(typ, colour), row[0], row[1], row[2]);
        } else if (status != kNoClone) {
            remove(taxiway_atr_mast_obj[k]);
            status = kNoClone;
        }
    }
}

// --- settings and templates ----------------------------------------------------------------

// The first three groups of settings are declared 06, 24, 32L, 32R, 14L, 14R; the lookup goes by
// runway index (06, 24, 14L, 14R, 32L, 32R). An index outside 0..5 reads as no indication.
int AirfieldLights::glideAngleSetting(int runway) const {
    // The cases use the named indices, so the order in which the settings are declared does not
    // matter. Indexing the settings by declaration would mix up 14L, which has index 2, with 32L,
    // which is declared third.
    switch (runway) {
    case ROLLFELD_06:
        return value(glideAngleFireRunway06);
    case ROLLFELD_24:
        return value(glideAngleFireRunway24);
    case ROLLFELD_14L:
        return value(glideAngleFireRunway14l);
    case ROLLFELD_14R:
        return value(glideAngleFireRunway14r);
    case ROLLFELD_32L:
        return value(glideAngleFireRunway32l);
    case ROLLFELD_32R:
        return value(glideAngleFireRunway32r);
    default:
        // The same value as the status of a lamp that does not stand, so updateGlidePathLamps sees
        // no change and builds nothing.
        return kNoClone;
    }
}

// An index outside 0..5 reads as LANDING.
int AirfieldLights::endfireSetting(int runway) const {
    // The mode returned is both the colour choice in updateEndLights and the status it remembers.
    switch (runway) {
    case ROLLFELD_06:
        return value(runwayEndfireRunway06);
    case ROLLFELD_24:
        return value(runwayEndfireRunway24);
    case ROLLFELD_14L:
        return value(runwayEndfireRunway14l);
    case ROLLFELD_14R:
        return value(runwayEndfireRunway14r);
    case ROLLFELD_32L:
        return value(runwayEndfireRunway32l);
    case ROLLFELD_32R:
        return value(runwayEndfireRunway32r);
    default:
        // The light is therefore still built for such an index, and shows red.
        return value(RunwayEndfireMode::LANDING);
    }
}

// An index outside 0..5 reads as OFF.
int AirfieldLights::underfloorSetting(int runway) const {
    // inPavementCode calls this for every lamp in range in each frame, so it must stay cheap.
    switch (runway) {
    case ROLLFELD_06:
        return value(underfloorFireRunway06);
    case ROLLFELD_24:
        return value(underfloorFireRunway24);
    case ROLLFELD_14L:
        return value(underfloorFireRunway14l);
    case ROLLFELD_14R:
        return value(underfloorFireRunway14r);
    case ROLLFELD_32L:
        return value(underfloorFireRunway32l);
    case ROLLFELD_32R:
        return value(underfloorFireRunway32r);
    default:
        // Unlike the glide-path fallback this does not hide the fitting: the lamp stands with its
        // dark model.
        return unterflurfeuer_status_off;
    }
}

// An index outside 0..5 reads as no colour: its masts never appear.
int AirfieldLights::atrColorSetting(int runway) const {
    // The number returned is remembered as the status of the approach masts, and so must not be
    // kNoClone for a real colour.
    switch (runway) {
    case ROLLFELD_06:
        return value(RunywayAtrColorRunway06);
    case ROLLFELD_24:
        return value(RunywayAtrColorRunway24);
    case ROLLFELD_14L:
        return value(RunywayAtrColorRunway14l);
    case ROLLFELD_14R:
        return value(RunywayAtrColorRunway14r);
    case ROLLFELD_32L:
        return value(RunywayAtrColorRunway32l);
    case ROLLFELD_32R:
        return value(RunywayAtrColorRunway32r);
    default:
        // Equal to the status of a mast that was never built, so updateApproachMasts passes over
        // it in each frame.
        return kNoClone;
    }
}

// The indication turns lamps red from D backwards: TOO_HIGH one, OK two, TO_LOW three,
// MUCH_TOO_LOW all four. A value outside OFF..MUCH_TOO_LOW shows nothing.
const AirfieldLights::ObjectRef& AirfieldLights::glidePathTemplate(int indication, int position) const {
    // The function returns a reference, so the empty result has to outlive the call. place turns
    // it into no clone.
    static const ObjectRef nothing;
    // Tested before the range check, because OFF still shows a fitting: the dark lamp.
    if (indication == gleitwinkel_feuer_status_off)
        return anflug_gleitwinkel_feuer_aus;
    if (indication < gleitwinkel_feuer_status_much_to_high ||
        indication > gleitwinkel_feuer_status_much_to_low)
        return nothing;
    // Counts from MUCH_TOO_HIGH with no red lamp to MUCH_TOO_LOW with four, which needs the five
    // indications to have consecutive values in that order.
    const int redLamps = indication - gleitwinkel_feuer_status_much_to_high;
    // For OK two lamps are red: positions above D - 2 are C and D, leaving A and B white. This
    // relies on A to D being numbered consecutively.
    return position > GLEITWINKEL_FEUER_ANORDNUNG_D - redLamps ? anflug_gleitwinkel_feuer_an_rot
                                                               : anflug_gleitwinkel_feuer_an_weiss;
}

const AirfieldLights::ObjectRef& AirfieldLights::inPavementTemplate(int code) const {
    // Undoes the coding of inPavementCode, so the two must be changed together.
    switch (code) {
    case kUnlitNear:
        return unterflurfeuer_aus;
    case kUnlitFar:
        return unterflurfeuer_aus_lod;
    case kRedNear:
        return unterflurfeuer_rot_an;
    case kWhiteNear:
        return unterflurfeuer_weiss_an;
    case kRedFar:
        return unterflurfeuer_rot_an_lod;
    // Stands for kWhiteFar, the one code without a case. A new code without its own case would
    // also show the far white lamp.
    default:
        return unterflurfeuer_weiss_an_lod;
    }
}

// Even codes 0..10 are plain masts, odd codes 1..11 their signal variants; any other code the
// plain 3 m mast with three lamps.
const AirfieldLights::ObjectRef& AirfieldLights::approachMastTemplate(int typ, int colour) const {
    // Keeps the halved code within the six entries of both tables.
    if (typ < ATR_MAST_TYP_3M_3ER || typ > ATR_MAST_TYP_9M_5ER_SIGNAL)
        return anflugfeuersystem_atr_mast_3m_3er;
    // Each plain code and the signal code after it share a kind: 8 and 9 both give 4, the 9 m mast
    // with three lamps.
    const size_t kind = static_cast<size_t>(typ / 2);
    if (typ % 2 == 0)
        return this->*kApproachMastPlain[kind];
    // Type 9 with a blue setting reads entry 4, variant 0. A colour that is neither blue nor green
    // takes the red variant.
    return this->*kApproachMastSignal[kind][static_cast<size_t>(signalVariant(colour))];
}

// typ must be 0..14, as it is used unchecked. updateTaxiwayMasts sees to that by reading a stored
// code outside the range as 0, the tall single mast.
const AirfieldLights::ObjectRef& AirfieldLights::taxiwayMastTemplate(int typ, int colour) const {
    const TaxiwayMastKind& kind = kTaxiwayMastKinds[static_cast<size_t>(typ)];
    // A null plain entry marks a kind that comes in three colours. The test must come first,
    // because plain kinds leave their colour entries null and using one of those would be
    // undefined.
    if (kind.plain)
        return this->*kind.plain;
    return this->*kind.coloured[static_cast<size_t>(signalVariant(colour))];
}

// --- clones --------------------------------------------------------------------------------

AirfieldLights::ObjectRef AirfieldLights::place(const ObjectRef& source, float x, float z, float yaw) {
    // Gives an empty reference if the template or the folder is missing. The callers record the
    // new status all the same, so the next attempt comes only with a change of setting or
    // distance, not in the next frame.
    GameObject* original = source.get();
    GameObject* folder = folder_befeuerungen.get();
    if (!original || !folder)
        return {};
    // The template itself is not moved or switched on; only the copy is.
    GameObject& clone = runtime().instantiate(*original, folder);
    // Relative to the folder, which is this object. The table coordinates match the camera's world
    // position in the distance tests only while this object stands at the origin, unturned and
    // unscaled.
    clone.transform().setLocalPosition({x, 0, z});
    clone.transform().setLocalEulerAngles({0, yaw, 0});
    clone.setActive(true); // templates stay inactive where they stand
    // The caller keeps the reference in its array, and has to pass it to remove before overwriting
    // it, or the clone would stay in the scene.
    return &clone;
}

// Destroys the clone if there is one and empties the reference either way, so it can be called for
// a fitting that was never built or whose template is missing.
void AirfieldLights::remove(ObjectRef& clone) {
    if (GameObject* object = clone.get())
        runtime().destroy(*object);
    clone = nullptr;
}

} // namespace scenery
