#pragma once
// Hits the graphics of the canvas on the same object. For a world-space canvas the pointer's ray
// comes from the canvas's event camera (the main camera when it has none) and hits every raycast
// target whose rectangle it crosses in front of the camera, unless the element turns its back on
// the ray (ignoreReversedGraphics) or a canvas group above it stops blocking raycasts. Graphics
// count in hierarchy order: a later one is drawn on top and carries the greater depth.
#include <vector>

#include "engine/ui/BaseRaycaster.h"

namespace Engine {

class Canvas;
class GameObject;
struct Ray;

class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

private:
    void Visit(GameObject& object, bool blocks, const Ray& ray, float maxDistance, const Canvas& canvas,
               float cameraDepth, int& depth, std::vector<RaycastResult>& results);
};

}  // namespace Engine
