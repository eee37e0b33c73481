#pragma once
// The level's drone groups: their definitions, the flocks running, and the destroy-all event that
// sends every started drone back to its pool. Groups are started by number (the shot director, the
// spawn switches) or by name (the level script).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldLocal.h"
#include "episodes/halvek/GroupConfiguration.h"

namespace Halvek {

class DroneMovement;
class SwarmController;

class DroneSwarmManager : public Common::Singleton<DroneSwarmManager> {
public:
    // Every started drone listens while it lives.
    static inline const Engine::WorldLocal<Engine::Event<>> DestroyAllDrones;

    // Scene settings.
    // The drone template of definitions without one.
    Engine::Ref<DroneMovement> mainTemplate;
    std::vector<std::shared_ptr<GroupConfiguration>> definedGroups;

    const std::vector<std::shared_ptr<GroupConfiguration>>& DefinedGroups() const { return definedGroups; }
    const std::vector<Engine::Handle<SwarmController>>& ActiveGroups() const { return activeGroups; }

    // Starts the first definition of that name that initialises.
    void ActivateGroup(const std::string& groupID);
    // Starts definition number `groupIndex` once play has begun.
    void ActivateGroup(int groupIndex);
    void DestroyAll() { DestroyAllDrones.In(GetWorld()).Raise(); }
    void GroupFinished(SwarmController& controller);

    bool CallNamedWith(std::string_view name, const Engine::NamedCallArguments& arguments) override;

private:
    // A controller from the hub's pool, at the origin; none when the pool has none to give.
    SwarmController* TakeController();

    std::vector<Engine::Handle<SwarmController>> activeGroups;
};

}  // namespace Halvek
