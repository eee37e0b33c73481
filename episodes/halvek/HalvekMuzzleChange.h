#pragma once
// Gives the arm cannons' muzzle parts the material of the weapon in hand.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Halvek {

class HalvekMuzzleChange : public Common::Singleton<HalvekMuzzleChange> {
public:
    std::vector<Engine::Ref<Engine::MeshRenderer>> weaponParts;
    // By WeaponType.
    std::vector<Engine::MaterialPtr> muzzleMaterials;

    // Scene-bound; a weapon without a material changes nothing.
    void SwitchMuzzle(int wType);
};

}  // namespace Halvek
