/*
 * Redraws a line between objects a and b from their world positions on each tick, keeping the last
 * shape while either is missing.
 */
#include "episodes/corvane/car/CorvaneSteeringConnection.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Corvane::Car {

void CorvaneSteeringConnection::OnCreate() {
    lineRenderer = Engine::Handle<Engine::LineRenderer>(GetComponent<Engine::LineRenderer>());
}

void CorvaneSteeringConnection::Tick() {
    Engine::LineRenderer* line = lineRenderer.Get();
    const Engine::GameObject* from = a.Get();
    const Engine::GameObject* to = b.Get();
    if (!line || !from || !to) return;
    const Engine::Vector3 p = from->GetTransform().Position(), q = to->GetTransform().Position();
    line->SetPositionCount(4);
    // With p.x at 0 and q.x at 8, the two inner points fall at 2 and 6, still on the straight
    // line.
    line->SetPosition(0, p);
    line->SetPosition(1, p * 0.75f + q * 0.25f);
    line->SetPosition(2, p * 0.25f + q * 0.75f);
    line->SetPosition(3, q);
}

}  // namespace Corvane::Car
