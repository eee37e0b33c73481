/*
 * Activation does the whole swap in one pass, giving both renderer kinds the material where an
 * object has them. Deactivating its own object at the end lets a later activation repeat it.
 */
#include "episodes/halvek/ChangeMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Halvek {

void ChangeMaterial::OnActivate() {
    for (const auto& object : objects) {
        Engine::GameObject* live = object.Get();
        if (!live) continue;
        if (auto* mesh = live->GetComponent<Engine::MeshRenderer>()) mesh->SetMaterial(newMaterial);
        if (auto* skinned = live->GetComponent<Engine::SkinnedMeshRenderer>()) skinned->SetMaterial(newMaterial);
    }
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
