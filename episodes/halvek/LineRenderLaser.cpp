/*
 * Runs the beam as a routine that casts a ray at each physics step and moves the line's end point
 * to match. Firing and stopping share one routine handle, so starting either one ends the other's
 * routine. The beam loop only records the collider it met; damage is dealt in CheckForHit, which
 * the loop does not call.
 */
#include "episodes/halvek/LineRenderLaser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "episodes/halvek/HalvekPlayer.h"

namespace Halvek {

// Computed once, so a later change of maxRange alters the ray but not the length drawn on a miss.
void LineRenderLaser::OnBegin() { maxLaserVector = Engine::Vector3(0.0f, 0.0f, maxRange); }

void LineRenderLaser::FireBeam() {
    StopRoutine(beamProcess);
    if (Engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(true);
    beamProcess = StartRoutine(Beam());
}

void LineRenderLaser::StopBeam() {
    StopRoutine(beamProcess);
    // On an inactive object no routine is started, and the line keeps its last length.
    if (GetGameObject().ActiveInHierarchy()) beamProcess = StartRoutine(Stop());
}

bool LineRenderLaser::CallNamed(std::string_view name) {
    if (name == "FireBeam") FireBeam();
    else if (name == "StopBeam") StopBeam();
    else return Component::CallNamed(name);
    return true;
}

Engine::Routine LineRenderLaser::Beam() {
    for (;;) {
        if (Engine::LineRenderer* line = lineRenderer.Get()) {
            const Engine::Transform& from = line->GetTransform();
            if (auto hit = Engine::Physics::Raycast(from.Position(), from.Forward(), maxRange)) {
                // The distance goes into z alone: a hit 12 units away gives (0, 0, 12).
                line->SetPosition(1, Engine::Vector3(0.0f, 0.0f, hit->distance));
                hitCollider = hit->collider;
            } else {
                line->SetPosition(1, maxLaserVector);
                hitCollider.Reset(nullptr);
            }
        }
        co_await Engine::NextPhysicsStep{};
    }
}

Engine::Routine LineRenderLaser::Stop() {
    // Shrinks the line to nothing but leaves the renderer enabled and hitCollider unchanged.
    if (Engine::LineRenderer* line = lineRenderer.Get()) line->SetPosition(1, Engine::Vector3(0.0f));
    co_await Engine::NextFrame{};
}

void LineRenderLaser::CheckForHit(Engine::Collider* collider) {
    if (!collider) return;
    Engine::GameObject& object = collider->GetGameObject();
    if (object.Name() == ShieldColliderName) return;
    if (HalvekPlayer* player = object.GetComponentInParent<HalvekPlayer>(true)) {
        player->TakeDamage(damage);
        player->HapticBossHit();
    }
}

}  // namespace Halvek
