/*
 * Swaps one renderer's materials between the target set and the set it had at creation. Timed
 * swaps run as routines that go through the same two methods as direct calls, so both share the
 * saved set and the renderer handle taken in OnCreate. Every method can also be reached by name.
 */
#include "episodes/corvane/fx/ChangeMaterials.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Corvane::FX {

void ChangeMaterials::OnCreate() {
    Engine::GameObject* object = objectWithMeshRenderer.Get();
    Engine::Renderer* renderer = object ? object->GetComponent<Engine::Renderer>() : nullptr;
    targetObjectRenderer = Engine::Handle<Engine::Renderer>(renderer);
    if (renderer) origMaterials = renderer->GetMaterials();
    // The clock is looked up on the root object; without one the routine counts engine time.
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void ChangeMaterials::Change() {
    if (Engine::Renderer* renderer = targetObjectRenderer.Get()) renderer->SetMaterials(targetMaterials);
}

void ChangeMaterials::ResetMaterials() {
    if (Engine::Renderer* renderer = targetObjectRenderer.Get()) renderer->SetMaterials(origMaterials);
}

void ChangeMaterials::ChangeForDuration() {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(ChangeRoutine());
}

Engine::Routine ChangeMaterials::ChangeRoutine() {
    Change();
    float elapsed = 0.0f;
    for (;;) {
        co_await Engine::EndOfFrame{};
        const Engine::Timeline* clock = timeline.Get();
        elapsed += clock ? static_cast<float>(clock->DeltaTime()) : Engine::Time::DeltaTime();
        // The strict test follows the addition, so even a zero duration holds the swap to the end
        // of a frame. With a duration of 0.25 and frames of 0.125, the sums are 0.125, 0.25 and
        // 0.375, and the third ends it.
        if (elapsed > duration) break;
    }
    ResetMaterials();
    co_await Engine::EndOfFrame{};
}

bool ChangeMaterials::CallNamed(std::string_view name) {
    if (name == "Change") Change();
    else if (name == "ResetMaterials") ResetMaterials();
    else if (name == "ChangeForDuration") ChangeForDuration();
    else return Component::CallNamed(name);
    return true;
}

}  // namespace Corvane::FX
