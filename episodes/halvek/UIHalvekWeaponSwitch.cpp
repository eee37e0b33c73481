/*
 * Eases the selector towards the state held in active, activeWeapon and highlightedWeapon. Tick
 * moves the whole widget's scale and, unless that is zero, lets UpdateSlots fade, size and turn
 * the slots. Tick leaves the line and the widget's own facing to updateLineTarget and faceCamera,
 * which have to be called separately.
 */
#include "episodes/halvek/UIHalvekWeaponSwitch.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Halvek {

namespace {

Engine::Color Lerp(const Engine::Color& a, const Engine::Color& b, float t) {
    using Engine::Mathf::Lerp;
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The lists may differ in length; a slot past the end counts as having no image.
Engine::Image* SlotImage(const std::vector<Engine::Ref<Engine::Image>>& images, std::size_t i) {
    return i < images.size() ? images[i].Get() : nullptr;
}

}  // namespace

void UIHalvekWeaponSwitch::Tick() {
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 target = active ? Engine::Vector3(1.0f) : Engine::Vector3(0.0f);
    transform.SetLocalScale(Engine::Vector::MoveTowards(transform.LocalScale(), target, ScaleStep));
    if (transform.LocalScale() != Engine::Vector3(0.0f)) UpdateSlots();
}

void UIHalvekWeaponSwitch::UpdateSlots() {
    // A share of the remaining gap, not a fixed step: at 0.02 s a frame t is 0.2, so a colour
    // closes a fifth of its gap.
    const float t = FadeRate * Engine::Time::DeltaTime();
    const Engine::Camera* camera = GetWorld().MainCamera();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const int slot = static_cast<int>(i);
        const bool isActive = slot == activeWeapon;
        const bool isHighlighted = slot == highlightedWeapon;
        const Engine::Color borderTarget = isActive ? activeColor : isHighlighted ? highlightColor : normalColor;
        // The chosen slot keeps the normal inside colour, so its border and icon are what mark it.
        const Engine::Color insideTarget = isActive ? normalColor : isHighlighted ? highlightColor : normalColor;
        const Engine::Color iconTarget = isActive ? activeIconColor : isHighlighted ? highlightIconColor : normalIconColor;
        const Engine::Vector3 scaleTarget(isHighlighted && !isActive ? HighlightedIconScale : 1.0f);
        if (Engine::Image* image = SlotImage(border, i)) image->color = Lerp(image->color, borderTarget, t);
        if (Engine::Image* image = SlotImage(inside, i)) image->color = Lerp(image->color, insideTarget, t);
        Engine::Image* icon = icons[i].Get();
        if (!icon) continue;
        icon->color = Lerp(icon->color, iconTarget, t);
        Engine::Transform& place = icon->GetTransform();
        place.SetLocalScale(Engine::Vector::Slerp(place.LocalScale(), scaleTarget, t));
        if (!camera) continue;
        Engine::Vector3 heading = place.Position() - camera->GetTransform().Position();
        // Without the height difference the icons turn about the vertical only and stay upright.
        heading.y = 0.0f;
        const Engine::Quaternion facing = Engine::Quat::LookRotation(heading);
        place.SetRotation(Engine::Quat::RotateTowards(place.Rotation(), facing, IconTurnDegrees));
    }
}

void UIHalvekWeaponSwitch::updateLineTarget(const Engine::Vector2& coords) {
    Engine::GameObject* target = lineTarget.Get();
    if (!target) return;
    // Pad y becomes local z: with a range of 0.1, (0.5, -1) lands at (0.05, 0, -0.1).
    const Engine::Vector3 at(coords.x * lineTargetRange, 0.0f, coords.y * lineTargetRange);
    target->GetTransform().SetLocalPosition(at);
    // Only point 1 moves. The line object's own height is taken off, so a line raised by 0.02 gets
    // -0.02 here and still ends level with the target.
    if (Engine::LineRenderer* drawn = line.Get())
        drawn->SetPosition(1, at + Engine::Vector3(0.0f, -drawn->GetTransform().LocalPosition().y, 0.0f));
}

// Makes the whole turn in one call, unlike the icons, and follows cameraObject rather than the
// world's main camera.
void UIHalvekWeaponSwitch::faceCamera() {
    Engine::GameObject* viewer = cameraObject.Get();
    if (!viewer) return;
    const Engine::Vector3 direction = GetTransform().Position() - viewer->GetTransform().Position();
    const Engine::Vector3 angles = Engine::Quat::EulerAngles(Engine::Quat::LookRotation(direction));
    GetTransform().SetRotation(Engine::Quat::Euler(angles.x, angles.y, 0.0f));
}

}  // namespace Halvek
