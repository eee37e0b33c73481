#pragma once
// A volume at the arena's edge: an enemy part entering it whose own object carries the enemy's health
// takes 10000 damage.
#include "engine/core/Component.h"

namespace Orthelle::QX {

class BoundsDestroyer : public Engine::Component {
public:
    static constexpr int Damage = 10000;

    void OnVolumeEnter(Engine::Collider& col) override;
};

}  // namespace Orthelle::QX
