/*
 * Writes two material parameters each frame from the time since begin or the last activation,
 * clamped to one second, after which both values hold steady.
 */
#include "episodes/halvek/DissolveDrone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Halvek {

void DissolveDrone::OnBegin() {
    rend.Reset(GetComponent<Engine::MeshRenderer>());
    initializationTime = Engine::Time::Now();
}

void DissolveDrone::OnActivate() { initializationTime = Engine::Time::Now(); }

void DissolveDrone::Tick() {
    Engine::MeshRenderer* renderer = rend.Get();
    if (!renderer) return;
    const float t = std::clamp(Engine::Time::Now() - initializationTime, 0.0f, 1.0f);
    const Engine::MaterialPtr material = renderer->GetMaterial();
    if (!material) return;
    material->SetFloat("_DissolveAmount", t * dissolveSpeed);
    // At dissolveSpeed 1, t = 0 gives 1 / 0.001 = 1000, half a second gives 2, and a full second
    // gives 1.
    material->SetFloat("_Size", dissolveSpeed * (1.0f / std::max(t, LeastSizeTime)));
}

}  // namespace Halvek
