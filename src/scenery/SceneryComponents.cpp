#include "scenery/SceneryComponents.h"

#include "engine/core/TypeRegistration.h"
#include "scenery/AfterDark.h"
#include "scenery/AirfieldLights.h"
#include "scenery/AmpelSteuerung.h"
#include "scenery/Control.h"
#include "scenery/DeckenSchildGross.h"
#include "scenery/DeckenSchildKlein.h"
#include "scenery/DrawDashedLineAndSemiCircle.h"
#include "scenery/Flare_01.h"
#include "scenery/GlidePathLights.h"
#include "scenery/LODDynamics.h"
#include "scenery/LODGround.h"
#include "scenery/LODSpecialCase.h"
#include "scenery/PathFollower.h"
#include "scenery/RunwayLightColours.h"
#include "scenery/SpinObject.h"
#include "scenery/TowerRadar.h"
#include "scenery/Wigwag.h"

namespace {

void registerAirfieldLights(engine::Registry& registry) {
    using L = scenery::AirfieldLights;
    const std::vector<std::string> glide = {"OFF", "MUCH_TOO_HIGH", "TOO_HIGH",
                                            "OK",  "TO_LOW",        "MUCH_TOO_LOW"};
    const std::vector<std::string> endfire = {"LANDING", "START"};
    const std::vector<std::string> underfloor = {"OFF", "ON", "MOTION_LIGHT"};
    const std::vector<std::string> colour = {"BLUE", "GREEN", "RED"};
    registry.add<L>("AirfieldLights")
        .field("airfieldLightsOn", &L::airfieldLightsOn)
        .enumField("glideAngleFireRunway06", &L::glideAngleFireRunway06, glide)
        .enumField("glideAngleFireRunway24", &L::glideAngleFireRunway24, glide)
        .enumField("glideAngleFireRunway32l", &L::glideAngleFireRunway32l, glide)
        .enumField("glideAngleFireRunway32r", &L::glideAngleFireRunway32r, glide)
        .enumField("glideAngleFireRunway14l", &L::glideAngleFireRunway14l, glide)
        .enumField("glideAngleFireRunway14r", &L::glideAngleFireRunway14r, glide)
        .enumField("runwayEndfireRunway06", &L::runwayEndfireRunway06, endfire)
        .enumField("runwayEndfireRunway24", &L::runwayEndfireRunway24, endfire)
        .enumField("runwayEndfireRunway32l", &L::runwayEndfireRunway32l, endfire)
        .enumField("runwayEndfireRunway32r", &L::runwayEndfireRunway32r, endfire)
        .enumField("runwayEndfireRunway14l", &L::runwayEndfireRunway14l, endfire)
        .enumField("runwayEndfireRunway14r", &L::runwayEndfireRunway14r, endfire)
        .enumField("underfloorFireRunway06", &L::underfloorFireRunway06, underfloor)
        .enumField("underfloorFireRunway24", &L::underfloorFireRunway24, underfloor)
        .enumField("underfloorFireRunway32l", &L::underfloorFireRunway32l, underfloor)
        .enumField("underfloorFireRunway32r", &L::underfloorFireRunway32r, underfloor)
        .enumField("underfloorFireRunway14l", &L::underfloorFireRunway14l, underfloor)
        .enumField("underfloorFireRunway14r", &L::underfloorFireRunway14r, underfloor)
        .enumField("RunywayAtrColorRunway06", &L::RunywayAtrColorRunway06, colour)
        .enumField("RunywayAtrColorRunway24", &L::RunywayAtrColorRunway24, colour)
        .enumField("RunywayAtrColorRunway14l", &L::RunywayAtrColorRunway14l, colour)
        .enumField("RunywayAtrColorRunway14r", &L::RunywayAtrColorRunway14r, colour)
        .enumField("RunywayAtrColorRunway32l", &L::RunywayAtrColorRunway32l, colour)
        .enumField("RunywayAtrColorRunway32r", &L::RunywayAtrColorRunway32r, colour)
        .enumField("taxiwayAtrColor", &L::taxiwayAtrColor, colour);
}

void registerProps(engine::Registry& registry) {
    using namespace scenery;
    registry.add<Wigwag>("Wigwag")
        .field("blinkInterval", &Wigwag::blinkInterval)
        .field("leftFlasher", &Wigwag::leftFlasher)
        .field("rightFlasher", &Wigwag::rightFlasher);
    registry.add<GlidePathLights>("GlidePathLights").field("angles", &GlidePathLights::angles);
    registry.add<RunwayLightColours>("RunwayLightColours")
        .field("ends", &RunwayLightColours::ends)
        .field("centreLights", &RunwayLightColours::centreLights)
        .field("edgeLights", &RunwayLightColours::edgeLights)
        .field("redWithin", &RunwayLightColours::redWithin)
        .field("alternateWithin", &RunwayLightColours::alternateWithin)
        .field("cautionWithin", &RunwayLightColours::cautionWithin);
    registry.add<AmpelSteuerung>("AmpelSteuerung");
    registry.add<TowerRadar>("TowerRadar");
    registry.add<Flare_01>("Flare_01")
        .field("cam_orientation", &Flare_01::cam_orientation)
        .field("belong_to_scene_light", &Flare_01::belong_to_scene_light)
        .field("stroboskob_fx", &Flare_01::stroboskob_fx)
        .field("flare_intensity", &Flare_01::flare_intensity)
        .field("fade_distance", &Flare_01::fade_distance)
        .field("max_distance", &Flare_01::max_distance);
    registry.add<SpinObject>("SpinObject")
        .field("xSpeed", &SpinObject::xSpeed)
        .field("ySpeed", &SpinObject::ySpeed)
        .field("zSpeed", &SpinObject::zSpeed);
    registry.add<control>("control").field("anim", &control::anim);
    registry.add<AfterDark>("AfterDark");
    registry.add<PathFollower>("PathFollower")
        .field("points", &PathFollower::points)
        .field("speed", &PathFollower::speed)
        .field("startDistance", &PathFollower::startDistance);

    const std::vector<std::string> arrows = {"Oben",  "RechtsOben", "Rechts",
                                             "Links", "LinksOben",  "KeinPfeil"};
    registry.add<DeckenSchildGross>("DeckenSchildGross")
        .field("matIndexMitte", &DeckenSchildGross::matIndexMitte)
        .field("matIndexPfeilLinks", &DeckenSchildGross::matIndexPfeilLinks)
        .field("matIndexPfeilRechts", &DeckenSchildGross::matIndexPfeilRechts)
        .field("texture1", &DeckenSchildGross::texture1)
        .field("texture2", &DeckenSchildGross::texture2)
        .enumField("pfeilLinks", &DeckenSchildGross::pfeilLinks, arrows)
        .enumField("pfeilRechts", &DeckenSchildGross::pfeilRechts, arrows)
        .enumField("textType", &DeckenSchildGross::textType,
                   {"Gepaeckausgabe", "Passkontrolle", "Ausgang", "Toiletten", "Flugsteig", "Zentralbereich",
                    "Parkplaetze", "Diverses", "Flugscheine", "CheckIn", "Reisebuero", "AnbindungBahnEtc"});
    registry.add<DeckenSchildKlein>("DeckenSchildKlein")
        .field("matIndex", &DeckenSchildKlein::matIndex)
        .field("texture1", &DeckenSchildKlein::texture1)
        .field("texture2", &DeckenSchildKlein::texture2)
        .enumField("schildType", &DeckenSchildKlein::schildType,
                   {"GateA",
                    "GateB",
                    "GateC",
                    "GateD",
                    "GateE",
                    "GateF",
                    "GateG",
                    "GateH",
                    "GateI",
                    "GateJ",
                    "Info",
                    "Locker",
                    "LostNFound",
                    "TicketKontrolle",
                    "Shop",
                    "GeldAutomat",
                    "GepaeckKontrolle",
                    "PassKontrolle",
                    "Raucherzone",
                    "Nichtraucher",
                    "Aufzug",
                    "Wartezone",
                    "Treppe",
                    "Wickelraum",
                    "Rolltreppe",
                    "Briefkasten",
                    "Telefon",
                    "WC",
                    "Ruheraum",
                    "DurchVerboten",
                    "Kaffee",
                    "Cocktail"});
}

void registerDistanceSwitches(engine::Registry& registry) {
    using namespace scenery;
    registry.add<LODDynamics>("LODDynamics").field("dist_far", &LODDynamics::dist_far);
    registry.add<LODGround>("LODGround")
        .field("dist_near", &LODGround::dist_near)
        .field("dist_far", &LODGround::dist_far);
    registry.add<LODSpecialCase>("LODSpecialCase")
        .field("highDetailObject", &LODSpecialCase::highDetailObject)
        .field("dist", &LODSpecialCase::dist);
    registry.add<DrawDashedLineAndSemiCircle>("DrawDashedLineAndSemiCircle")
        .field("lineColor", &DrawDashedLineAndSemiCircle::lineColor)
        .field("semicircleColor", &DrawDashedLineAndSemiCircle::semicircleColor)
        .field("lineWidth", &DrawDashedLineAndSemiCircle::lineWidth)
        .field("lineLength", &DrawDashedLineAndSemiCircle::lineLength)
        .field("semicircleResolution", &DrawDashedLineAndSemiCircle::semicircleResolution)
        .field("semicircleRadius", &DrawDashedLineAndSemiCircle::semicircleRadius);
}

} // namespace

void registerSceneryComponents(engine::Registry& registry) {
    registerAirfieldLights(registry);
    registerProps(registry);
    registerDistanceSwitches(registry);
}
