#pragma once
// The Sonic cannon's shot: it damages every target volume it crosses and flies on until its life ends.
#include "episodes/halvek/HalvekProjectile.h"

namespace Halvek {

class HalvekCannonProjectile : public HalvekProjectile {
public:
    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Halvek
