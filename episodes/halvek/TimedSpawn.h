#pragma once
// Copies a template object at intervals of the episode's timeline, at a random point inside a box,
// while fewer than `limit` of its copies live and the shot director lets enemies be made. The copies
// are plain instances, not pooled: a copy that is destroyed frees its place.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class HalvekGameplayManager;
class ShotController;

class TimedSpawn : public Engine::Component {
public:
    // Scene settings.
    Engine::Ref<Engine::GameObject> source;
    float delay = 1.0f;
    int limit = 1;
    // Copies appear inside this object's unit cube; at the world origin without it.
    Engine::Ref<Engine::GameObject> containerVolume;
    std::vector<Engine::Handle<Engine::GameObject>> spawnSet;
    Engine::Ref<Engine::GameObject> targetObject;
    bool timerRunning = false;
    Engine::Handle<Engine::GameObject> cloned;
    Engine::Vector3 randomPositionWithin{0.0f};

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Routine Timer();
    void Spawn();

    Engine::Ref<ShotController> shotControllerRef;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
};

}  // namespace Halvek
