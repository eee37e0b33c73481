#pragma once
// A school of fish swimming about the water: its container turns a little towards a random target in
// its box each frame and swims on, picking a new target when it faces the old one or its timer runs
// out. The player's camera coming within 120 units, or the boss within 50, scatters the school: it
// stops spawning fish and those out swim off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {
class GameObject;
}

namespace Thalvor::Environment {

class EnvFXFishswarm : public Engine::Component {
public:
    static constexpr float CameraScatterDistance = 120.0f;
    static constexpr float BossScatterDistance = 50.0f;
    // Per frame.
    static constexpr float TurnDegrees = 0.3f;
    static constexpr float SwimStep = 0.1f;

    Engine::Ref<Engine::ParticleSystem> container;
    // Half-extents of the box of swim targets, about the origin of the container's parent.
    Engine::Vector3 targetBoundaries{0.0f};
    Engine::Vector2 targetTimerMinMax{2.0f, 4.0f};
    Engine::Vector3 currentTarget{0.0f};
    float currentTargetTimer = 0.0f;
    // Looked up by the name "Boss_Blockout" when not set.
    Engine::Ref<Engine::GameObject> boss;
    Engine::Ref<Engine::Timeline> timeline;

    void OnBegin() override;
    void Tick() override;
    void newTarget();
    void targetTimer();
    void dissipate();
};

}  // namespace Thalvor::Environment
