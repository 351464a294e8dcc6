#include "engine/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

namespace {
// Engine types wake before game components, so that every source, collider and joystick
// exists when a game component's awake looks for it.
constexpr int kEngineOrder = -1000;
} // namespace

void registerEngineComponents(Registry& r) {
    if (r.find("AudioSource"))
        return;
    r.add<AudioSource>("AudioSource")
        .order(kEngineOrder)
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);

    r.add<BoxCollider>("BoxCollider")
        .order(kEngineOrder)
        .field("isTrigger", &BoxCollider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
    r.add<SphereCollider>("SphereCollider")
        .order(kEngineOrder)
        .field("isTrigger", &SphereCollider::isTrigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
    r.add<Rigidbody>("Rigidbody")
        .order(kEngineOrder)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("centerOfMass", &Rigidbody::centerOfMass);
    r.add<WheelCollider>("WheelCollider")
        .order(kEngineOrder)
        .field("radius", &WheelCollider::radius)
        .field("steerAngle", &WheelCollider::steerAngle)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque);

    r.add<Canvas>("Canvas").order(kEngineOrder).field("sortingOrder", &Canvas::sortingOrder);
    r.add<RectTransform>("RectTransform")
        .order(kEngineOrder)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot);
    r.add<Image>("Image")
        .order(kEngineOrder)
        .field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("preserveAspect", &Image::preserveAspect)
        .field("sliceBorder", &Image::sliceBorder);
    r.add<Text>("Text")
        .order(kEngineOrder)
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("bold", &Text::bold)
        .enumField("alignment", &Text::alignment,
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                    "LowerLeft", "LowerCenter", "LowerRight"});
    r.add<CanvasGroup>("CanvasGroup")
        .order(kEngineOrder)
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable);
    r.add<Button>("Button")
        .order(kEngineOrder)
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("highlightedColor", &Button::highlightedColor);
    r.add<VirtualJoystick>("VirtualJoystick")
        .order(kEngineOrder)
        .field("joystickName", &VirtualJoystick::joystickName)
        .field("radius", &VirtualJoystick::radius);

    r.add<Camera>("Camera")
        .order(kEngineOrder)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("background", &Camera::background);
    r.add<MeshRenderer>("MeshRenderer")
        .order(kEngineOrder)
        .field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("drawFrom", &MeshRenderer::drawFrom)
        .field("drawUntil", &MeshRenderer::drawUntil);
    r.add<LineRenderer>("LineRenderer")
        .order(kEngineOrder)
        .field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("material", &LineRenderer::material)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .enumField("textureMode", &LineRenderer::textureMode, {"Stretch", "Tile"});
    r.add<Animator>("Animator").order(kEngineOrder);
    r.add<Lighting>("Lighting")
        .order(kEngineOrder)
        .enumField("timeOfDay", &Lighting::timeOfDay,
                   std::vector<std::string>(std::begin(kTimeOfDayNames), std::end(kTimeOfDayNames)));
}

} // namespace engine
