/*
 * Blends colours through Mathf::Lerp, so t of 1 gives b's channels without rounding.
 */
#include "engine/math/Color.h"

#include "engine/math/Math.h"

namespace Engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), Mathf::Lerp(a.a, b.a, t)};
}

}  // namespace Engine
