#pragma once
// The pointer that shows where the boss is: it points at the boss inside a cone around the rig's
// forward axis and rests on the cone's edge outside it, shows a trail from yellow near the boss to
// red at its escape distance (and whenever the boss is hidden behind rock), and, armed by `Info`,
// ends the level as lost once the boss is as far away as its escape distance, once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/eventssystem/EndDemoSequenceEvent.h"

namespace Thalvor::Boss {
class BossAI;
}

namespace Thalvor::Player {

class PlayerBossIndicator : public Engine::Component {
public:
    // An escape distance below this is taken as this: the ratio must stay finite.
    static constexpr float MinEscapeDistance = 1.0f;

    Engine::Handle<Engine::GameObject> currentTarget;
    Engine::Ref<Engine::GameObject> container;
    Engine::Ref<Engine::GameObject> indicator;
    Engine::Ref<Engine::GameObject> boss;
    Engine::Ref<Engine::GameObject> Info;
    Engine::Ref<Engine::ParticleSystem> bossIndicatorObject;
    float distance = 0.0f;
    Engine::Vector3 targetDirectionVector{0.0f};
    bool targetVisible = false;
    float alphaTarget = 0.0f;
    Engine::MaterialPtr trailMat;
    float scaleMult = 1.0f;
    Engine::Handle<Boss::BossAI> bossAI;
    Engine::Ref<Engine::Timeline> timeline;
    int mode = 1;

    void OnCreate() override { Init(); }
    void OnBegin() override {}
    void Init();
    void Tick() override;

private:
    EventsSystem::EndDemoSequenceEvent endEvent;
};

}  // namespace Thalvor::Player
