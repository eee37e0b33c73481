/*
 * Scrolls a texture by itself: OnBegin finds the clock, renderer and material, then starts a
 * routine that writes a new offset at each frame's end.
 */
#include "episodes/zephran/vfx/WaterFX_SplashRing.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/zephran/vfx/ScrollStep.h"

namespace Zephran::VFX {

void WaterFX_SplashRing::OnBegin() {
    timelineComponent = GetComponent<Engine::Timeline>();
    rendererComponent = GetComponent<Engine::Renderer>();
    Engine::Renderer* renderer = rendererComponent.Get();
    auto materials = renderer ? renderer->GetMaterials() : std::vector<Engine::MaterialPtr>{};
    // Leaving here starts no routine, which is why Scroll can use activeMaterial unchecked.
    if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= materials.size()) return;
    activeMaterial = materials[static_cast<std::size_t>(materialIndex)];
    currentScrollingProcess = StartRoutine(Scroll());
}

Engine::Routine WaterFX_SplashRing::Scroll() {
    // Rate and texture name are copied once, so later changes to those fields do not reach a
    // running scroll.
    ScrollStep step{animationRate, textureName, offset};
    while (true) {
        co_await Engine::EndOfFrame{};
        const Engine::Timeline* clock = timelineComponent.Get();
        step.Step(*activeMaterial, clock ? clock->DeltaTime() : 0.0);
        offset = step.offset;
    }
}

}  // namespace Zephran::VFX
