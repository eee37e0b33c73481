#pragma once
// Base of the drawn user-interface elements (images, texts): a colour, a rectangle in the object's
// local x-y plane, and whether pointer raycasts hit it. The rectangle is `rectSize` local units,
// placed so that `pivot` (0..1 of the size, from the bottom left) lies on the object's origin. The
// element faces along its object's forward axis: it is seen, and hit, from behind that axis.
//
// On top of its colour an element is drawn with its renderer's alpha (1 at first), which is what
// CrossFadeAlpha moves: the drawn alpha is color.a times RendererAlpha().
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/math/Color.h"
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

    float RendererAlpha() const { return rendererAlpha; }
    // Sets the renderer's alpha at once, ending a cross-fade under way.
    void SetRendererAlpha(float alpha);
    // Moves the renderer's alpha to `alpha` over `duration` seconds of the engine's scaled time, or of
    // real time when `ignoreTimeScale`, replacing a cross-fade under way. A duration of 0 or less, or an
    // element whose object is inactive, takes the value at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsCrossFading() const { return fade.IsRunning(); }

protected:
    explicit Graphic(Color defaultColor) : color(defaultColor) {}

private:
    Routine CrossFadeRoutine(float from, float to, float duration, bool ignoreTimeScale);

    float rendererAlpha = 1.0f;
    RoutineSlot fade;  // a copy is not part of its original's fade
};

}  // namespace Engine
