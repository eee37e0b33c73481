/*
 * Gathers the matching renderers once at creation, then moves their textures every tick; renderers
 * added later are not picked up.
 */
#include "common/ui/UIOrviconBackground.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Common::UI {

void UIOrviconBackground::OnCreate() {
    std::vector<Engine::Renderer*> found;
    GetComponentsInChildren<Engine::Renderer>(found, true);
    for (Engine::Renderer* renderer : found) {
        const Engine::MaterialPtr material = renderer->SharedMaterial();
        if (material && std::string_view(material->Name()).starts_with(MaterialPrefix))
            backgroundRenderers.emplace_back(renderer);
    }
}

void UIOrviconBackground::Tick() {
    // Taken from the absolute time, not summed per frame, so all renderers share one offset: at
    // -0.5 per second, 3 seconds give -1.5.
    const Engine::Vector2 offset = ScrollSpeed * Engine::Time::Now();
    for (const auto& handle : backgroundRenderers)
        if (Engine::Renderer* renderer = handle.Get())
            if (Engine::MaterialPtr material = renderer->GetMaterial()) material->SetTextureOffset("_MainTex", offset);
}

}  // namespace Common::UI
