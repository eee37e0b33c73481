/*
 * Scrolls one material of the wheel's renderer, using materials and a timeline cached at creation.
 * A tick that lacks the timeline, the car or a valid index leaves the texture alone.
 */
#include "episodes/corvane/car/wheels/WheelRotation.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/car/CarController.h"

namespace Corvane::Car::Wheels {

namespace {

constexpr const char* MainTexture = "_MainTex";

Engine::Timeline* RootTimeline(Engine::GameObject& object) { return object.Root().GetComponent<Engine::Timeline>(); }

}  // namespace

void WheelRotation::OnCreate() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) materials = renderer->GetMaterials();
    timeline = Engine::Handle<Engine::Timeline>(RootTimeline(GetGameObject()));
}

void WheelRotation::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    const CarController* car = carController.Get();
    if (clock && car && materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < materials.size()) {
        const float t = static_cast<float>(clock->Time());
        const float speed = car->CurrentSpeed();
        // At 10 s, 40 mph and a rate of 0.05 the offset is 20; at 44 mph it is 22.
        materials[static_cast<std::size_t>(materialIndex)]->SetTextureOffset(
            MainTexture, Engine::Vector2(t * scrollSpeed.x * speed, t * scrollSpeed.y * speed));
    }
    // Looked up again for the next tick, so a timeline put on the root later is picked up.
    timeline = Engine::Handle<Engine::Timeline>(RootTimeline(GetGameObject()));
}

void WheelRotation::ResetMaterials() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) materials = renderer->GetMaterials();
    // An inactive object starts no routine, so the repetition ends there until the next call.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(DelayEnumerator());
}

Engine::Routine WheelRotation::DelayEnumerator() {
    co_await Engine::WaitForSeconds{0.5, timeline.Get()};
    ResetMaterials();
}

}  // namespace Corvane::Car::Wheels
