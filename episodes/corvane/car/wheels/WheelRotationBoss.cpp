/*
 * Offsets one material by the scroll rate times the absolute engine time, so nothing builds up
 * between ticks.
 */
#include "episodes/corvane/car/wheels/WheelRotationBoss.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Car::Wheels {

void WheelRotationBoss::OnCreate() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) materials = renderer->GetMaterials();
}

void WheelRotationBoss::Tick() {
    // Without a renderer the list stays empty, and every index returns here.
    if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= materials.size()) return;
    const float t = static_cast<float>(Engine::Time::Now());
    materials[static_cast<std::size_t>(materialIndex)]->SetTextureOffset("_MainTex", scrollSpeed * t);
}

}  // namespace Corvane::Car::Wheels
