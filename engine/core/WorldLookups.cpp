// Look-ups over the loaded scenes: by name and tag from the index, and the walk over every object.
#include "engine/core/World.h"

#include "engine/core/ObjectWalk.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

void World::VisitObjects(const std::function<void(GameObject&)>& visit) const {
    ObjectWalk walk(walkStack);
    for (const auto& scene : sceneManager->Scenes()) {
        if (!scene->IsFindable()) continue;
        walkStack.resize(walk.Begin());
        scene->GetAllObjects(walkStack);
        walk.Close();
        for (std::size_t i = walk.Begin(); i < walk.End(); ++i)
            if (GameObject* o = walkStack[i]; o->GetLifetime().IsAlive()) visit(*o);
    }
}

GameObject* World::Find(std::string_view name) const { return index.FirstNamed(name); }

GameObject* World::FindWithTag(std::string_view tag) const { return index.FirstTagged(tag); }

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    index.Tagged(tag, out);
}

}  // namespace Engine
