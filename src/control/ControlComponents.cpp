#include "control/ControlComponents.h"

#include "control/CameraAimAndZoom.h"
#include "control/CameraControl.h"
#include "control/CameraShake.h"
#include "control/EngineSound.h"
#include "control/FreeflightCamera.h"
#include "control/MovementControl.h"
#include "control/OrbitApproachAndDelete.h"
#include "control/PavementCheck.h"
#include "control/SlowTaxi.h"
#include "control/TaxiInstruments.h"
#include "control/TaxiView.h"
#include "control/VehicleSwitch.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void registerControlComponents(engine::Registry& registry) {
    registry.add<CameraAimAndZoom>("CameraAimAndZoom")
        .field("rotationSpeed", &CameraAimAndZoom::rotationSpeed)
        .field("zoomSpeed", &CameraAimAndZoom::zoomSpeed)
        .field("zoomMin", &CameraAimAndZoom::zoomMin)
        .field("zoomMax", &CameraAimAndZoom::zoomMax)
        .field("initialPositionHasBeenSet", &CameraAimAndZoom::initialPositionHasBeenSet)
        .field("veryFirstSettingOfInitialPositionComplete",
               &CameraAimAndZoom::veryFirstSettingOfInitialPositionComplete)
        .field("localSpace", &CameraAimAndZoom::localSpace)
        .field("shortestWayHome", &CameraAimAndZoom::shortestWayHome)
        .field("mouseLook", &CameraAimAndZoom::mouseLook)
        .field("mouseDegreesPerUnit", &CameraAimAndZoom::mouseDegreesPerUnit)
        .field("wheelZoomStep", &CameraAimAndZoom::wheelZoomStep)
        .field("wheelHoldSeconds", &CameraAimAndZoom::wheelHoldSeconds)
        .operation("setInitialPositions", &CameraAimAndZoom::setInitialPositions);
    registry.add<CameraShake>("CameraShake")
        .field("shakeDuration", &CameraShake::shakeDuration)
        .field("shakeMagnitude", &CameraShake::shakeMagnitude)
        .operation("TriggerShake", &CameraShake::TriggerShake);
    registry.add<CameraControl>("CameraControl")
        .field("moveSpeed", &CameraControl::moveSpeed)
        .field("rotationSpeed", &CameraControl::rotationSpeed)
        .field("hidePlane", &CameraControl::hidePlane)
        .field("camera", &CameraControl::camera)
        .field("centreOfAirport", &CameraControl::centreOfAirport)
        .field("maxDistance", &CameraControl::maxDistance)
        .field("headingIndicator", &CameraControl::headingIndicator)
        .operation("movementBegins", &CameraControl::movementBegins);
    registry.add<OrbitApproachAndDelete>("OrbitApproachAndDelete")
        .field("target", &OrbitApproachAndDelete::target)
        .field("orbitSpeed", &OrbitApproachAndDelete::orbitSpeed)
        .field("approachSpeed", &OrbitApproachAndDelete::approachSpeed)
        .field("deleteDistance", &OrbitApproachAndDelete::deleteDistance)
        .field("isTargetReached", &OrbitApproachAndDelete::isTargetReached);
    registry.add<FreeflightCamera>("FreeflightCamera")
        .field("speedNormal", &FreeflightCamera::speedNormal)
        .field("speedFast", &FreeflightCamera::speedFast)
        .field("mouseSensitivityX", &FreeflightCamera::mouseSensitivityX)
        .field("mouseSensitivityY", &FreeflightCamera::mouseSensitivityY);
    registry.add<MovementControl>("MovementControl")
        .field("wheelColliders", &MovementControl::wheelColliders)
        .field("tyreMeshes", &MovementControl::tyreMeshes)
        .field("maxTorque", &MovementControl::maxTorque)
        .field("centerOfMass", &MovementControl::centerOfMass);
    // before the driving step, which reads the scaled input in the same frame
    registry.add<SlowTaxi>("SlowTaxi")
        .order(-10)
        .field("slowFactor", &SlowTaxi::slowFactor)
        .field("joystickName", &SlowTaxi::joystickName)
        .field("toggled", &SlowTaxi::toggled)
        .field("toggleLight", &SlowTaxi::toggleLight)
        .field("lightOn", &SlowTaxi::lightOn)
        .field("lightOff", &SlowTaxi::lightOff)
        .operation("toggleSlowTaxi", &SlowTaxi::toggleSlowTaxi);
    registry.add<TaxiView>("TaxiView")
        .field("viewCamera", &TaxiView::viewCamera)
        .field("cockpitFrame", &TaxiView::cockpitFrame)
        .field("chaseModel", &TaxiView::chaseModel)
        .field("cockpitOffset", &TaxiView::cockpitOffset)
        .field("chaseOffset", &TaxiView::chaseOffset)
        .field("chasePitch", &TaxiView::chasePitch)
        .field("easeSeconds", &TaxiView::easeSeconds)
        .field("buttonLabel", &TaxiView::buttonLabel)
        .operation("switchView", &TaxiView::switchView);
    registry.add<TaxiInstruments>("TaxiInstruments")
        .field("aircraft", &TaxiInstruments::aircraft)
        .field("headingText", &TaxiInstruments::headingText)
        .field("speedText", &TaxiInstruments::speedText)
        .field("jumpSpeed", &TaxiInstruments::jumpSpeed)
        .field("magneticVariation", &TaxiInstruments::magneticVariation);
    registry.add<EngineSound>("EngineSound")
        .field("instruments", &EngineSound::instruments)
        .field("fullSpeed", &EngineSound::fullSpeed)
        .field("idleVolume", &EngineSound::idleVolume)
        .field("fullVolume", &EngineSound::fullVolume)
        .field("idlePitch", &EngineSound::idlePitch)
        .field("fullPitch", &EngineSound::fullPitch);
    registry.add<PavementCheck>("PavementCheck")
        .field("pavement", &PavementCheck::pavement)
        .field("instruments", &PavementCheck::instruments)
        .field("hint", &PavementCheck::hint)
        .field("hintShown", &PavementCheck::hintShown)
        .field("hintParked", &PavementCheck::hintParked)
        .field("hintSeconds", &PavementCheck::hintSeconds)
        .field("movingSpeed", &PavementCheck::movingSpeed);
    // the Airfield scene's hand-over between the free camera and the follow-me car
    registry.add<VehicleSwitch>("VehicleSwitch")
        .field("camera", &VehicleSwitch::camera)
        .field("vehicle", &VehicleSwitch::vehicle)
        .field("followDistance", &VehicleSwitch::followDistance)
        .field("followHeight", &VehicleSwitch::followHeight)
        .field("parkingBrake", &VehicleSwitch::parkingBrake);
}
