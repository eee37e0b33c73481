#pragma once
// The level's formation: shielded drones that the formation generator brings out one by one from a
// point ahead, each flown by its animator trigger to its own place in a ring in front of the player,
// where it hovers behind its shield until it is shot; switched on again, the generator brings back
// the ones shot.
#include <string>
#include <vector>

#include "episodes/halvek/content/HalvekScene.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Halvek {
class DroneOutroGenerator;
}

namespace Halvek::Content {

class FormationContent {
public:
    static constexpr int Places = 6;
    static constexpr int PoolSize = 8;
    static constexpr float FlySeconds = 2.0f;
    static constexpr int ShieldHealth = 100;

    // The animator trigger of each place, "Slot1" to "Slot6".
    static std::vector<std::string> Triggers();
    // The shielded drone pool and, on the gameplay hub's formation holder (left inactive for the
    // script to switch on), the consecutive generator that fills the ring.
    static DroneOutroGenerator& Build(Engine::Scene& scene, HalvekScene::Level& level);
};

}  // namespace Halvek::Content
