#pragma once
// Brings formation drones out one by one, each after a random wait, and sends each an animator
// trigger that flies it to its place in the formation. Shielded formations remember which drones
// were shot (their watchers report it), and a later run brings exactly those back into the places
// they left.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class HalvekGameplayManager;

class DroneOutroGenerator : public Engine::Component {
public:
    enum class DroneType { Outro = 0, Shielded = 1 };
    enum class DeployType { Random = 0, Consecutive = 1 };

    // Scene settings.
    DroneType droneType = DroneType::Outro;
    DeployType deployType = DeployType::Random;
    Engine::Ref<Engine::GameObject> source;
    int totalCount = 0;
    float delayMax = 0.0f;
    std::vector<std::string> triggers;
    std::vector<Engine::Ref<Engine::GameObject>> activeObjects;
    std::vector<std::string> activeTriggers;
    std::vector<Engine::Ref<Engine::GameObject>> inactiveObjects;
    std::vector<std::string> inactiveTriggers;

    void OnCreate() override;
    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;

    // A shielded drone of the formation was switched off: its place is free for the next run.
    void DroneLeft(Engine::GameObject& drone, const std::string& trigger);

    int Counter() const { return counter; }

private:
    Engine::Routine NextDrone();
    void BringOut();
    // The trigger for the next drone; false when a consecutive formation has no free place left.
    bool ChooseTrigger();
    Engine::GameObject* TakeDrone();

    std::string useTrigger;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    int counter = 0;
    bool doNext = false;
    bool reenabled = false;
};

}  // namespace Halvek
