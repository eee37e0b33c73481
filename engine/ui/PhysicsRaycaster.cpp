/*
 * Casts one ray from the camera through the pointer and appends a result for each hit whose
 * collider still resolves. Results are only added, in the query's own order, so existing entries
 * stay and sorting is left to the caller.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

Camera* PhysicsRaycaster::EventCamera() const { return GetComponent<Camera>(); }

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* camera = EventCamera();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position, 0.0f));
    const float length = camera->farClipPlane - camera->nearClipPlane;
    // Written as a negated test so that a NaN length ends the cast too, not just a zero or
    // negative one.
    if (!(length > 0.0f)) return;
    // A layer must be set in both masks to be hit.
    const std::uint32_t mask = eventMask & camera->cullingMask;
    GetWorld().GetSubsystem<PhysicsWorld>().RaycastAll(ray.origin, ray.direction, length, hits, mask);
    for (const RaycastHit& hit : hits) {
        Collider* collider = hit.collider.Get();
        if (!collider) continue;
        RaycastResult& r = results.emplace_back();
        r.gameObject.Reset(&collider->GetGameObject());
        r.module.Reset(this);
        r.distance = hit.distance;
        r.cameraDepth = camera->depth;
        r.worldPosition = hit.point;
        r.worldNormal = hit.normal;
    }
}

}  // namespace Engine
