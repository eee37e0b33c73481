/*
 * Keeps 32 name slots and answers name look-ups by scanning them from 0 up, so the lowest index
 * wins when two layers share a name.
 */
#include "engine/core/Layers.h"

namespace Engine {

Layers::Layers() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings; without this check an empty name would match the first of
    // them, such as layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return names[static_cast<std::size_t>(layer)];
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) return false;
    names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> layerNames) const {
    std::uint32_t mask = 0;
    for (auto n : layerNames) {
        const int layer = NameToLayer(n);
        // "Water" (4) and "UI" (5) give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine
