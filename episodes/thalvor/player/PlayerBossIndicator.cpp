/*
 * Init finds the boss, gives the pointer's trail its own material and makes the boss the target.
 * Tick then measures the way to the target, turns the distance into a ratio r from 0 to 1, clamps
 * its own rotation to a cone and casts a ray to see whether rock is in between. The ratio and the
 * visibility drive the colours, the trail's alpha and the pointer's size. Without a target or a
 * main camera Tick does nothing.
 */
#include "episodes/thalvor/player/PlayerBossIndicator.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Player {

namespace {

// Folds a local Euler angle into the cone of half-angle `limit`; true when it had to.
bool ClampToCone(float& angle, float limit) {
    // Euler angles are taken to run from 0 to 360. With a limit of 30, an angle of 50 becomes 30
    // and 310 becomes 330, while 345 lies inside the cone and stays.
    if (angle > limit && angle < 180.0f) {
        angle = limit;
        return true;
    }
    if (angle > 180.0f && angle < 360.0f - limit) {
        angle = 360.0f - limit;
        return true;
    }
    return false;
}

Engine::Color MoveAlpha(Engine::Color c, float target, float step) {
    c.a = Engine::Mathf::MoveTowards(c.a, target, step);
    return c;
}

}  // namespace

void PlayerBossIndicator::Init() {
    // A boss set in the scene wins over a search. A found one is stored in `boss` as well, because
    // Tick compares the target with it.
    if (Engine::GameObject* object = boss.Get()) {
        bossAI.Reset(object->GetComponent<Boss::BossAI>());
    } else if (Boss::BossAI* found = GetWorld().FindObjectOfType<Boss::BossAI>()) {
        bossAI.Reset(found);
        boss.Reset(&found->GetGameObject());
    }
    if (Engine::ParticleSystem* particles = bossIndicatorObject.Get())
        if (auto* renderer = particles->GetComponent<Engine::ParticleSystemRenderer>()) {
            Engine::MaterialPtr trail = renderer->trailMaterial;
            // An own instance keeps the colour changes away from the shared trail material. If the
            // renderer has none, a new material is made, so the trail can be coloured either way.
            trailMat = trail ? Engine::Material::InstanceOf(*trail) : std::make_shared<Engine::Material>("Indicator Trail");
            trailMat->SetColor("_Color", {1.0f, 0.0f, 0.0f, alphaTarget});
            renderer->trailMaterial = trailMat;
        }
    if (boss) currentTarget = boss;
}

void PlayerBossIndicator::Tick() {
    const Engine::GameObject* target = currentTarget.Get();
    const Engine::Camera* camera = GetWorld().MainCamera();
    if (!target || !camera) return;
    const Engine::Transform& eye = camera->GetGameObject().GetTransform();
    const Engine::Transform& aim = target->GetTransform();
    Engine::Transform& own = GetTransform();

    targetDirectionVector = Engine::Vector::Normalize(aim.Position() - eye.Position());
    distance = Engine::Vector::Distance(own.Position(), aim.Position());
    const Boss::BossAI* ai = bossAI.Get();
    // Without a BossAI the escape distance is 2000, so a distance of 500 gives r = 0.25.
    const float escape = std::max(ai ? ai->escapeDistance : 2000.0f, MinEscapeDistance);
    const float r = Engine::Mathf::Clamp(distance / escape, 0.0f, 1.0f);

    own.SetRotation(Engine::Quat::LookRotation(targetDirectionVector));
    // The half-angle grows from 30 degrees close by to 35 at the escape distance. The rotation was
    // first set straight at the target, so the local angles read next tell how far the target is
    // off the parent's axes.
    const float limit = 30.0f + 5.0f * r;
    Engine::Vector3 euler = own.LocalEulerAngles();
    const bool clampedX = ClampToCone(euler.x, limit);
    const bool clampedY = ClampToCone(euler.y, limit);
    targetVisible = !(clampedX || clampedY);
    own.SetLocalEulerAngles({euler.x, euler.y, 0.0f});

    Engine::ParticleSystem* pointer = bossIndicatorObject.Get();
    if (targetVisible) {
        // Only a first hit on the wall or obstacle layer hides the target. A hit on anything else,
        // or no hit, leaves it visible.
        const auto hit = Engine::Physics::Raycast(eye.Position(), targetDirectionVector, distance);
        const Engine::GameObject* hitObject = hit && hit->collider ? &hit->collider.Get()->GetGameObject() : nullptr;
        const Engine::Layers& layers = GetWorld().GetLayers();
        if (hitObject && (hitObject->Layer() == layers.NameToLayer(ThalvorGameManager::WallLayerName) ||
                          hitObject->Layer() == layers.NameToLayer(ThalvorGameManager::ObstacleLayerName))) {
            targetVisible = false;
            alphaTarget = 1.0f;
        } else {
            if (pointer) {
                Engine::Transform& p = pointer->GetTransform();
                p.SetLocalRotation(Engine::Quat::RotateTowards(p.LocalRotation(), aim.Rotation(), 1.0f));
            }
            // In plain view the trail stays faded out up to half the escape distance and then
            // comes in: r = 0.75 gives 0.5 and r = 1 gives 1.
            if (target == boss.Get()) alphaTarget = std::max(0.0f, 2.0f * r - 1.0f);
        }
    } else {
        alphaTarget = 1.0f;
    }

    if (Engine::GameObject* shown = indicator.Get())
        if (auto* renderer = shown->GetComponent<Engine::Renderer>())
            if (Engine::MaterialPtr material = renderer->GetMaterial()) {
                const float dt = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
                const Engine::Color towards = targetVisible ? Engine::Color::Clear() : Engine::Color{1.0f, 0.0f, 0.0f, 0.1f};
                // Each tick covers a fraction of the remaining gap, so the fade slows as it nears
                // its goal. Dividing by the time scale keeps its pace up in slow motion.
                material->SetColor("_Color", Engine::Color::Lerp(material->GetColor("_Color"), towards,
                                                                 dt / std::max(Engine::Time::TimeScale(), PlayerControl::MinTimeScale)));
            }
    if (Engine::GameObject* node = container.Get()) {
        node->GetTransform().SetLocalRotation(aim.Rotation());
        node->GetTransform().SetLocalPosition({0.0f, 0.0f, distance});
    }
    if (pointer) {
        // The scale grows with distance, 100 giving 2, while the emitting radius shrinks from 12
        // to 8.
        pointer->GetTransform().SetLocalScale(Engine::Vector3(distance * 0.02f));
        pointer->shapeRadius = 12.0f - 4.0f * r;
    }
    if (trailMat) {
        const float a = MoveAlpha(trailMat->GetColor("_Color"), alphaTarget, 0.02f).a;
        trailMat->SetColor("_Color", {1.0f, 1.0f - r, 0.0f, a});
    }

    if (r >= 1.0f && Info) {
        EventsSystem::EventsJunction& bus = EventsSystem::EventsJunction::instance(GetWorld());
        // In PlayerControl step 0 marks the demo as complete and step 2 starts the losing outro.
        // Disabling the component afterwards keeps later ticks from raising them again.
        endEvent.sequenceStep = 0;
        bus.Raise(endEvent);
        endEvent.sequenceStep = 2;
        bus.Raise(endEvent);
        SetEnabled(false);
    }
}

}  // namespace Thalvor::Player
