#pragma once
// Look-ups over a scene's root objects. They walk the scene's own root list, which a look-up never
// changes, so finding a scene's menu allocates nothing and keeps nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace QuorvexVR {

class SceneExtensions {
public:
    // The first T on a root object itself, roots in scene order; none when no root has one.
    template <class T>
    static T* GetRootComponent(Engine::Scene& scene) {
        for (Engine::GameObject* root : scene.RootObjects())
            if (T* found = root->GetComponent<T>()) return found;
        return nullptr;
    }

    // The same, searching each root together with its active descendants.
    template <class T>
    static T* GetRootComponentInChildren(Engine::Scene& scene) {
        for (Engine::GameObject* root : scene.RootObjects())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
        return nullptr;
    }
};

}  // namespace QuorvexVR
