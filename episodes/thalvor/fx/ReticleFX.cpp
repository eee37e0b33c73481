/*
 * The state calls mostly write wanted values, and Tick moves the current ones towards them, then
 * applies them to the container, the shared trail material and the trails. lockingOn is the
 * exception: it drives the container itself and uses zero and clear values to tell Tick to keep
 * its hands off. A state call leaves alone what it does not set, so the colour and the target can
 * carry over from the state before.
 */
#include "episodes/thalvor/fx/ReticleFX.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Thalvor::FX {

namespace {

bool IsClear(const Engine::Color& c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f; }

// The node the eye sits at: the main camera's grandparent (the camera itself without one).
const Engine::Transform* CameraRig(const Engine::Camera& camera) {
    // Climbs at most two parents and stops early at the root, so a camera with a shallower
    // hierarchy still gives a valid node.
    const Engine::Transform* at = &camera.GetGameObject().GetTransform();
    for (int i = 0; i < 2 && at->Parent(); ++i) at = at->Parent();
    return at;
}

}  // namespace

void ReticleFX::OnCreate() {
    if (trails.empty() || !trails.front()) return;
    // The trails share one instance made from the first trail's material, so a single SetColor in
    // Tick recolours them together. Without a first trail no material is made, and Tick checks for
    // that.
    if (Engine::MaterialPtr first = trails.front()->SharedMaterial()) trailMat = Engine::Material::InstanceOf(*first);
    else trailMat = std::make_shared<Engine::Material>("Reticle Trail");
    for (auto& trail : trails)
        if (Engine::TrailRenderer* t = trail.Get()) t->SetSharedMaterial(trailMat);
}

void ReticleFX::OnBegin() { noTarget(); }

// Turns back by one fixed step per call, so the container comes upright only while the state calls
// keep repeating.
void ReticleFX::TurnContainerHome() {
    if (Engine::GameObject* node = container.Get()) {
        Engine::Transform& t = node->GetTransform();
        t.SetLocalRotation(Engine::Quat::RotateTowards(t.LocalRotation(), Engine::Quat::Identity(), 1.0f));
    }
}

void ReticleFX::noTarget() {
    currentTransform.Reset();
    targetScale = Engine::Vector3(0.2f);
    rotateSpeed = 0.0f;
    targetColor = normalColor;
    targetWidth = 0.05f;
    TurnContainerHome();
}

void ReticleFX::targetFound(Engine::GameObject& target) {
    currentTransform.Reset(&target);
    targetScale = Engine::Vector3(5.0f);
    targetColor = snapColor;
    rotateSpeed = -5.0f;
    targetWidth = 0.08f;
}

// Blends from the current scale and spin to 0.1 and no spin as alpha goes from 0 to 1. The zero
// target scale and spin stop Tick from overwriting the container, and the clear target colour
// stops its fade.
void ReticleFX::lockingOn(float alpha) {
    targetScale = Engine::Vector3(0.0f);
    targetColor = Engine::Color::Clear();
    rotateSpeed = 0.0f;
    if (Engine::GameObject* node = container.Get()) {
        Engine::Transform& t = node->GetTransform();
        t.SetLocalScale(Engine::Vector::Lerp(currentScale, Engine::Vector3(0.1f), alpha));
        t.Rotate({0.0f, 0.0f, Engine::Mathf::Lerp(currentRotateSpeed, 0.0f, alpha)});
    }
    targetWidth = 0.2f;
}

// Writes the current colour directly. It holds only while the target colour is clear, as lockingOn
// leaves it; with another target Tick would fade it away.
void ReticleFX::locked() { currentColor = lockedColor; }

void ReticleFX::inRange() {
    // Maps the sine from -1..1 to 0..1, so the wanted scale swings between 1 and 2 about every 63
    // frames.
    const float pulse = (std::sin(static_cast<float>(Engine::Time::FrameCount()) * 0.1f) + 1.0f) / 2.0f;
    targetScale = Engine::Vector::Lerp(Engine::Vector3(1.0f), Engine::Vector3(2.0f), pulse);
    rotateSpeed = -5.0f;
}

void ReticleFX::noTargetDash() {
    targetWidth = 0.05f;
    rotateSpeed = 0.0f;
    targetScale = Engine::Vector3(6.0f);
    TurnContainerHome();
}

void ReticleFX::Tick() {
    const float dt = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
    currentRotateSpeed = Engine::Mathf::SmoothStep(currentRotateSpeed, rotateSpeed, dt * 10.0f);
    // These steps are per frame, not per second. The width step of 5 exceeds the gaps between the
    // widths used here (0.05 to 0.2), so the width arrives in one frame, while the scale takes
    // several.
    currentScale = Engine::Vector::MoveTowards(currentScale, targetScale, 0.5f);
    currentWidth = Engine::Mathf::MoveTowards(currentWidth, targetWidth, 5.0f);

    Engine::Transform& own = GetTransform();
    if (const Engine::Camera* camera = GetWorld().MainCamera()) {
        if (const Engine::GameObject* target = currentTransform.Get()) {
            const Engine::Vector3 toTarget = target->GetTransform().Position() - CameraRig(*camera)->Position();
            // The turn towards a target is ten times faster per frame than the turn along the gaze
            // below, which trails the head loosely.
            own.SetRotation(Engine::Quat::RotateTowards(own.Rotation(), Engine::Quat::LookRotation(toTarget), 5.0f));
        } else {
            const Engine::Vector3 gaze = camera->GetGameObject().GetTransform().Forward();
            own.SetRotation(Engine::Quat::RotateTowards(own.Rotation(), Engine::Quat::LookRotation(gaze), 0.5f));
        }
    }
    if (Engine::GameObject* node = container.Get()) {
        // The wanted speed decides whether to spin and the eased one how far, so a state that
        // wants no spin stops it at once.
        if (rotateSpeed != 0.0f) node->GetTransform().Rotate({0.0f, 0.0f, currentRotateSpeed});
        if (targetScale != Engine::Vector3(0.0f)) node->GetTransform().SetLocalScale(currentScale);
    }
    if (!IsClear(targetColor)) currentColor = Engine::Color::Lerp(currentColor, targetColor, dt);
    if (trailMat) trailMat->SetColor("_Color", currentColor);
    for (auto& trail : trails)
        if (Engine::TrailRenderer* t = trail.Get()) t->time = currentWidth;
}

}  // namespace Thalvor::FX
