/*
 * Turns a pointer position into a ray and tests it against the graphics under the canvas. Collect
 * flattens the hierarchy into nodes that index shared group and graphic arrays, and FindCandidates
 * rebuilds them when the hierarchy version changes. Raycast then walks the nodes in order, folding
 * each node's canvas groups into a blocking flag its descendants start from, and appends unsorted
 * hits.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

// An overlay canvas gives null, and Raycast then adds no hits.
Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || canvas->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = canvas->WorldCamera();
    return camera ? camera : Camera::Main();
}

// Visits parents before children. An object without groups or graphics gets no node and passes its
// own parent index on: with a canvas node 0 and a plain child, an image on the grandchild becomes
// node 1 with parent 0.
void GraphicRaycaster::Collect(GameObject& object, int parent) {
    Candidates& c = candidates;
    const auto firstGroup = static_cast<std::uint32_t>(c.groups.size());
    const auto firstGraphic = static_cast<std::uint32_t>(c.graphics.size());
    // Every component counts, as the casts find them: one marked for destroy is still there this frame.
    for (const auto& component : object.Components()) {
        if (auto* group = component->As<CanvasGroup>()) c.groups.emplace_back(group);
        if (auto* graphic = component->As<Graphic>()) c.graphics.emplace_back(graphic);
    }
    const auto groupCount = static_cast<std::uint32_t>(c.groups.size()) - firstGroup;
    const auto graphicCount = static_cast<std::uint32_t>(c.graphics.size()) - firstGraphic;
    if (groupCount > 0 || graphicCount > 0) {
        c.nodes.push_back(Node{Handle<GameObject>(&object), parent, firstGroup, groupCount, firstGraphic, graphicCount});
        parent = static_cast<int>(c.nodes.size()) - 1;
    }
    for (GameObject* child : object.Children()) Collect(*child, parent);
}

void GraphicRaycaster::FindCandidates() {
    Candidates& c = candidates;
    GameObject& root = GetGameObject();
    if (c.found && c.version == root.HierarchyVersion()) return;
    c.found = true;
    c.version = root.HierarchyVersion();
    c.nodes.clear();
    c.groups.clear();
    c.graphics.clear();
    Collect(root, -1);
    // One flag per node, sized here so that a cast can write by node index; the values are set
    // during the cast.
    c.blocks.resize(c.nodes.size());
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Camera* camera = EventCamera();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position, 0.0f));
    const float maxDistance = camera->farClipPlane - camera->nearClipPlane;

    // Groups above the canvas count too; those of the canvas and under it fold in below.
    bool above = true;
    // The search starts at the parent because the canvas's own groups are already in its node.
    if (const GameObject* parent = GetGameObject().Parent())
        if (const auto* group = parent->GetComponentInParent<CanvasGroup>()) above = group->EffectiveBlocksRaycasts();
    FindCandidates();
    Candidates& c = candidates;
    const float cameraDepth = camera->depth;
    int depth = 0;
    for (std::size_t n = 0; n < c.nodes.size(); ++n) {
        const Node& node = c.nodes[n];
        // An object below an inactive one is inactive itself, so each node's own flag is enough.
        GameObject* object = node.object.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        // The parent's flag was written earlier in this same loop, since parents precede children
        // in the list.
        bool blocks = node.parent < 0 ? above : c.blocks[static_cast<std::size_t>(node.parent)] != 0;
        for (std::uint32_t g = node.firstGroup; g < node.firstGroup + node.groupCount; ++g) {
            const CanvasGroup* group = c.groups[g].Get();
            if (!group || !group->Enabled()) continue;
            // A group that ignores its parents starts again from true: below a non-blocking group
            // it yields its own blocksRaycasts. Disabled groups are passed over, so their
            // ignoreParentGroups has no effect either.
            blocks = (group->ignoreParentGroups ? true : blocks) && group->blocksRaycasts;
        }
        c.blocks[n] = blocks ? 1 : 0;
        for (std::uint32_t g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g) {
            Graphic* graphic = c.graphics[g].Get();
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            // Counted before the filters, so depth reflects hierarchy order: of three active
            // graphics with the second not a raycast target, the others get 1 and 3.
            ++depth;
            if (!blocks || !graphic->raycastTarget) continue;
            if (ignoreReversedGraphics && graphic->FacesAway(ray.direction)) continue;
            float distance = 0.0f;
            Vector3 point;
            if (!graphic->IntersectRay(ray, distance, point) || distance > maxDistance) continue;
            RaycastResult& r = results.emplace_back();
            r.gameObject.Reset(object);
            r.module.Reset(this);
            r.distance = distance;
            r.cameraDepth = cameraDepth;
            r.sortingOrder = canvas->sortingOrder;
            r.depth = depth;
            r.worldPosition = point;
            // Graphics are seen from behind their forward axis, so the reversed axis points to the
            // viewer's side.
            r.worldNormal = -graphic->GetTransform().Forward();
        }
    }
}

}  // namespace Engine
