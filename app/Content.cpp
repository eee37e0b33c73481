#include "app/Content.h"

#include "app/InputSetup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Velmora::App {

void RegisterContent(Engine::World& world) {
    // Until the application framework registers its scenes, the first scene is an empty placeholder.
    if (!world.GetRegistry().Contains("ApplicationManager")) {
        world.GetRegistry().Register("ApplicationManager", [](Engine::Scene& scene) {
            scene.CreateGameObject("ApplicationManager");
        });
    }
}

bool BeginPlay(Engine::World& world, const PlayOptions& options) {
    if (!ConfigureInput(world, options)) return false;
    return world.GetSceneManager().LoadScene("ApplicationManager") != nullptr;
}

}  // namespace Velmora::App
