/*
 * Drives a projectile from activation to first contact. OnCreate looks up the sibling components
 * and tries to switch off contacts within its layer; activation puts the body at rest and shows
 * the line, each physics step pushes it forward, and a contact stops it and hands it back to its
 * pool. The component handles are checked at each use, so a missing part disables only its own
 * share of the work.
 */
#include "framework/blocks/PhysicalProjectile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace QuorvexVR::Application::Game {

namespace {
// The engine's own layers (0 to 7) are shared by everything that does not choose a layer.
constexpr int FirstContentLayer = 8;
}  // namespace

// The inner max keeps the upper bound from falling below the lower one, which std::clamp does not
// allow. A MaxThrust of -5 therefore gives a thrust of 0.
void PhysicalProjectile::SetThrust(float value) { thrust = std::clamp(value, 0.0f, std::max(MaxThrust, 0.0f)); }

void PhysicalProjectile::OnCreate() {
    rigidBody.Reset(GetComponent<Engine::Rigidbody>());
    poolMember.Reset(GetComponent<Pools::PoolMember>());
    lineRenderer.Reset(GetComponent<Engine::LineRenderer>());
    // Has to follow the lookup of the line renderer, since ShowLine does nothing while that handle
    // is empty.
    ShowLine(false);
    IgnoreOwnLayer();
}

void PhysicalProjectile::IgnoreOwnLayer() {
    const int own = GetGameObject().Layer();
    Engine::World& world = GetWorld();
    // The ignore holds for every object on the layer, for as long as the setting scene is loaded: on a
    // layer other objects use it would silence their contacts too.
    bool shared = own < FirstContentLayer;
    if (!shared) {
        world.VisitObjects([&](Engine::GameObject& o) {
            // Objects without a collider have no contacts to lose, so they do not make the layer
            // shared.
            if (shared || o.Layer() != own || !o.GetComponent<Engine::Collider>()) return;
            if (!o.GetComponentInParent<PhysicalProjectile>(true)) shared = true;
        });
    }
    if (shared) {
        Engine::Log::ErrorFormat(
            "{0} is on the shared layer {1} ({2}); projectiles keep their contacts with each other there. Give "
            "them a layer of their own.",
            Name(), own, world.GetLayers().LayerToName(own));
        return;
    }
    Engine::PhysicsWorld& physics = world.GetSubsystem<Engine::PhysicsWorld>();
    if (!physics.GetIgnoreLayerCollision(own, own)) physics.IgnoreLayerCollision(own, own, true);
}

void PhysicalProjectile::PhysicsTick() {
    // Thrust changes once per step before it is applied: from 2 with a change of 0.5 and a maximum
    // of 3, the steps use 2.5, 3 and 3. With the flag off, the value is used as it stands.
    if (ChangeVelocityIsActive) SetThrust(thrust + ChangeInThrust);
    Engine::Rigidbody* body = rigidBody.Get();
    if (!body) {
        // Reported once per component, as this would otherwise log on every physics step.
        if (!reportedNoBody) Engine::Log::ErrorFormat("Missing Rigidbody on {0}", Name());
        reportedNoBody = true;
        return;
    }
    body->AddForce(GetTransform().Forward() * thrust, Engine::ForceMode::VelocityChange);
}

void PhysicalProjectile::StopBody() {
    if (Engine::Rigidbody* body = rigidBody.Get()) {
        body->SetVelocity(Engine::Vector3(0.0f));
        body->SetAngularVelocity(Engine::Vector3(0.0f));
    }
}

void PhysicalProjectile::ShowLine(bool visible) {
    if (Engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(visible);
}

void PhysicalProjectile::OnContactEnter(const Engine::Collision&) {
    Pools::PoolMember* member = poolMember.Get();
    // Without a pool member there is nowhere to return to, so the contact leaves the projectile
    // flying.
    if (!member) return;
    StopBody();
    ShowLine(false);
    if (Pools::Pool* pool = member->Pool()) pool->DeSpawn(*member);
}

void PhysicalProjectile::OnActivate() {
    // A reused projectile starts from rest, so no speed from an earlier flight carries over.
    StopBody();
    ShowLine(true);
}

void PhysicalProjectile::OnDeactivate() {
    StopBody();
    ShowLine(false);
}

}  // namespace QuorvexVR::Application::Game
