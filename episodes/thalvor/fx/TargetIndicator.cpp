/*
 * Each tick works out whether the marker counts as visible, matches the bull's-eye particles to
 * the parent's collider, spins the ring and turns the marker to the camera. The parts are
 * independent: a missing player, ring or camera skips just its own step.
 */
#include "episodes/thalvor/fx/TargetIndicator.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::FX {

void TargetIndicator::OnCreate() {
    if (Engine::Transform* parent = GetTransform().Parent())
        parentCollider.Reset(parent->GetGameObject().GetComponent<Engine::Collider>());
}

void TargetIndicator::Tick() {
    const Player::PlayerControl* player = playerControl.Get();
    const Engine::Collider* collider = parentCollider.Get();
    Engine::ParticleSystem* eye = bullsEye.Get();
    if (player && collider && eye) {
        // The distance is checked only while the player is charging. This flag does not drive the
        // particles, which follow the collider alone.
        visible = player->charging && player->BossWithinLockOnDistance() && collider->Enabled();
        // Testing IsPlaying first means Play and Stop are called on a change, not every frame.
        if (collider->Enabled() && !eye->IsPlaying()) eye->Play();
        else if (!collider->Enabled() && eye->IsPlaying()) eye->Stop();
    }
    if (Engine::ParticleSystem* ring = particlesys.Get())
        ring->GetTransform().SetLocalRotation(
            Engine::Quat::AngleAxis(static_cast<float>(Engine::Time::FrameCount()) * 1.2f, Engine::Vector::Forward()));
    // Points the marker's forward axis at the camera in world space, whatever way the parent is
    // turned.
    if (const Engine::Camera* camera = GetWorld().MainCamera())
        GetTransform().SetRotation(
            Engine::Quat::LookRotation(camera->GetGameObject().GetTransform().Position() - GetTransform().Position()));
}

}  // namespace Thalvor::FX
