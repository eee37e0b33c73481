/*
 * Empties the referenced trail on deactivation, if the reference still resolves.
 */
#include "episodes/halvek/ClearTrailRenderer.h"

#include "engine/render/TrailRenderer.h"

namespace Halvek {

void ClearTrailRenderer::OnDeactivate() {
    if (Engine::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
}

}  // namespace Halvek
