#pragma once
// Scene content of the arena player: the dash and respawn on the rig, the landing marker, speed lines
// and respawn fade, the two hands with their swords and shields, the single-controller hands with
// their stroke recogniser and goddess fists, the goddess form and the area attack.
#include "episodes/orthelle/content/OrthelleScene.h"

namespace Orthelle::Content {

class PlayerContent {
public:
    static constexpr const char* HandsControllerName = "QXMobileHands";
    // Hand animator states.
    static constexpr const char* HandStates[] = {"Idle", "RaiseLeftShield", "LowerLeftShield", "RaiseRightShield", "LowerRightShield"};
    static constexpr const char* FistStates[] = {"Idle", "PunchLeft", "PunchRight", "FistsBoosh"};

    static void Build(Engine::Scene& scene, const OrthelleScene::Arena& arena);
};

}  // namespace Orthelle::Content
