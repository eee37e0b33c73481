/*
 * Scrolls a texture through a single routine that StartScrolling launches and StopScrolling ends.
 * The offset field outlives the routine, which takes its starting value from it and writes each
 * new value back.
 */
#include "episodes/zephran/vfx/AnimateMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/zephran/vfx/ScrollStep.h"

namespace Zephran::VFX {

void AnimateMaterial::OnBegin() {
    if (autoRun) StartScrolling();
}

void AnimateMaterial::StartScrolling() {
    // A second start is ignored, so two routines cannot both advance the offset.
    if (currentScrollingProcess.IsRunning()) return;
    rendererComponent = GetComponent<Engine::Renderer>();
    if (!rendererComponent) {
        Engine::Log::Error("AnimateMaterial : Missing Renderer Component");
        return;
    }
    currentScrollingProcess = StartRoutine(Scroll());
}

void AnimateMaterial::StopScrolling(bool reset) {
    if (!currentScrollingProcess.IsRunning()) return;
    StopRoutine(currentScrollingProcess);
    // Without reset the offset is kept, and the next start carries on from there.
    if (reset) offset = Engine::Vector2(0.0f);
}

Engine::Routine AnimateMaterial::Scroll() {
    if (!timelineComponent) timelineComponent = GetComponent<Engine::Timeline>();
    Engine::Renderer* renderer = rendererComponent.Get();
    auto materials = renderer ? renderer->GetMaterials() : std::vector<Engine::MaterialPtr>{};
    // A missing renderer gives an empty list, so this check covers it too and lets the loop use
    // activeMaterial without testing it.
    if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= materials.size()) co_return;
    activeMaterial = materials[static_cast<std::size_t>(materialIndex)];
    ScrollStep step{animationRate, textureName, offset};
    while (true) {
        co_await Engine::EndOfFrame{};
        const Engine::Timeline* clock = timelineComponent.Get();
        // Copied each frame so a changed rate takes effect while scrolling; the texture name is
        // fixed when the routine starts.
        step.animationRate = animationRate;
        step.Step(*activeMaterial, clock ? clock->DeltaTime() : 0.0);
        offset = step.offset;
    }
}

}  // namespace Zephran::VFX
