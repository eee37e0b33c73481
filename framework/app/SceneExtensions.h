#pragma once
// Look-ups over a scene's root objects. The scratch list is reused so that finding a scene's menu or
// game manager allocates nothing once it has grown.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace QuorvexVR {

class SceneExtensions {
public:
    // The first T on a root object itself, roots in scene order; none when no root has one.
    template <class T>
    static T* GetRootComponent(Engine::Scene& scene) {
        T* found = nullptr;
        SceneRootObjects.assign(scene.RootObjects().begin(), scene.RootObjects().end());
        for (Engine::GameObject* root : SceneRootObjects)
            if ((found = root->GetComponent<T>())) break;
        SceneRootObjects.clear();
        return found;
    }

    // The same, searching each root together with its active descendants.
    template <class T>
    static T* GetRootComponentInChildren(Engine::Scene& scene) {
        T* found = nullptr;
        SceneRootObjects.assign(scene.RootObjects().begin(), scene.RootObjects().end());
        for (Engine::GameObject* root : SceneRootObjects)
            if ((found = root->GetComponentInChildren<T>(false))) break;
        SceneRootObjects.clear();
        return found;
    }

    static inline std::vector<Engine::GameObject*> SceneRootObjects;
};

}  // namespace QuorvexVR
