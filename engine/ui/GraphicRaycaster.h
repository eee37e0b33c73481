#pragma once
// Hits the graphics of the canvas on the same object. For a world-space canvas the pointer's ray
// comes from the canvas's event camera (the main camera when it has none) and hits every raycast
// target whose rectangle it crosses in front of the camera, unless the element turns its back on
// the ray (ignoreReversedGraphics) or a canvas group above it stops blocking raycasts. Graphics
// count in hierarchy order: a later one is drawn on top and carries the greater depth.
//
// The canvas's graphics and canvas groups are found once, in hierarchy order, and kept until
// something below the canvas changes (its hierarchy version); each cast reads only whether they are
// on, how they block and where they are.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/BaseRaycaster.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
struct Ray;

class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

private:
    // An object below the canvas (or the canvas's own) that carries graphics or canvas groups.
    struct Node {
        Handle<GameObject> object;
        // The nearest node above it, whose blocking it starts from; -1 below none.
        int parent = -1;
        std::uint32_t firstGroup = 0, groupCount = 0;
        std::uint32_t firstGraphic = 0, graphicCount = 0;
    };
    struct Candidates {
        bool found = false;
        std::uint64_t version = 0;
        std::vector<Node> nodes;
        std::vector<Handle<CanvasGroup>> groups;
        std::vector<Handle<Graphic>> graphics;
        // Per node, during a cast: whether rays reach its graphics through the groups above.
        std::vector<std::uint8_t> blocks;
    };

    void FindCandidates();
    void Collect(GameObject& object, int parent);

    RunState<Candidates> candidates;
};

}  // namespace Engine
