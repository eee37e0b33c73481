#pragma once
// Base of the drawn user-interface elements (images, texts): a colour, a rectangle in the object's
// local x-y plane, and whether pointer raycasts hit it. The rectangle is `rectSize` local units,
// placed so that `pivot` (0..1 of the size, from the bottom left) lies on the object's origin. The
// element faces along its object's forward axis: it is seen, and hit, from behind that axis.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    Vector2 rectSize{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // Where the ray crosses the element's plane, when it does so in front of the ray's origin and
    // within the rectangle: the distance along the ray.
    bool IntersectRay(const Ray& ray, float& distance, Vector3& point) const;
    // Whether the element turns its back on a ray going along `direction`.
    bool FacesAway(const Vector3& direction) const;

protected:
    explicit Graphic(Color defaultColor) : color(defaultColor) {}
    Graphic(const Graphic&) = default;
};

}  // namespace Engine
