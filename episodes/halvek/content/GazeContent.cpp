/*
 * Connects enemies, the head's camera and the reticles, so that looking selects an enemy and an
 * idle reticle ends the firing. Target and Camera depend on the same layers: hit volumes have to
 * be on one of the two that the camera's ray is limited to.
 */
#include "episodes/halvek/content/GazeContent.h"

#include <algorithm>
#include <vector>

#include "common/content/SceneLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "episodes/halvek/EnemyGazeHandler.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "episodes/halvek/content/DroneContent.h"

namespace Halvek::Content {

void GazeContent::Target(Engine::GameObject& hitVolume, bool enemyLayer) {
    if (enemyLayer) hitVolume.SetLayer(Common::Content::SceneLayers::Ensure(hitVolume.GetWorld(), EnemyLayer));
    hitVolume.AddComponent<EnemyGazeHandler>();
}

Engine::PhysicsRaycaster& GazeContent::Camera(Engine::GameObject& head) {
    Engine::World& world = head.GetWorld();
    // Both layers are ensured before the mask is asked for by name, so the camera can be set up
    // before the first enemy exists.
    Common::Content::SceneLayers::Ensure(world, {DroneContent::DroneLayer, EnemyLayer});
    auto& raycaster = head.AddComponent<Engine::PhysicsRaycaster>();
    raycaster.eventMask = world.GetLayers().GetMask({DroneContent::DroneLayer, EnemyLayer});
    return raycaster;
}

void GazeContent::StopOnIdle(HalvekGameManager& game, HalvekWeapon& weapon) {
    namespace Rs = QuorvexVR::Application::Input::ReticleSystem;
    // Each state is passed on as it comes, and TimedStopFiring decides what it means; once the
    // weapon is gone the handle gives null and nothing happens.
    auto stop = [arm = Engine::Handle<HalvekWeapon>(&weapon)](Rs::State state) {
        if (HalvekWeapon* live = arm.Get()) live->TimedStopFiring(state);
    };
    // One pointer template serves both hands: bound once, or each state would count twice.
    std::vector<Rs::Reticle*> bound;
    for (Rs::Reticle* reticle : {static_cast<Rs::Reticle*>(game.reticleTemplate.Get()),
                                 static_cast<Rs::Reticle*>(game.rightPointerReticle.Get()),
                                 static_cast<Rs::Reticle*>(game.leftPointerReticle.Get())}) {
        // Unset templates are skipped, and repeats are recognised by their address.
        if (!reticle || std::find(bound.begin(), bound.end(), reticle) != bound.end()) continue;
        reticle->stateUpdated.AddListener(stop);
        bound.push_back(reticle);
    }
}

}  // namespace Halvek::Content
