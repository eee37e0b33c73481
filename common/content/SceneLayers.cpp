/*
 * Resolves layer names against the world's own layer table and claims the lowest unnamed user slot
 * for a name it does not find.
 */
#include "common/content/SceneLayers.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Common::Content {

namespace {
// Below it, the engine's built-in layers.
constexpr int FirstUserLayer = 8;
}  // namespace

int SceneLayers::Ensure(Engine::World& world, const char* name) {
    Engine::Layers& layers = world.GetLayers();
    // Looking the name up first makes repeated calls harmless: the second finds the slot the first
    // one named.
    if (const int layer = layers.NameToLayer(name); layer >= 0) return layer;
    for (int layer = FirstUserLayer; layer < Engine::Layers::Count; ++layer) {
        if (layers.LayerToName(layer).empty()) {
            layers.SetLayerName(layer, name);
            return layer;
        }
    }
    Engine::Log::ErrorFormat("No free layer for {0}; its objects stay on the default layer.", name);
    return 0;
}

// Names claim slots in list order.
void SceneLayers::Ensure(Engine::World& world, std::initializer_list<const char*> names) {
    for (const char* name : names) Ensure(world, name);
}

}  // namespace Common::Content
