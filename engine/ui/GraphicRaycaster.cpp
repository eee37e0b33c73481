#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

namespace {

// Folds the enabled canvas groups of one object into the blocking state handed down from above.
bool GroupsBlock(const GameObject& object, bool fromAbove) {
    bool blocks = fromAbove;
    for (const auto& c : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        if (!group || !group->Enabled()) continue;
        blocks = (group->ignoreParentGroups ? true : blocks) && group->blocksRaycasts;
    }
    return blocks;
}

}  // namespace

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || canvas->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = canvas->WorldCamera();
    return camera ? camera : Camera::Main();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Camera* camera = EventCamera();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position, 0.0f));
    const float maxDistance = camera->farClipPlane - camera->nearClipPlane;

    // Groups above the canvas count too; the walk below folds in those of the canvas and under it.
    bool blocks = true;
    if (const GameObject* parent = GetGameObject().Parent())
        if (const auto* group = parent->GetComponentInParent<CanvasGroup>()) blocks = group->EffectiveBlocksRaycasts();
    int depth = 0;
    Visit(GetGameObject(), blocks, ray, maxDistance, *canvas, camera->depth, depth, results);
}

void GraphicRaycaster::Visit(GameObject& object, bool blocks, const Ray& ray, float maxDistance, const Canvas& canvas,
                             float cameraDepth, int& depth, std::vector<RaycastResult>& results) {
    if (!object.ActiveInHierarchy()) return;
    blocks = GroupsBlock(object, blocks);
    for (const auto& c : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        ++depth;
        if (!blocks || !graphic->raycastTarget) continue;
        if (ignoreReversedGraphics && graphic->FacesAway(ray.direction)) continue;
        float distance = 0.0f;
        Vector3 point;
        if (!graphic->IntersectRay(ray, distance, point) || distance > maxDistance) continue;
        RaycastResult& r = results.emplace_back();
        r.gameObject.Reset(&object);
        r.module.Reset(this);
        r.distance = distance;
        r.cameraDepth = cameraDepth;
        r.sortingOrder = canvas.sortingOrder;
        r.depth = depth;
        r.worldPosition = point;
        r.worldNormal = -graphic->GetTransform().Forward();
    }
    for (GameObject* child : object.Children()) Visit(*child, blocks, ray, maxDistance, canvas, cameraDepth, depth, results);
}

}  // namespace Engine
