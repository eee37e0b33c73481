/*
 * Adds up timeline time since OnBegin and turns it into a blend between clear and the tint,
 * written to the material on each tick. Without a timeline nothing advances.
 */
#include "episodes/orthelle/FadeAlpha.h"

#include "engine/core/GameObject.h"

#include "common/TakeTimeline.h"
#include "engine/render/Material.h"
#include "episodes/orthelle/qx/ArenaRules.h"

namespace Orthelle {

void FadeAlpha::OnBegin() {
    initializationTime = 0.0f;
    rend.Reset(GetComponent<Engine::MeshRenderer>());
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Plain));
}

void FadeAlpha::Tick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    initializationTime += static_cast<float>(clock->DeltaTime());
    Engine::MeshRenderer* renderer = rend.Get();
    Engine::MaterialPtr material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    const float f = Engine::Mathf::Clamp01(initializationTime * fadeSpeed);
    // With both flags set, the fade-in below writes last and wins.
    if (fadeOut) material->SetColor(TintProperty, QX::ArenaRules::LerpColor(tintColor, Engine::Color::Clear(), f));
    if (fadeIn) material->SetColor(TintProperty, QX::ArenaRules::LerpColor(Engine::Color::Clear(), tintColor, f));
}

}  // namespace Orthelle
