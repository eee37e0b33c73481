#pragma once
// Records where the swimmer last was clear of the level's walls: every `checkTime` seconds it looks
// for colliders of `intersectingLayer` in a box around `safetyCheckCenter`, and when there are none
// keeps its own position as the last safe one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class Collider;
}

namespace Thalvor::Player {

class PlayerResetController : public Engine::Component {
public:
    Engine::Vector3 safetyExtents{5.0f};
    float checkTime = 1.0f;
    bool drawDebug = true;
    std::uint32_t intersectingLayer = 0;
    Engine::Ref<Engine::GameObject> safetyCheckCenter;
    Engine::Vector3 lastSavedPosition{0.0f};
    std::vector<Engine::Handle<Engine::Collider>> collisionHits;

    void OnCreate() override;
    void CheckForSafePosition();
    bool CallNamed(std::string_view name) override;

private:
    // The query's buffer, kept so a test every second takes nothing from the heap.
    std::vector<Engine::Collider*> overlaps;
};

}  // namespace Thalvor::Player
