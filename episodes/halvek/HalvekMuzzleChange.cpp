/*
 * Puts one shared material, chosen by weapon index, on a list of renderers.
 */
#include "episodes/halvek/HalvekMuzzleChange.h"

namespace Halvek {

void HalvekMuzzleChange::SwitchMuzzle(int wType) {
    // With three materials, 0 to 2 pass; -1 and 3 leave the parts as they are.
    if (wType < 0 || wType >= static_cast<int>(muzzleMaterials.size())) return;
    const Engine::MaterialPtr& material = muzzleMaterials[static_cast<std::size_t>(wType)];
    for (const auto& part : weaponParts)
        if (Engine::MeshRenderer* renderer = part.Get()) renderer->SetSharedMaterial(material);
}

}  // namespace Halvek
