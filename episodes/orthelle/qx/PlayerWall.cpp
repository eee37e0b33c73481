/*
 * Moves its object to the named layer once at the start; if that layer doesn't exist, it logs an
 * error and changes nothing.
 */
#include "episodes/orthelle/qx/PlayerWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Orthelle::QX {

void PlayerWall::OnBegin() {
    const int layer = GetWorld().GetLayers().NameToLayer(LayerName);
    if (layer < 0) {
        Engine::Log::ErrorFormat("There is no layer \"{0}\" for {1}.", LayerName, Name());
        return;
    }
    GetGameObject().SetLayer(layer);
}

}  // namespace Orthelle::QX
