#include "episodes/halvek/content/GazeContent.h"

#include "common/content/EpisodeLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "episodes/halvek/EnemyGazeHandler.h"
#include "episodes/halvek/content/DroneContent.h"

namespace Halvek::Content {

void GazeContent::Target(Engine::GameObject& hitVolume, bool enemyLayer) {
    if (enemyLayer) hitVolume.SetLayer(Common::Content::EpisodeLayers::Ensure(hitVolume.GetWorld(), EnemyLayer));
    hitVolume.AddComponent<EnemyGazeHandler>();
}

Engine::PhysicsRaycaster& GazeContent::Camera(Engine::GameObject& head) {
    Engine::World& world = head.GetWorld();
    Common::Content::EpisodeLayers::Ensure(world, {DroneContent::DroneLayer, EnemyLayer});
    auto& raycaster = head.AddComponent<Engine::PhysicsRaycaster>();
    raycaster.eventMask = world.GetLayers().GetMask({DroneContent::DroneLayer, EnemyLayer});
    return raycaster;
}

}  // namespace Halvek::Content
