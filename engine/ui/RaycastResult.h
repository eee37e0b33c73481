#pragma once
// One hit of a user-interface raycast: what was hit, by which raycaster, and the keys the event
// system sorts hits by.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {

class BaseRaycaster;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<BaseRaycaster> module;
    // From the start of the ray, which lies on the event camera's near plane.
    float distance = 0.0f;
    // Depth of the raycaster's event camera: a camera drawn later (deeper) is in front.
    float cameraDepth = 0.0f;
    int sortingOrder = 0;
    // Draw order of a graphic within its canvas (later is on top); 0 for physics hits.
    int depth = 0;
    // Position in the unsorted result list; the last sort key, so equal hits keep their order.
    int index = 0;
    // The nearest hit of the same raycaster in the same cast.
    float moduleDistance = 0.0f;
    Vector3 worldPosition{0.0f};
    Vector3 worldNormal{0.0f};

    GameObject* GetGameObject() const { return gameObject.Get(); }
    bool IsValid() const { return gameObject.Get() != nullptr && module.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace Engine
