/*
 * Runs a pooled projectile through drift, burst and return. Tick moves it and counts its life
 * down, kill starts the burst and hides it, and Remove hands it back once the burst has stopped.
 * The killed flag links these steps and stays set in the pool, which is how OnActivate recognises
 * a reused projectile.
 */
#include "episodes/thalvor/boss/BossProjectileControl.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Boss {

using Engine::Random;

// Rotation and scale are drawn here once, so a reused projectile keeps them and only its lifetime
// is drawn again.
void BossProjectileControl::OnCreate() {
    if (Engine::Camera* camera = GetWorld().MainCamera()) camTransform.Reset(&camera->GetGameObject());
    thisTransform.Reset(&GetGameObject());
    Engine::Transform& self = GetTransform();
    self.SetRotation(Random::Rotation());
    self.SetLocalScale(self.LocalScale() * Random::Range(0.5f, 1.0f));
    lifeTimeT = Random::Range(lifeTimeMinMax.x, lifeTimeMinMax.y);
}

void BossProjectileControl::OnActivate() {
    // A projectile back out of its pool after a burst.
    if (!killed) return;
    killed = false;
    lifeTimeT = Random::Range(lifeTimeMinMax.x, lifeTimeMinMax.y);
    Show(true);
}

void BossProjectileControl::OnBegin() {
    // Drawn once and then added every frame, so the drift is a straight line: a component of 2
    // moves it 2 * 0.005 = 0.01 units a frame.
    randomMotion = Engine::Vector3(static_cast<float>(Random::Range(-2, 2)), static_cast<float>(Random::Range(-2, 2)),
                                   static_cast<float>(Random::Range(-2, 2)));
}

void BossProjectileControl::Tick() {
    Engine::Transform& self = GetTransform();
    self.SetPosition(self.Position() + randomMotion * DriftScale);
    if (const Engine::GameObject* camera = camTransform.Get())
        self.SetPosition(Engine::Vector::MoveTowards(self.Position(), camera->GetTransform().Position(), ClosingStep));
    // Without a timeline no time is taken off, so the lifetime does not run out.
    lifeTimeT -= timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
    // The killed check lets the burst start only once, although the timer stays below zero while
    // it plays.
    if (lifeTimeT < 0.0f && !killed) {
        killed = true;
        kill();
    }
    const Engine::ParticleSystem* burst = particleFXKill.Get();
    // With no burst assigned the projectile is removed in the same Tick that killed it.
    if (killed && (!burst || burst->IsStopped())) {
        lifeTimeT = 0.0f;
        Remove();
    }
}

void BossProjectileControl::kill() {
    if (Engine::ParticleSystem* burst = particleFXKill.Get()) burst->Play();
    Show(false);
}

void BossProjectileControl::Show(bool shown) {
    if (Engine::Renderer* renderer = GetComponent<Engine::Renderer>()) renderer->SetEnabled(shown);
    if (Engine::Collider* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(shown);
}

void BossProjectileControl::Remove() {
    QuorvexVR::Application::Pools::PoolMember* member = GetComponent<QuorvexVR::Application::Pools::PoolMember>();
    if (QuorvexVR::Application::Pools::Pool* pool = member ? member->Pool() : nullptr) pool->DeSpawn(*member);
    else GetWorld().Destroy(GetGameObject());
}

}  // namespace Thalvor::Boss
