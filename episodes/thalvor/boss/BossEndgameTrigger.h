#pragma once
// The end-game volume in the last cave: the boss swimming into it ends its chase (phase 4).
#include "engine/core/Component.h"

namespace Thalvor::Boss {

class BossEndgameTrigger : public Engine::Component {
public:
    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Thalvor::Boss
